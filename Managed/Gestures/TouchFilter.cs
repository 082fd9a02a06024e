using VornaEngine;

namespace Gestures
{
// May refuse a new touch of a finger: true accepts it.
public delegate bool TouchFilter(int fingerIndex, Vector2 position);
}
