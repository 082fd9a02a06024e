using System.Collections.Generic;
using VornaEngine;

namespace Linarex
{
// The registries that tie lines to scene objects: camera-move lines (fixed 3D points, redrawn
// when the tracked camera moves), transform lines (redrawn every frame with a transform) and fade
// lines (faded towards fadeColor as their object gets farther from the tracked camera). Each
// entry has a LinarexIndexRef that follows removals of earlier entries. The registries are made
// on first use and survive level loads.
public static class LinarexTracking
{
    // Squared distances: at and beyond the first a fade line has the fade colour, within the
    // second its full colour.
    static float fadeStartSq = 500f;
    static float fadeFullSq = 250f;
    static int fadeSteps = 32;
    internal static float fadeInterval = 0.2f;
    public static readonly Color fadeColor = new Color(0f, 0f, 0f, 0f);
    const string kBoundsMeshSuffix = " Bounds";

    static List<LinarexLine> cameraLines;
    static List<LinarexIndexRef> cameraRefs;
    static int cameraCount;

    static List<LinarexLine> transformLines;
    static List<Transform> lineTransforms;
    static List<LinarexIndexRef> transformRefs;
    static int transformCount;

    static List<Transform> fadeTransforms;
    static List<LinarexLine> fadeLines;
    static List<int> fadeLevels;
    static List<Color> fadeColors;
    static List<LinarexIndexRef> fadeRefs;
    static int fadeCount;

    // Keyed by the line object's name: lines of one name share the first one's box, made once.
    static Dictionary<string, Mesh> boundsMeshes;

    public static void AddCameraLine(LinarexLine line, out LinarexIndexRef indexRef)
    {
        if (cameraLines == null)
        {
            cameraLines = new List<LinarexLine>();
            cameraRefs = new List<LinarexIndexRef>();
        }
        indexRef = new LinarexIndexRef(cameraCount);
        cameraLines.Add(line);
        cameraRefs.Add(indexRef);
        ++cameraCount;
        LinarexLine.ManagerEnableIfBusy();
    }

    public static void RemoveCameraLine(int index)
    {
        if (cameraLines == null || index < 0 || index >= cameraLines.Count)
        {
            Debug.LogError("LinarexTracking: no camera-move line at that index to remove");
            return;
        }
        LowerLaterIndices(cameraRefs, index);
        cameraLines.RemoveAt(index);
        cameraRefs.RemoveAt(index);
        --cameraCount;
        LinarexLine.ManagerDisableIfIdle();
    }

    public static int CameraListCount()
    {
        return cameraCount;
    }

    public static void DrawCameraLine(int index)
    {
        cameraLines[index].Draw();
    }

    public static void DrawAllCameraLines()
    {
        for (int i = 0; i < cameraCount; ++i)
            cameraLines[i].Draw();
    }

    public static void AddTransformLine(Transform transform, LinarexLine line, out LinarexIndexRef indexRef)
    {
        if (transformLines == null)
        {
            transformLines = new List<LinarexLine>();
            lineTransforms = new List<Transform>();
            transformRefs = new List<LinarexIndexRef>();
        }
        indexRef = new LinarexIndexRef(transformCount);
        transformLines.Add(line);
        lineTransforms.Add(transform);
        transformRefs.Add(indexRef);
        ++transformCount;
        LinarexLine.ManagerEnableIfBusy();
    }

    public static void RemoveTransformLine(int index)
    {
        if (transformLines == null || index < 0 || index >= transformLines.Count)
        {
            Debug.LogError("LinarexTracking: no transform line at that index to remove");
            return;
        }
        LowerLaterIndices(transformRefs, index);
        transformLines.RemoveAt(index);
        lineTransforms.RemoveAt(index);
        transformRefs.RemoveAt(index);
        --transformCount;
        LinarexLine.ManagerDisableIfIdle();
    }

    public static int TransformListCount()
    {
        return transformCount;
    }

    public static void DrawTransformLine(int index)
    {
        transformLines[index].Draw(lineTransforms[index]);
    }

    public static void DrawAllTransformLines()
    {
        for (int i = 0; i < transformCount; ++i)
            transformLines[i].Draw(lineTransforms[i]);
    }

    // The first registration starts the fade tick.
    public static void AddFadeLine(Transform transform, LinarexLine line, Color color,
                                   LinarexIndexRef indexRef)
    {
        if (fadeLines == null)
        {
            fadeTransforms = new List<Transform>();
            fadeLines = new List<LinarexLine>();
            fadeLevels = new List<int>();
            fadeColors = new List<Color>();
            fadeRefs = new List<LinarexIndexRef>();
            LinarexLine.ManagerStartFadeUpdates();
        }
        indexRef.index = fadeCount;
        fadeTransforms.Add(transform);
        fadeLines.Add(line);
        fadeLevels.Add(-1);
        fadeColors.Add(color);
        fadeRefs.Add(indexRef);
        ++fadeCount;
    }

