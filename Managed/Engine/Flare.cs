namespace VornaEngine
{
// A lens-flare asset: elements cut from one texture, drawn along the line from a light through
// the screen centre.
public sealed class Flare : Object
{
}
}
