using VornaEngine;

namespace Gestures
{
public partial class PointCloudRegognizer
{
    // A point of a path, with the id of the stroke it belongs to.
    public struct Point
    {
        public int StrokeId;
        public Vector2 Position;

        public Point(int strokeId, Vector2 position)
        {
            StrokeId = strokeId;
            Position = position;
        }

        public Point(int strokeId, float x, float y) : this(strokeId, new Vector2(x, y))
        {
        }
    }
}
}
