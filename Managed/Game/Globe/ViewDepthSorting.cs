using VornaEngine;

// Sorts its camera's transparent objects by their depth along the view rather than by their
// distance from the eye: the radial ring's parts lie in planes facing the camera, and by distance
// an item's icon, a little in front of it but higher up, sorted behind the item near the edges.
public class ViewDepthSorting : MonoBehaviour
{
    void Awake()
    {
        Camera drawing = GetComponent<Camera>();
        if (drawing != null)
            drawing.transparencySortMode = TransparencySortMode.Orthographic;
    }
}
