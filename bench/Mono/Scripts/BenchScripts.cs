using VornaEngine;

// Script classes of the field-serializer benchmarks.
namespace BenchScripts
{
[System.Serializable]
public struct BenchSpan
{
    public float from;
    public float to;
}

// Twenty fields of the common kinds.
public class TwentyFields : MonoBehaviour
{
    public int a1 = 1;
    public int a2 = 2;
    public float b1 = 1;
    public float b2 = 2;
    public bool c1 = true;
    public bool c2;
    public Vector3 d1 = new Vector3(1, 2, 3);
    public Vector3 d2 = new Vector3(4, 5, 6);
    public Quaternion e1 = Quaternion.Identity;
    public Color f1 = new Color(1, 0, 0, 1);
    public string g1 = "name";
    public string g2 = "another";
    public int[] h1 = { 1, 2, 3, 4 };
    public float[] h2 = { 1, 2 };
    public Vector2 i1 = new Vector2(1, 1);
    public Rect j1 = new Rect(0, 0, 1, 1);
    public int k1 = 3;
    public double l1 = 2;
    public BenchSpan m1 = new BenchSpan { from = 1, to = 2 };
    public LayerMask n1 = 5;
}

public class FloatBlock : MonoBehaviour
{
    public float[] values;
}

public class PointBlock : MonoBehaviour
{
    public Vector3[] points;
}
}
