namespace VornaEngine
{
// The script host names this type in its checks; its members come with the engine API.
public class ScriptableObject : Object
{
}
}
