using VornaEngine;

namespace Linarex
{
// Drawing: in screen space for the overlay camera, in world space for the scene's cameras at a
// constant pixel width, automatically every frame through the updater; and destruction.
public sealed partial class LinarexLine
{
    // The z of the line being drawn and nothing else: valid only inside one draw.
    static float overlayZ;

    // The inputs of the last world-space draw, so that an unchanged line is not built again.
    readonly LinarexDrawStamp m_WorldStamp = new LinarexDrawStamp();

    // Whether the last world-space draw is still what the mesh holds (for tests).
    public bool worldDrawCurrent
    {
        get {
            return m_WorldStamp.IsValid;
        }
    }

    public void Draw()
    {
        Draw(null);
    }

    // Screen space: flat points as they are (through the transform when given), 3D points
    // projected with the tracked camera.
    public void Draw(Transform transform)
    {
        m_WorldStamp.Clear();
        if (errorRaised || !m_IsShown || m_Geometry.vertices == null)
            return;
        if (overlayCamera == null)
        {
            MakeOverlayCamera();
            if (overlayCamera == null)
            {
                LogLineError("Linarex line \"" + lineName + "\" cannot be drawn: there is no overlay camera");
                return;
            }
        }
        if (transform != null)
            m_LastDrawTransform = transform;
        if (m_Geometry.dotMode)
        {
            DrawDots(transform);
            return;
        }
        if (!WidthsFitInterpolation())
            return;
        bool useTransform = transform != null;
        Matrix4x4 matrix = useTransform ? transform.localToWorldMatrix : Matrix4x4.Identity;
        overlayZ = LinarexGeometry.OverlayZ(depthOrder, overlayIsOrthographic, EffectiveScreenHeight());
        int start, end;
        m_Geometry.GetDrawRange(out start, out end);
        if (m_Geometry.hasPointsXY)
            m_Geometry.BuildVerticesXY(start, end, matrix, useTransform, overlayZ);
        else if (trackedCamera == null)
            LogLineError("Linarex: there is no camera to project 3D points to the screen with");
        else if (m_Geometry.isStrip)
            m_Geometry.BuildVerticesProjectedStrip(start, end, matrix, useTransform, TrackedProjection,
                                                   overlayZ);
        else
            m_Geometry.BuildVerticesProjectedPairs(start, end, matrix, useTransform, TrackedProjection,
                                                   overlayZ);
        if (!FinishLineMesh())
            return;
        m_Mesh.vertices = m_Geometry.vertices;
        KeepOverlayBounds();
    }

    bool WidthsFitInterpolation()
    {
        if (!m_Geometry.interpolateWidths || m_Geometry.halfWidths.Length != 1 ||
            m_Geometry.ValidPointCount() <= 2)
            return true;
        LogLineError("Linarex line \"" + lineName +
                     "\" cannot interpolate its widths: it has one width, not one per segment");
        return false;
    }

    // Replaces the mesh's bounds only when they are not the overlay's already.
    void KeepOverlayBounds()
    {
        if (m_Mesh.bounds.center.x != (float)(EffectiveScreenWidth() / 2))
            SetOverlayBounds();
    }

    public void SetOverlayBounds()
    {
        m_Mesh.bounds = LinarexGeometry.OverlayBounds(overlayIsOrthographic, EffectiveScreenWidth(),
                                                      EffectiveScreenHeight());
    }

    // The finishing steps of a draw; false when the line has no mesh to give the vertices to.
    public bool FinishLineMesh()
    {
        if (m_Mesh == null)
        {
            LogLineError("Linarex line \"" + lineName + "\" has no mesh to draw into");
            return false;
        }
        LinarexMeshChanges changes = m_Geometry.FinishLineMesh();
        if ((changes & LinarexMeshChanges.Triangles) != 0)
            m_Mesh.triangles = m_Geometry.triangles;
        if ((changes & LinarexMeshChanges.Uvs) != 0)
            m_Mesh.uv = m_Geometry.uvs;
        return true;
    }

    public void DrawDots(Transform transform)
    {
        m_WorldStamp.Clear();
        bool useTransform = transform != null;
        Matrix4x4 matrix = useTransform ? transform.localToWorldMatrix : Matrix4x4.Identity;
        overlayZ = LinarexGeometry.OverlayZ(depthOrder, overlayIsOrthographic, EffectiveScreenHeight());
        int start, end;
        m_Geometry.GetDrawRange(out start, out end);
        if (!m_Geometry.hasPointsXY && trackedCamera == null)
        {
            LogLineError("Linarex: there is no camera to project 3D points to the screen with");
            return;
        }
        m_Geometry.BuildDots(start, end, matrix, useTransform,
                             m_Geometry.hasPointsXY ? null : TrackedProjection, overlayZ);
        if (m_Mesh == null)
            return;
        m_Mesh.vertices = m_Geometry.vertices;
        KeepOverlayBounds();
    }

