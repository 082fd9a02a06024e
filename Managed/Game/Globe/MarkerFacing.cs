using VornaEngine;

// Turns every site marker toward the focus (the camera), world up kept up.
public class MarkerFacing : MonoBehaviour
{
    public Transform focus;

    void Update()
    {
        Face();
    }

    public void Face()
    {
        if (focus == null)
            return;
        GameObject[] markers = GameObject.FindGameObjectsWithTag(GameNames.SiteMarkerTag);
        for (int i = 0; i < markers.Length; i++)
            markers[i].transform.LookAt(focus.position, Vector3.Up);
    }
}
