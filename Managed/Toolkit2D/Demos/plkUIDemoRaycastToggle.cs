using System.Collections;
using VornaEngine;

// A tap on empty space slides an object between two places; other objects tumble meanwhile.
public class plkUIDemoRaycastToggle : MonoBehaviour
{
    public Transform movingObject;
    public Transform offset;
    public Vector3 firstPosition;
    public Vector3 secondPosition;
    public Transform[] tumbling = new Transform[0];
    public bool toggled = true;
    public bool busy;

    void Awake()
    {
        firstPosition = movingObject.localPosition;
        secondPosition = firstPosition - offset.localPosition;
    }

    void Update()
    {
        if (Input.GetMouseButtonDown(0) && !busy && !HitsSomething())
        {
            StartCoroutine(toggled ? Move(firstPosition, secondPosition)
                                   : Move(secondPosition, firstPosition));
            toggled = !toggled;
        }
        float dt = Time.deltaTime;
        foreach (Transform t in tumbling)
        {
            if (t != null)
                t.Rotate(Random.insideUnitSphere, 360f * dt);
        }
    }

    static bool HitsSomething()
    {
        Camera view = Camera.main;
        if (view == null)
            return false;
        Ray ray = view.ScreenPointToRay(Input.mousePosition);
        // The default mask leaves out the ignore-raycast layer.
        return Physics.Raycast(ray.origin, ray.direction);
    }

    IEnumerator Move(Vector3 from, Vector3 to)
    {
        busy = true;
        float elapsed = 0f;
        while (elapsed < 0.5f)
        {
            float s = Mathf.SmoothStep(0f, 1f, Mathf.Clamp01(elapsed / 0.5f));
            movingObject.localPosition = Vector3.Lerp(from, to, s);
            yield return null;
            elapsed += Time.deltaTime;
        }
        movingObject.localPosition = to;
        busy = false;
    }
}