    public void DrawWorld()
    {
        DrawWorld(null);
    }

    // World space, for the scene's cameras: every segment keeps its width in pixels on the
    // tracked camera's screen.
    public void DrawWorld(Transform transform)
    {
        if (errorRaised || !m_IsShown || m_Geometry.vertices == null)
            return;
        if (trackedCamera == null)
        {
            TrackCamera();
            if (trackedCamera == null)
            {
                LogLineError("Linarex line \"" + lineName +
                             "\" cannot be drawn in world space: there is no camera");
                return;
            }
        }
        if (m_Geometry.hasPointsXY)
        {
            LogLineError("Linarex line \"" + lineName +
                         "\" cannot be drawn in world space: it has flat points");
            return;
        }
        if (transform != null)
            m_LastDrawTransform = transform;
        if (m_Geometry.dotMode)
        {
            DrawDotsWorld(transform);
            return;
        }
        if (!WidthsFitInterpolation())
            return;
        if (m_ObjectLayer == -1)
            objectLayer = worldLineLayer;
        bool useTransform = transform != null;
        Matrix4x4 matrix = useTransform ? transform.localToWorldMatrix : Matrix4x4.Identity;
        int start, end;
        m_Geometry.GetDrawRange(out start, out end);
        LinarexDrawStamp.CameraPose pose = LinarexDrawStamp.CameraPose.Of(trackedCamera);
        if (m_Mesh != null &&
            m_WorldStamp.Matches(m_Geometry, m_Mesh, false, start, end, useTransform, matrix, ref pose))
            return;
        m_WorldStamp.Clear();
        m_Geometry.BuildVerticesWorld(start, end, matrix, useTransform, PoseProjection(ref pose));
        if (!FinishLineMesh())
            return;
        m_Mesh.vertices = m_Geometry.vertices;
        m_Mesh.RecalculateBounds();
        m_WorldStamp.Record(m_Geometry, m_Mesh, false, start, end, useTransform, matrix, ref pose);
    }

    public void DrawDotsWorld(Transform transform)
    {
        if (m_ObjectLayer == -1)
            objectLayer = worldLineLayer;
        bool useTransform = transform != null;
        Matrix4x4 matrix = useTransform ? transform.localToWorldMatrix : Matrix4x4.Identity;
        int start, end;
        m_Geometry.GetDrawRange(out start, out end);
        LinarexDrawStamp.CameraPose pose = LinarexDrawStamp.CameraPose.Of(trackedCamera);
        if (m_Mesh != null &&
            m_WorldStamp.Matches(m_Geometry, m_Mesh, true, start, end, useTransform, matrix, ref pose))
            return;
        m_WorldStamp.Clear();
        m_Geometry.BuildDotsWorld(start, end, matrix, useTransform, PoseProjection(ref pose));
        if (m_Mesh == null)
            return;
        m_Mesh.vertices = m_Geometry.vertices;
        m_Mesh.RecalculateBounds();
        m_WorldStamp.Record(m_Geometry, m_Mesh, true, start, end, useTransform, matrix, ref pose);
    }

    public void Draw3DAuto()
    {
        Draw3DAuto(0f, null);
    }

    // The updater redraws the line in world space every frame; a positive lifetime removes and
    // destroys it after that many seconds.
    public void Draw3DAuto(float lifetime, Transform transform)
    {
        if (lifetime < 0f)
            lifetime = 0f;
        LinarexUpdater updater = EnsureManager();
        if (updater == null)
            return;
        updater.AddAutoLine(this, transform, lifetime);
        m_AutoDrawn = true;
        DrawWorld(transform);
    }

    public void StopAutoDraw()
    {
        LinarexUpdater updater = EnsureManager();
        if (updater != null)
            updater.RemoveAndDestroyAutoLine(this);
        m_AutoDrawn = false;
    }

    // Destroys the line's mesh, mesh filter and object (never its material, which may be shared)
    // and clears the caller's variable.
    public static void Destroy(ref LinarexLine line)
    {
        if (line == null)
            return;
        if (line.m_Mesh != null)
            Object.Destroy(line.m_Mesh);
        if (line.m_MeshFilter != null)
            Object.Destroy(line.m_MeshFilter);
        if (line.m_LineObject != null)
            Object.Destroy(line.m_LineObject);
        if (line.m_AutoDrawn)
            line.StopAutoDraw();
        line = null;
    }
}
}
