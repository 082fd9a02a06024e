namespace VornaEngine
{
// Passed along with a message; the delivery does not act on it.
public enum SendMessageOptions
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
}
}
