using Gestures;
using VornaEngine;

namespace GesturesTests
{
// On the driver's object: installs a chosen source in place of the platform's, through the
// driver's input-source selection message.
public class SourceSelector : MonoBehaviour
{
    public FingerInputSource source;

    public void OnSelectFingerInputSource(InputSourceSelection selection)
    {
        if (source != null)
            selection.Prefab = source;
    }
}
}
