using System.Collections;
using VornaEngine;

// One class per script-cache rule; the names appear in the logged texts.
namespace Signatures
{
public class UpdateWithParameter : MonoBehaviour
{
    void Update(int frame)
    {
    }
}

public class UpdateCoroutine : MonoBehaviour
{
    IEnumerator Update()
    {
        yield return null;
    }
}

public class CoroutineStart : MonoBehaviour
{
    IEnumerator Start()
    {
        yield return null;
    }
}

public class PlainStart : MonoBehaviour
{
    void Start()
    {
    }
}

public class RenderImageOneParameter : MonoBehaviour
{
    void OnRenderImage(RenderTexture source)
    {
    }
}

public class RenderImageTwoTextures : MonoBehaviour
{
    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
    }
}

public class NetworkViewTwoInts : MonoBehaviour
{
    void OnSerializeNetworkView(int a, int b)
    {
    }
}

public class NetworkViewStream : MonoBehaviour
{
    void OnSerializeNetworkView(BitStream stream)
    {
    }
}

public class NetworkViewStreamAndInfo : MonoBehaviour
{
    void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
    {
    }
}

public class AudioFilterObjects : MonoBehaviour
{
    void OnAudioFilterRead(object data, object channels)
    {
    }
}

public class EngineMessages : MonoBehaviour
{
    void OnNoParameter()
    {
    }
    void OnNoParameterGivenOne(int value)
    {
    }
    void OnTwoParameters(int a, int b)
    {
    }
    void OnCollisionEnter(Collision collision)
    {
    }
    void OnCollisionExit(Collision2D collision)
    {
    }
    void OnIntGivenFloat(float value)
    {
    }
    void OnIntGivenInt(int value)
    {
    }
    void OnAnyGivenString(string value)
    {
    }
    void OnBoolGivenBool(bool value)
    {
    }
    void OnFloatGivenObject(object value)
    {
    }
}

public class BaseBehaviour : MonoBehaviour
{
    void Awake()
    {
    }
    protected void LateUpdate()
    {
    }
}

public class DerivedBehaviour : BaseBehaviour
{
    new void LateUpdate() {}
}
}
