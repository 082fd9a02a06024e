using VornaEngine;

namespace Linarex
{
// Texture repeat along the line and the shapes written into its points.
public sealed partial class LinarexLine
{
    // One texture repetition every scale x line width pixels along the line.
    public void SetTextureScale(float scale)
    {
        ApplyTextureScale(null, scale, 0f);
    }

    // The transform, when given, places 3D points, which are measured on the tracked camera's
    // screen; flat points are measured as they are.
    public void ApplyTextureScale(Transform transform, float scale, float offset)
    {
        if (m_Geometry.uvs == null)
            return;
        if (!m_Geometry.hasPointsXY && trackedCamera == null)
        {
            TrackCamera();
            if (trackedCamera == null)
            {
                LogLineError("Linarex: there is no camera to measure 3D segments for a texture scale with");
                return;
            }
        }
        bool useTransform = transform != null;
        Matrix4x4 matrix = useTransform ? transform.localToWorldMatrix : Matrix4x4.Identity;
        m_Geometry.ApplyTextureScale(matrix, useTransform, scale, offset,
                                     m_Geometry.hasPointsXY ? null : TrackedProjection);
        if (m_Mesh != null)
            m_Mesh.uv = m_Geometry.uvs;
    }

    public void ResetAlongLineU()
    {
        if (m_Geometry.uvs == null)
            return;
        m_Geometry.ResetAlongLineU();
        if (m_Mesh != null)
            m_Mesh.uv = m_Geometry.uvs;
    }

    public void MakeEllipse(Vector3 origin, Vector3 upVector, float xRadius, float yRadius, int segments,
                            float pointRotation, int index)
    {
        m_Geometry.MakeEllipse(origin, upVector, xRadius, yRadius, segments, pointRotation, index);
    }

    public void MakeCircle(Vector3 origin, float radius, int segments)
    {
        MakeEllipse(origin, Vector3.Forward, radius, radius, segments, 0f, 0);
    }

    public void MakeCircleRotated(Vector3 origin, float radius, int segments, float pointRotation)
    {
        MakeEllipse(origin, Vector3.Forward, radius, radius, segments, pointRotation, 0);
    }

    // The circle in the plane through origin perpendicular to upVector.
    public void MakeCircleAroundAxis(Vector3 origin, Vector3 upVector, float radius, int segments)
    {
        MakeEllipse(origin, upVector, radius, radius, segments, 0f, 0);
    }
}
}
