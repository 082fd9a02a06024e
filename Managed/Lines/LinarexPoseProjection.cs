using VornaEngine;

namespace Linarex
{
// A camera's projection taken from its pose once per draw: each of the camera's own conversions
// is an engine call that inverts a matrix, and a world-space line makes six or seven of them per
// segment. The arithmetic is the camera's own, step for step in the same order, so the points
// come out as the camera's conversions give them.
public sealed class LinarexPoseProjection : ILinarexProjection
{
    Matrix4x4 m_Clip;
    Matrix4x4 m_ClipToWorld;
    Vector3 m_Eye;
    Vector3 m_Back;
    float m_X, m_Y, m_Width, m_Height;
    bool m_Orthographic;

    public void Take(ref LinarexDrawStamp.CameraPose pose)
    {
        m_Clip = pose.projection * pose.worldToCamera;
        m_ClipToWorld = Matrix4x4.Inverse(m_Clip);
        Matrix4x4 cameraToWorld = Matrix4x4.Inverse(pose.worldToCamera);
        m_Eye = new Vector3(cameraToWorld.m03, cameraToWorld.m13, cameraToWorld.m23);
        m_Back = new Vector3(cameraToWorld.m02, cameraToWorld.m12, cameraToWorld.m22);
        // The pixel rectangle rounded as the camera rounds it.
        Rect r = pose.pixelRect;
        int x = (int)System.Math.Floor(r.x + 0.5f);
        int y = (int)System.Math.Floor(r.y + 0.5f);
        m_X = x;
        m_Y = y;
        m_Width = (int)(r.x + r.width + 0.5f) - x;
        m_Height = (int)(r.y + r.height + 0.5f) - y;
        m_Orthographic = pose.orthographic;
    }

    public Vector3 WorldToScreen(Vector3 p)
    {
        float w = m_Clip.m30 * p.x + m_Clip.m31 * p.y + m_Clip.m32 * p.z + m_Clip.m33;
        if (System.Math.Abs(w) <= 0.0000001f)
            return new Vector3(0f, 0f, 0f);
        float cx = m_Clip.m00 * p.x + m_Clip.m01 * p.y + m_Clip.m02 * p.z + m_Clip.m03;
        float cy = m_Clip.m10 * p.x + m_Clip.m11 * p.y + m_Clip.m12 * p.z + m_Clip.m13;
        return new Vector3(m_X + m_Width * (cx / w + 1f) * 0.5f, m_Y + m_Height * (cy / w + 1f) * 0.5f,
                           -Depth(p));
    }

    public Vector3 ScreenToWorld(Vector3 s)
    {
        float nx = (s.x - m_X) * 2f / m_Width - 1f;
        float ny = (s.y - m_Y) * 2f / m_Height - 1f;
        Vector3 world;
        if (m_Orthographic)
        {
            // No eye point: the depth runs linearly between the pixel's points on the near and
            // far planes.
            Vector3 near, far;
            if (!Unproject(nx, ny, -1f, out near) || !Unproject(nx, ny, 1f, out far))
                return new Vector3(0f, 0f, 0f);
            float nearDepth = -Depth(near);
            float farDepth = -Depth(far);
            if (System.Math.Abs(farDepth - nearDepth) < 0.000001f)
                return new Vector3(0f, 0f, 0f);
            float k = (s.z - nearDepth) / (farDepth - nearDepth);
            return new Vector3(near.x + (far.x - near.x) * k, near.y + (far.y - near.y) * k,
                               near.z + (far.z - near.z) * k);
        }
        if (!Unproject(nx, ny, 0.95f, out world))
            return new Vector3(0f, 0f, 0f);
        float dx = world.x - m_Eye.x, dy = world.y - m_Eye.y, dz = world.z - m_Eye.z;
        float t = -(dx * m_Back.x + dy * m_Back.y + dz * m_Back.z);
        if (System.Math.Abs(t) < 0.000001f)
            return new Vector3(0f, 0f, 0f);
        float scale = s.z / t;
        return new Vector3(m_Eye.x + dx * scale, m_Eye.y + dy * scale, m_Eye.z + dz * scale);
    }

    // The distance along the camera's back axis from the eye: minus the depth in front.
    float Depth(Vector3 p)
    {
        return (p.x - m_Eye.x) * m_Back.x + (p.y - m_Eye.y) * m_Back.y + (p.z - m_Eye.z) * m_Back.z;
    }

    bool Unproject(float x, float y, float z, out Vector3 world)
    {
        Matrix4x4 m = m_ClipToWorld;
        float w = m.m30 * x + m.m31 * y + m.m32 * z + m.m33;
        if (System.Math.Abs(w) > 1.0e-7f)
        {
            float k = 1f / w;
            world = new Vector3((m.m00 * x + m.m01 * y + m.m02 * z + m.m03) * k,
                                (m.m10 * x + m.m11 * y + m.m12 * z + m.m13) * k,
                                (m.m20 * x + m.m21 * y + m.m22 * z + m.m23) * k);
            return true;
        }
        world = new Vector3(0f, 0f, 0f);
        return false;
    }
}
}
