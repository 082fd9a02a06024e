using VornaEngine;

// Reports every touch, the space key and the primary mouse button as scripts see them.
public class InputReporter : MonoBehaviour
{
    void Update()
    {
        foreach (Touch touch in Input.touches)
            Debug.Log("InputReporter touch " + touch.fingerId + " " + touch.phase + " x " +
                      touch.position.x.ToString("F1") + " dx " + touch.deltaPosition.x.ToString("F1"));
        if (Input.GetKeyDown(KeyCode.Space))
            Debug.Log("InputReporter space down");
        if (Input.GetKeyUp(KeyCode.Space))
            Debug.Log("InputReporter space up");
        if (Input.GetMouseButtonDown(0))
            Debug.Log("InputReporter mouse 0 down at x " + Input.mousePosition.x.ToString("F1"));
        if (Input.GetMouseButtonUp(0))
            Debug.Log("InputReporter mouse 0 up");
    }
}
