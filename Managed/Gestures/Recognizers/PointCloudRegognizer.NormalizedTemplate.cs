using System.Collections.Generic;

namespace Gestures
{
public partial class PointCloudRegognizer
{
    // A template's normalised cloud of SampleCount points, also kept flat for matching.
    public class NormalizedTemplate
    {
        public PointCloudGestureTemplate Source;
        public List<Point> Points;
        internal float[] X;
        internal float[] Y;
    }
}
}
