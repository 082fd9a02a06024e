using System.Collections.Generic;
using Tavrix;

namespace Gestures
{
// Point-cloud templates written as text: {"name": "circle", "points": [[stroke id, x, y], ...]}.
// Load fills and finishes a template from such a text, or leaves it untouched and answers why not.
public static class PointCloudTemplateText
{
    // null when the template was filled, else what is wrong with the text.
    public static string Load(string json, PointCloudGestureTemplate template)
    {
        object decoded;
        if (!JsonCodec.TryDecode(json, out decoded) || !(decoded is IDictionary<string, object>))
            return "the text is not a JSON object";
        IDictionary<string, object> root = (IDictionary<string, object>)decoded;
        object points;
        if (!root.TryGetValue("points", out points) || !(points is IList<object>))
            return "it has no \"points\" list";
        IList<object> list = (IList<object>)points;
        if (list.Count == 0)
            return "its \"points\" list is empty";
        int[] strokes = new int[list.Count];
        float[] xs = new float[list.Count], ys = new float[list.Count];
        for (int i = 0; i < list.Count; i++)
        {
            IList<object> point = list[i] as IList<object>;
            double stroke, x, y;
            if (point == null || point.Count != 3 || !Number(point[0], out stroke) ||
                !Number(point[1], out x) || !Number(point[2], out y) || stroke != System.Math.Floor(stroke) ||
                System.Math.Abs(stroke) > int.MaxValue)
                return "point " + i +
                       " is not [stroke id, x, y] with an integer stroke id and finite numbers";
            strokes[i] = (int)stroke;
            xs[i] = (float)x;
            ys[i] = (float)y;
            if (float.IsInfinity(xs[i]) || float.IsInfinity(ys[i]))
                return "point " + i + " lies outside the range of a float";
        }
        template.ClearPoints();
        for (int i = 0; i < strokes.Length; i++)
            template.AddPoint(strokes[i], xs[i], ys[i]);
        template.FinishPoints();
        object name;
        if (root.TryGetValue("name", out name) && name is string)
            template.name = (string)name;
        return null;
    }

    static bool Number(object value, out double number)
    {
        if (value is long)
            number = (long)value;
        else if (value is double)
            number = (double)value;
        else
        {
            number = 0.0;
            return false;
        }
        return !double.IsNaN(number) && !double.IsInfinity(number);
    }
}
}
