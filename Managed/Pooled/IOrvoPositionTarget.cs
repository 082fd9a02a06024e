using VornaEngine;

namespace Orvo
{
// The position a shake moves: a transform's, or a test's stand-in.
public interface IOrvoPositionTarget
{
    Vector3 position { get; set; }
}
}
