using VornaEngine;

namespace VornaTest.TestScripts
{
// A component whose members member paths read: fields of value and reference types, a property,
// a static field and a link to another probe that may be null.
public class PathProbe : MonoBehaviour
{
    public static int shared = 7;

    public int count;
    public float speed;
    public string label;
    public Vector3 offset;
    public PathProbe next;

    public int Doubled
    {
        get {
            return count * 2;
        }
    }
}
}