    public static void RemoveFadeLine(int index)
    {
        if (fadeLines == null || index < 0 || index >= fadeLines.Count)
        {
            Debug.LogError("LinarexTracking: no fade line at that index to remove");
            return;
        }
        LowerLaterIndices(fadeRefs, index);
        fadeTransforms.RemoveAt(index);
        fadeLines.RemoveAt(index);
        fadeLevels.RemoveAt(index);
        fadeColors.RemoveAt(index);
        fadeRefs.RemoveAt(index);
        --fadeCount;
    }

    public static int FadeListCount()
    {
        return fadeCount;
    }

    static void LowerLaterIndices(List<LinarexIndexRef> refs, int index)
    {
        for (int i = index + 1; i < refs.Count; ++i)
            --refs[i].index;
    }

    public static void UpdateAllFades()
    {
        for (int i = 0; i < fadeCount; ++i)
            UpdateFade(i);
    }

    // Repaints a shown fade line when its level (0 to fadeSteps) changed; the colour itself uses
    // the exact factor. Without a tracked camera (its level was unloaded) there is no distance:
    // the line keeps its colour.
    public static void UpdateFade(int index)
    {
        LinarexLine line = fadeLines[index];
        if (!line.isShown || !LinarexLine.HasTrackedCamera())
            return;
        float factor = FadeFactor(fadeTransforms[index].position);
        int level = (int)(factor * fadeSteps);
        if (level == fadeLevels[index])
            return;
        line.PaintSegments(Color.Lerp(fadeColor, fadeColors[index], factor));
        fadeLevels[index] = level;
    }

    public static void SetFadeLevel(int index, int level)
    {
        fadeLevels[index] = level;
    }

    public static int GetFadeLevel(int index)
    {
        return fadeLevels[index];
    }

    // 1 within sqrt(fadeFullSq) of the tracked camera, 0 beyond sqrt(fadeStartSq).
    public static float FadeFactor(Vector3 position)
    {
        float distanceSq = (position - LinarexLine.TrackedCameraPosition()).sqrMagnitude;
        return Mathf.Clamp01((fadeStartSq - distanceSq) / (fadeStartSq - fadeFullSq));
    }

    // A line with no 3D points (flat points, or an empty array) has the empty box: the box of no
    // points would reach from +max to -max and bake an infinite size into a bounds mesh.
    public static Bounds LineBounds(LinarexLine line)
    {
        if (line.pointsXYZ == null || line.pointsXYZ.Length == 0)
        {
            Debug.LogError("LinarexTracking: bounds need a line of 3D points");
            return new Bounds(Vector3.Zero, Vector3.Zero);
        }
        return PointBounds(line.pointsXYZ);
    }

    public static Bounds PointBounds(Vector3[] points)
    {
        const float kHuge = 3.4028235e38f;
        Vector3 min = new Vector3(kHuge, kHuge, kHuge);
        Vector3 max = new Vector3(-kHuge, -kHuge, -kHuge);
        for (int i = 0; i < points.Length; ++i)
        {
            Vector3 p = points[i];
            if (p.x < min.x)
                min.x = p.x;
            if (p.y < min.y)
                min.y = p.y;
            if (p.z < min.z)
                min.z = p.z;
            if (p.x > max.x)
                max.x = p.x;
            if (p.y > max.y)
                max.y = p.y;
            if (p.z > max.z)
                max.z = p.z;
        }
        return new Bounds((min + max) * 0.5f, max - min);
    }

    // The box's 8 corners and no triangles: the mesh draws nothing but has the box as bounds.
    public static Mesh MakeBoundsMesh(Bounds bounds)
    {
        Vector3 c = bounds.center, e = bounds.extents;
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[] { c + new Vector3(-e.x, e.y, e.z),   c + new Vector3(e.x, e.y, e.z),
                                        c + new Vector3(-e.x, e.y, -e.z),  c + new Vector3(e.x, e.y, -e.z),
                                        c + new Vector3(-e.x, -e.y, e.z),  c + new Vector3(e.x, -e.y, e.z),
                                        c + new Vector3(-e.x, -e.y, -e.z), c + new Vector3(e.x, -e.y, -e.z) };
        return mesh;
    }

    // Gives target a renderer whose mesh has the line's bounding box, so that the engine's
    // visibility messages for target follow the line's extent.
    public static void AttachBoundsMesh(GameObject target, LinarexLine line)
    {
        MeshFilter filter = target.GetComponent<MeshFilter>();
        if (filter == null)
            filter = target.AddComponent<MeshFilter>();
        MeshRenderer renderer = target.GetComponent<MeshRenderer>();
        if (renderer == null)
            renderer = target.AddComponent<MeshRenderer>();
        renderer.enabled = true;
        if (boundsMeshes == null)
            boundsMeshes = new Dictionary<string, Mesh>();
        string key = line.BoundsKey();
        Mesh mesh;
        if (!boundsMeshes.TryGetValue(key, out mesh) || mesh == null)
        {
            mesh = MakeBoundsMesh(LineBounds(line));
            mesh.name = key + kBoundsMeshSuffix;
            boundsMeshes[key] = mesh;
        }
        filter.mesh = mesh;
    }
}
}
