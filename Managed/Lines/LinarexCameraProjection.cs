using VornaEngine;

namespace Linarex
{
// The projection of an engine camera.
public sealed class LinarexCameraProjection : ILinarexProjection
{
    readonly Camera m_Camera;

    public LinarexCameraProjection(Camera camera)
    {
        m_Camera = camera;
    }

    public Camera camera
    {
        get {
            return m_Camera;
        }
    }

    public Vector3 WorldToScreen(Vector3 world)
    {
        return m_Camera.WorldToScreenPoint(world);
    }

    public Vector3 ScreenToWorld(Vector3 screen)
    {
        return m_Camera.ScreenToWorldPoint(screen);
    }
}
}
