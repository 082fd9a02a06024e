using Tavrix;

// A plug-in callback manager of the tests, made as every manager is.
public class LoopbackPluginManager : PluginManagerBase
{
    public static int awakened;

    protected override void Awake()
    {
        base.Awake();
        awakened++;
    }

    public void Answer(string text)
    {
        VornaEngine.Debug.Log("scenario: manager answered " + text);
    }
}
