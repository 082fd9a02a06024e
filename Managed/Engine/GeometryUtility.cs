using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Clip planes of cameras and matrices, and boxes tested against sets of planes.
public sealed class GeometryUtility
{
    // The six planes of the camera's view volume in world space, normals pointing inside.
    public static Plane[] FrustumPlanesOfCamera(Camera camera)
    {
        Matrix4x4 projection = camera.projectionMatrix;
        Matrix4x4 worldToCamera = camera.worldToCameraMatrix;
        return FrustumPlanesOfMatrix(projection * worldToCamera);
    }

    // Left, right, bottom, top, near and far, in this order.
    public static Plane[] FrustumPlanesOfMatrix(Matrix4x4 worldToProjectionMatrix)
    {
        Plane[] planes = new Plane[6];
        Internal_ExtractPlanes(planes, worldToProjectionMatrix);
        return planes;
    }

    static void Internal_ExtractPlanes(Plane[] planes, Matrix4x4 worldToProjectionMatrix)
    {
        INTERNAL_CALL_Internal_ExtractPlanes(planes, ref worldToProjectionMatrix);
    }

    // False as soon as one plane has the whole box behind it.
    public static bool TestPlanesAABB(Plane[] planes, Bounds bounds)
    {
        return INTERNAL_CALL_TestPlanesAABB(planes, ref bounds);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_ExtractPlanes(Plane[] planes,
                                                            ref Matrix4x4 worldToProjectionMatrix);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_TestPlanesAABB(Plane[] planes, ref Bounds bounds);
}
}
