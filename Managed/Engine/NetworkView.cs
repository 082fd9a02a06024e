namespace VornaEngine
{
// The state-synchronising view of a game server's objects. No game server runs in this engine
// and no native class stands behind the type, so no game object ever holds one:
// GameObject.networkView is always null.
public sealed class NetworkView : Behaviour
{
}
}
