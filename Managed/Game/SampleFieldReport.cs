using System.Collections.Generic;
using VornaEngine;

// A sample behaviour set up entirely by the level's data: at Start it reports the values its
// serialized fields were given, so that a headless run shows them arriving from the bundle.
public class SampleFieldReport : MonoBehaviour
{
    public int count = 1;
    public float speed = 1f;
    public string title = "unset";
    public Vector3 offset;
    public int[] steps = {};
    public List<string> tags = new List<string>();
    public AnimationCurve ramp = new AnimationCurve();
    public GameObject target;

    void Start()
    {
        Debug.Log("SampleFieldReport count " + count + ", speed " + speed + ", title " + title + ", offset " + offset);
        string[] stepTexts = new string[steps.Length];
        for (int i = 0; i < steps.Length; ++i)
            stepTexts[i] = steps[i].ToString();
        Debug.Log("SampleFieldReport steps [" + string.Join(", ", stepTexts) + "], tags [" +
                  string.Join(", ", tags.ToArray()) + "]");
        Debug.Log("SampleFieldReport ramp of " + ramp.length + " keys gives " + ramp.Evaluate(0.5f) + " at 0.5");
        Debug.Log("SampleFieldReport target " + (target != null ? target.name : "none"));
    }
}
