namespace VornaEngine
{
// The frame in which Translate and Rotate read their argument.
public enum Space
{
    World = 0,
    Local = 1
}
}
