using VornaEngine;

// Replaces its camera's near clipping plane by the horizontal plane through an anchor.
public class ObliqueClipCamera : MonoBehaviour
{
    public Transform planeAnchor;

    public virtual Matrix4x4 ObliqueProjection(Matrix4x4 projection, Vector4 clipPlane)
    {
        Vector4 corner = new Vector4(Mathf.Sign(clipPlane.x), Mathf.Sign(clipPlane.y), 1f, 1f);
        Vector4 q = projection.inverse * corner;
        Vector4 c = clipPlane * (2f / Vector4.Dot(clipPlane, q));
        projection[2] = c.x - projection[3];
        projection[6] = c.y - projection[7];
        projection[10] = c.z - projection[11];
        projection[14] = c.w - projection[15];
        return projection;
    }

    public virtual void LateUpdate()
    {
        Camera view = camera;
        Matrix4x4 worldToCamera = view.worldToCameraMatrix;
        Vector3 p = worldToCamera.MultiplyPoint(planeAnchor.position);
        Vector3 n = worldToCamera.MultiplyVector(new Vector3(0f, -1f, 0f)).normalized;
        Vector4 plane = new Vector4(n.x, n.y, n.z, -Vector3.Dot(p, n));
        view.projectionMatrix = ObliqueProjection(view.projectionMatrix, plane);
    }
}
