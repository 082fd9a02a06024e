using VornaEngine;

// Reports the pointer messages of its game object's collider; when let go it moves out of view.
public class PointerReporter : MonoBehaviour
{
    bool dragReported;

    void OnMouseEnter()
    {
        Debug.Log("PointerReporter enter");
    }
    void OnMouseExit()
    {
        Debug.Log("PointerReporter exit");
    }
    void OnMouseDown()
    {
        Debug.Log("PointerReporter down at x " + Input.mousePosition.x);
    }
    void OnMouseClick()
    {
        Debug.Log("PointerReporter click");
    }

    void OnMouseDrag()
    {
        if (Input.mousePosition.x > 50 && !dragReported)
        {
            dragReported = true;
            Debug.Log("PointerReporter drag at x " + Input.mousePosition.x);
        }
    }

    void OnMouseUp()
    {
        Debug.Log("PointerReporter up");
        transform.position = new Vector3(0, 0, -100);
    }
}
