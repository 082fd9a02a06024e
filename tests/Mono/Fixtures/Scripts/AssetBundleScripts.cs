using System.Collections;
using VornaEngine;

namespace CoroutineScripts
{
// Coroutines that load the test bundle, downloaded as a web stream or from bytes in memory, and
// trace what they find in it.
public class AssetBundleLoader : MonoBehaviour
{
    public AssetBundle bundle;

    public IEnumerator FromWebStream(string name, string url)
    {
        WWW www = new WWW(url);
        yield return www;
        bundle = www.assetBundle;
        Trace.Add(name + " " + Describe(bundle));
        // The download hands out the bundle it made.
        if (bundle != null && !ReferenceEquals(bundle, www.assetBundle))
            Trace.Add(name + " made a second bundle");
        www.Dispose();
    }

    public IEnumerator FromMemory(string name, byte[] bytes, bool compatibilityChecks)
    {
        AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(bytes);
        if (!compatibilityChecks)
            request.DisableCompatibilityChecks();
        Trace.Add(name + " start");
        yield return request;
        bundle = request.assetBundle;
        Trace.Add(name + " " + Describe(bundle));
    }

    // "<main asset's text>|<the farewell as a text asset>|<as a texture>|<whether it holds a name>".
    public static string Describe(AssetBundle bundle)
    {
        if (bundle == null)
            return "no bundle";
        TextAsset main = bundle.mainAsset as TextAsset;
        TextAsset farewell = bundle.Load("Farewell", typeof(TextAsset)) as TextAsset;
        return (main != null ? main.text : "no main asset") + "|" + (farewell != null ? farewell.text : "none") +
               "|" + (bundle.Load("farewell", typeof(Texture2D)) == null ? "no texture" : "a texture") + "|" +
               bundle.Contains("greeting") + bundle.Contains("missing");
    }
}
}
