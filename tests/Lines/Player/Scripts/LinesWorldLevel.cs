using System;
using Linarex;
using VornaEngine;

// The lines test level's world level: a world-space line seen from a main camera that dollies
// from 10 to 20 units away, distance fading, timed removals, registry index holders, visibility
// behaviours, and lines made before the level load that follows.
public class LinesWorldLevel : MonoBehaviour
{
    const int kFarFrom = 46;
    const int kLoadAfterLoadLevelAt = 120;
    const float kNear = 10f;
    const float kFar = 20f;

    LinarexLine m_World;
    LinarexLine m_Timed;
    LinarexLine m_Later;
    int m_LaterAt = -1;
    bool m_TimedGone;
    LinarexShowWhenSeenFixed m_OffScreen;
    LinarexShowWhenSeenFixed m_OnScreen;
    int m_FixedAt;
    Threesome m_Threesome;
    int m_ThreesomesAt = -1;

    void Start()
    {
        Camera main = Camera.main;
        PoseProjectionMatchesTheCamera(main);
        main.transform.position = new Vector3(0f, 0f, -kNear);
        LinarexLine.MakeOverlayCamera();

        // A green line whose width stays 10 pixels whatever the camera's distance.
        m_World = new LinarexLine("World", new[] { new Vector3(-3f, 1f, 0f), new Vector3(3f, 1f, 0f) },
                                  Color.Green, null, 10f, 0, 2);
        m_World.Draw3DAuto();
        LinesLog.Line("world line layer {0} auto {1}", m_World.lineObject.layer, m_World.autoDrawn);

        Fade(100f);
        Fade(375f);
        Fade(600f);
        UnsetBehavioursDestroyQuietly();

        // Registered twice with a lifetime of 2 seconds: one entry, two timers.
        m_Timed = new LinarexLine("Timed", new[] { new Vector3(-3f, -2f, 0f), new Vector3(-1f, -2f, 0f) },
                                  Color.White, null, 4f, 0, 2);
        m_Timed.Draw3DAuto(2f, null);
        m_Timed.Draw3DAuto(2f, null);
        LinesLog.Line("timed line registered twice: auto lines {0} at t={1:F2}", LinarexUpdater.AutoLineCount,
                      Time.time);

        IndexHolders();
        FixedVisibility();
        SurvivorsOfTheLoad();
        WorldDrawEdges();
        TwinBounds();
        m_ThreesomesAt = Time.frameCount + 1;
        RedrawsOfChangedInputs();
    }

    // World draws project through the pose they read instead of the camera's calls: for moved,
    // turned and orthographic cameras both give the same bits, world to screen and back.
    static void PoseProjectionMatchesTheCamera(Camera main)
    {
        var poses = new[] {
            new { at = new Vector3(0f, 0f, -10f), turn = new Vector3(0f, 0f, 0f), orthographic = false },
            new { at = new Vector3(3f, -2f, -7f), turn = new Vector3(20f, -35f, 5f), orthographic = false },
            new { at = new Vector3(-60f, 40f, 150f), turn = new Vector3(-15f, 160f, 0f),
                  orthographic = false },
            new { at = new Vector3(1f, 2f, -10f), turn = new Vector3(10f, 30f, 0f), orthographic = true },
        };
        var projection = new LinarexPoseProjection();
        int points = 0, differing = 0;
        foreach (var pose in poses)
        {
            main.transform.position = pose.at;
            main.transform.eulerAngles = pose.turn;
            main.orthographic = pose.orthographic;
            LinarexDrawStamp.CameraPose taken = LinarexDrawStamp.CameraPose.Of(main);
            projection.Take(ref taken);
            for (int i = 0; i < 27; ++i)
            {
                Vector3 world = pose.at + main.transform.forward * (5f + 7f * (i % 3)) +
                                new Vector3((i / 3 % 3 - 1) * 2.5f, (i / 9 - 1) * 1.5f, 0.25f * i);
                Vector3 screen = new Vector3(100f + 37f * i, 50f + 23f * i, 1f + 3.5f * (i % 5));
                differing += Differs(projection.WorldToScreen(world), main.WorldToScreenPoint(world)) ? 1 : 0;
                differing +=
                    Differs(projection.ScreenToWorld(screen), main.ScreenToWorldPoint(screen)) ? 1 : 0;
                points += 2;
            }
        }
        main.orthographic = false;
        main.transform.eulerAngles = new Vector3(0f, 0f, 0f);
        LinesLog.Line("pose projection against the camera: {0} points, {1} differ", points, differing);
    }

    static bool Differs(Vector3 a, Vector3 b)
    {
        return a.x != b.x || a.y != b.y || a.z != b.z;
    }

    // A world draw whose inputs match the last one's leaves the mesh as it is; any change of the
    // points, widths, draw range, transform or the camera's pose, projection or screen builds it
    // again, and so does a world draw after a screen draw. A marker in the first vertex shows
    // whether a draw rebuilt it.
    static void RedrawsOfChangedInputs()
    {
        Camera main = Camera.main;
        Transform eye = main.transform;
        Quaternion turn = eye.rotation;
        GameObject placed = new GameObject("Placed");
        var points = new[] { new Vector3(-1f, -3f, 0f), new Vector3(1f, -3f, 0f), new Vector3(2f, -2f, 0f) };
        LinarexLine line = new LinarexLine("Redrawn", points, Color.White, null, 4f, 0, 2);
        Vector3 marker = new Vector3(99f, 99f, 99f);
        var cases = new[] {
            new Changed { name = "nothing",
                          change = () =>
                          {},
                          undo = () =>
                          {} },
            new Changed { name = "a point in place", change = () => line.pointsXYZ[1].y += 0.5f,
                          undo = () => line.pointsXYZ[1].y -= 0.5f },
            new Changed { name = "the width", change = () => line.halfWidths[0] = 3f,
                          undo = () => line.halfWidths[0] = 2f },
            new Changed { name = "the draw range", change = () => line.lastDrawnPoint = 1,
                          undo = () => line.lastDrawnPoint = 0 },
            new Changed { name = "the camera's position",
                          change = () => eye.position += new Vector3(0.25f, 0f, 0f),
                          undo = () => eye.position -= new Vector3(0.25f, 0f, 0f) },
            new Changed { name = "the camera's turn",
                          change = () => eye.rotation = Quaternion.Euler(0f, 1f, 0f),
                          undo = () => eye.rotation = turn },
            new Changed { name = "the field of view", change = () => main.fieldOfView += 5f,
                          undo = () => main.fieldOfView -= 5f },
            new Changed { name = "the viewport", change = () => main.rect = new Rect(0f, 0f, 0.5f, 1f),
                          undo = () => main.rect = new Rect(0f, 0f, 1f, 1f) },
            new Changed { name = "a screen draw", change = () => line.Draw(),
                          undo = () =>
                          {} },
        };
        foreach (Changed c in cases)
        {
            line.DrawWorld();
            line.DrawWorld(placed.transform);
            line.DrawWorld();
            line.vertices[0] = marker;
            c.change();
            line.DrawWorld();
            bool rebuilt = line.vertices[0] != marker;
            c.undo();
            LinesLog.Line("world redraw after changing {0}: rebuilt {1}", c.name, rebuilt);
        }
        // A transform's move counts; its unchanged pose does not.
        line.DrawWorld(placed.transform);
        line.vertices[0] = marker;
        line.DrawWorld(placed.transform);
        bool keptUnderTransform = line.vertices[0] == marker;
        placed.transform.position = new Vector3(0f, 0.5f, 0f);
        line.DrawWorld(placed.transform);
        LinesLog.Line("world redraw with a transform: unchanged kept {0}, moved rebuilt {1}",
                      keptUnderTransform, line.vertices[0] != marker);
        LinarexLine.Destroy(ref line);
        DestroyNow(placed);
    }

    struct Changed
    {
        public string name;
        public Action change, undo;
    }

    static void WorldDrawEdges()
    {
        // Flat points cannot be drawn in world space: reported, nothing drawn.
        LinarexLine flat = new LinarexLine("Flat", new[] { new Vector2(0, 0), new Vector2(10, 0) },
                                           Color.White, null, 2f, 0, 2);
        flat.DrawWorld();
        LinesLog.Line("flat line in world space: drawn {0}", flat.vertices[0] != Vector3.Zero);
        LinarexLine.Destroy(ref flat);

        // A layer of its own stays; a negative lifetime registers with no timer.
        LinarexLine layered =
            new LinarexLine("Layered", new[] { new Vector3(0f, 3f, 0f), new Vector3(1f, 3f, 0f) },
                            Color.White, null, 2f, 0, 2);
        layered.objectLayer = 5;
        int before = LinarexUpdater.AutoLineCount;
        layered.Draw3DAuto(-2f, null);
        LinesLog.Line("layered world line: layer {0}, auto {1}, auto lines +{2}, drawn {3}",
                      layered.lineObject.layer, layered.autoDrawn, LinarexUpdater.AutoLineCount - before,
                      layered.vertices[0] != Vector3.Zero);
        // A dot line's first world draw moves it off the overlay's layer too.
        LinarexLine dots = LinarexLine.MakeDots(
            "World dots", new[] { new Vector3(0f, 4f, 0f), new Vector3(1f, 4f, 0f) }, Color.White, null, 4f);
        int overlayLayer = dots.lineObject.layer;
        dots.DrawWorld();
        LinesLog.Line("world dots: layer {0} then {1}, drawn {2}", overlayLayer, dots.lineObject.layer,
                      dots.vertices[0] != Vector3.Zero);
        LinarexLine.Destroy(ref dots);
        LinarexLine held = layered;
        LinarexLine.Destroy(ref layered);
        LinarexLine none = null;
        LinarexLine.Destroy(ref none);
        LinesLog.Line("destroyed auto line: variable null {0}, auto {1}, auto lines +{2}", layered == null,
                      held.autoDrawn, LinarexUpdater.AutoLineCount - before);
    }

    // Two lines of one name share the first one's bounds; lines with no 3D points (flat ones, and
    // one whose points were replaced by none) get the empty box, reported.
    static void TwinBounds()
    {
        LinarexLine small = new LinarexLine(
            "Twin", new[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f) }, Color.White, null, 2f, 0, 2);
        LinarexLine large = new LinarexLine(
            "Twin", new[] { new Vector3(0f, 0f, 0f), new Vector3(5f, 0f, 0f) }, Color.White, null, 2f, 0, 2);
        LinarexLine flat = new LinarexLine("Flat bounds", new[] { new Vector2(0, 0), new Vector2(4, 0) },
                                           Color.White, null, 2f, 0, 2);
        LinarexLine emptied =
            new LinarexLine("Emptied", new[] { new Vector3(2f, 2f, 2f), new Vector3(6f, 2f, 2f) },
                            Color.White, null, 2f, 0, 2);
        emptied.pointsXYZ = new Vector3[0];
        LinarexLine[] lines = { small, large, flat, emptied };
        Mesh[] meshes = new Mesh[lines.Length];
        GameObject[] targets = new GameObject[lines.Length];
        for (int i = 0; i < lines.Length; ++i)
        {
            targets[i] = new GameObject("Bounds target " + i);
            LinarexTracking.AttachBoundsMesh(targets[i], lines[i]);
            meshes[i] = targets[i].GetComponent<MeshFilter>().sharedMesh;
        }
        LinesLog.Line("twin bounds widths {0} {1}, one mesh {2}", meshes[0].bounds.size.x,
                      meshes[1].bounds.size.x, meshes[0] == meshes[1]);
        LinesLog.Line("no-point bounds: flat {0} {1}, emptied {2} {3}", LinesLog.Of(meshes[2].bounds.center),
                      LinesLog.Of(meshes[2].bounds.size), LinesLog.Of(meshes[3].bounds.center),
                      LinesLog.Of(meshes[3].bounds.size));
        for (int i = 0; i < lines.Length; ++i)
        {
            LinarexLine.Destroy(ref lines[i]);
            DestroyNow(targets[i]);
        }
    }

    // Three of one visibility behaviour, the lines they hold, and their registry's size before.
    sealed class Threesome
    {
        public string kind;
        public Func<LinarexIndexRef>[] holders;
        public LinarexLine firstLine;
        public int firstIndex;
        public Func<int> count;
        public int countThen;
    }

    // Three of each visibility behaviour, one kind every other frame; the first one's object
    // goes, and with it its line and its registry entry.
    static Threesome MakeThreesome(int kind)
    {
        switch (kind)
        {
        case 0:
            return Three("followers", LinarexTracking.TransformListCount,
                         (holder, flat, spatial) =>
                         {
                             var c = holder.AddComponent<LinarexFollowTransform>();
                             c.Setup(flat);
                             return () => c.indexRef;
                         });
        case 1:
            return Three("seen lines", LinarexTracking.TransformListCount,
                         (holder, flat, spatial) =>
                         {
                             var c = holder.AddComponent<LinarexShowWhenSeen>();
                             c.Setup(flat, false);
                             return () => c.indexRef;
                         });
        default:
            return Three("fixed lines", LinarexTracking.CameraListCount,
                         (holder, flat, spatial) =>
                         {
                             var c = holder.AddComponent<LinarexShowWhenSeenFixed>();
                             c.Setup(spatial, false);
                             return () => c.indexRef;
                         });
        }
    }

    void ThreesomesDestroyedFrom(int frame)
    {
        for (int kind = 0; kind < 3; ++kind)
        {
            if (frame == m_ThreesomesAt + 2 * kind)
                m_Threesome = MakeThreesome(kind);
            else if (frame == m_ThreesomesAt + 2 * kind + 1)
                LinesLog.Line("{0} after the first one's object went: holders down by one {1}, count {2}, " +
                                  "its line gone {3}",
                              m_Threesome.kind,
                              m_Threesome.holders[1]().index == m_Threesome.firstIndex &&
                                  m_Threesome.holders[2]().index == m_Threesome.firstIndex + 1,
                              m_Threesome.count() - m_Threesome.countThen,
                              !m_Threesome.firstLine.hasLineObject);
        }
    }

    static Threesome Three(string kind, Func<int> count,
                           Func<GameObject, LinarexLine, LinarexLine, Func<LinarexIndexRef>> add)
    {
        var three = new Threesome { kind = kind, holders = new Func<LinarexIndexRef>[3], count = count };
        GameObject first = null;
        for (int i = 0; i < 3; ++i)
        {
            GameObject holder = new GameObject(kind + " " + i);
            holder.transform.position = new Vector3(-4f + i, 2.5f, 0f);
            LinarexLine flat =
                new LinarexLine(kind + " flat " + i, new[] { new Vector2(0, 0), new Vector2(5, 0) },
                                Color.White, null, 2f, 0, 2);
            LinarexLine spatial = new LinarexLine(
                kind + " spatial " + i, new[] { new Vector3(0f, 0f, 0f), new Vector3(0.5f, 0f, 0f) },
                Color.White, null, 2f, 0, 2);
            three.holders[i] = add(holder, flat, spatial);
            LinarexLine held = kind == "fixed lines" ? spatial : flat;
            LinarexLine spare = kind == "fixed lines" ? flat : spatial;
            LinarexLine.Destroy(ref spare);
            if (i == 0)
            {
                three.firstLine = held;
                three.firstIndex = three.holders[0]().index;
                first = holder;
                if (kind == "followers")
                    LinesLog.Line("follower drawn in its set-up: {0}", held.vertices[0] != Vector3.Zero);
            }
        }
        three.countThen = count();
        DestroyNow(first);
        return three;
    }

    // A line faded from the tracked camera's distance: its level and colour right after set-up.
    void Fade(float distanceSq)
    {
        GameObject holder = new GameObject("Fade " + distanceSq);
        holder.transform.position =
            LinarexLine.TrackedCameraPosition() + new Vector3(RootOf(distanceSq), 0f, 0f);
        LinarexLine line =
            new LinarexLine("Faded", new[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f) },
                            new Color(1f, 0.5f, 0.25f, 1f), null, 2f);
        LinarexFadeByDistance fade = holder.AddComponent<LinarexFadeByDistance>();
        fade.Setup(line, true);
        LinesLog.Line("fade d2={0} level {1} colour {2}", distanceSq,
                      LinarexTracking.GetFadeLevel(fade.indexRef.index), LinesLog.Of(line.lineColor));
        // A little nearer, its factor changes but not its level: it keeps the colour it had.
        if (distanceSq == 375f)
        {
            holder.transform.position =
                LinarexLine.TrackedCameraPosition() + new Vector3(RootOf(370f), 0f, 0f);
            LinarexTracking.UpdateFade(fade.indexRef.index);
            LinesLog.Line("fade d2=370 after 375: level {0} colour {1}",
                          LinarexTracking.GetFadeLevel(fade.indexRef.index), LinesLog.Of(line.lineColor));
        }
        // Controlling its line, the behaviour destroys it with its object.
        DestroyNow(holder);
    }

    static void DestroyNow(GameObject target)
    {
        VornaEngine.Object.Destroy(target);
    }

    // The float whose square is exactly distanceSq in single precision, so that the fade level
    // at the boundary does not hang on a rounding.
    static float RootOf(float distanceSq)
    {
        float root = (float)Math.Sqrt(distanceSq);
        for (int step = -8; step <= 8; ++step)
        {
            int bits = BitConverter.ToInt32(BitConverter.GetBytes(root), 0) + step;
            float candidate = BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
            if (new Vector3(candidate, 0f, 0f).sqrMagnitude == distanceSq)
                return candidate;
        }
        return root;
    }

    // Behaviours added but never set up have nothing to remove when their object goes.
    static void UnsetBehavioursDestroyQuietly()
    {
        GameObject unset = new GameObject("Unset behaviours");
        unset.AddComponent<LinarexFadeByDistance>();
        unset.AddComponent<LinarexShowWhenSeen>();
        unset.AddComponent<LinarexFollowTransform>();
        unset.AddComponent<LinarexShowWhenSeenFixed>();
        DestroyNow(unset);
    }

    static void IndexHolders()
    {
        LinarexLine[] lines = new LinarexLine[3];
        LinarexIndexRef[] holders = new LinarexIndexRef[3];
        // The first camera-move line enables the updater; the second leaves it as it is.
        LinarexUpdater updater = LinarexLine.EnsureManager();
        bool wasEnabled = updater.enabled;
        bool[] enabledAfter = new bool[3];
        updater.enabled = false;
        for (int i = 0; i < 3; ++i)
        {
            lines[i] =
                new LinarexLine("Held " + i, new[] { new Vector3(i, 5f, 0f), new Vector3(i + 0.5f, 5f, 0f) },
                                Color.White, null, 2f);
            LinarexTracking.AddCameraLine(lines[i], out holders[i]);
            enabledAfter[i] = updater.enabled;
            if (i == 0)
                updater.enabled = false;
        }
        updater.enabled = wasEnabled;
        LinesLog.Line("updater enabled after the first camera line {0}, after the second {1}",
                      enabledAfter[0], enabledAfter[1]);
        LinarexTracking.RemoveCameraLine(holders[1].index);
        LinesLog.Line("holders after removing entry 1 of 3: {0} {1}, count {2}", holders[0].index,
                      holders[2].index, LinarexTracking.CameraListCount());
        LinarexTracking.RemoveCameraLine(holders[2].index);
        LinarexTracking.RemoveCameraLine(holders[0].index);
        for (int i = 0; i < 3; ++i)
            LinarexLine.Destroy(ref lines[i]);
    }

    void FixedVisibility()
    {
        m_OffScreen = FixedLine("Off screen", new Vector3(0f, 0f, -100f));
        m_OnScreen = FixedLine("On screen", new Vector3(10f, -3f, 10f));
        LinesLog.Line("fixed line point 0 moved to {0}", LinesLog.Of(m_OnScreen.shownLine.pointsXYZ[0]));
        m_OnScreen.transform.position += new Vector3(0f, 0.5f, 0f);
        LinesLog.Line("fixed line point 0 after its object moved: {0}",
                      LinesLog.Of(m_OnScreen.shownLine.pointsXYZ[0]));
        m_FixedAt = Time.frameCount;
    }

    static LinarexShowWhenSeenFixed FixedLine(string name, Vector3 at)
    {
        GameObject holder = new GameObject(name);
        holder.transform.position = at;
        LinarexLine line = new LinarexLine(name, new[] { new Vector3(1f, 0f, 0f), new Vector3(2f, 0f, 0f) },
                                           Color.White, null, 3f, 0, 2);
        LinarexShowWhenSeenFixed fixedLine = holder.AddComponent<LinarexShowWhenSeenFixed>();
        fixedLine.Setup(line, true);
        return fixedLine;
    }

    // A red line destroyed by the level load, and a blue one whose object is kept across it.
    static void SurvivorsOfTheLoad()
    {
        LinarexLine lost = new LinarexLine(
            "Lost", new[] { new Vector3(-3f, -1f, 0f), new Vector3(3f, -1f, 0f) }, Color.Red, null, 6f, 0, 2);
        lost.Draw3DAuto();
        LinarexLine kept =
            new LinarexLine("Kept", new[] { new Vector3(-3f, -1.5f, 0f), new Vector3(3f, -1.5f, 0f) },
                            new Color(0f, 0f, 1f, 1f), null, 6f, 0, 2);
        DontDestroyOnLoad(kept.lineObject);
        kept.Draw3DAuto();
        LinesAfterLoadLevel.kept = kept;
        LinesAfterLoadLevel.lost = lost;
    }

    void Update()
    {
        int frame = Time.frameCount;
        if (frame == kFarFrom)
            Camera.main.transform.position = new Vector3(0f, 0f, -kFar);
        if (m_Later == null && m_LaterAt < 0 && frame == m_FixedAt + 5)
        {
            m_Later = new LinarexLine("Later", new[] { new Vector2(10, 10), new Vector2(50, 10) },
                                      Color.White, null, 2f, 0, 2);
            m_Later.Draw();
            LinarexLine.EnsureManager().DestroyLater(m_Later, 0f);
            m_LaterAt = frame;
            LinesLog.Line("destroy later with no delay: exists {0}", m_Later.hasLineObject);
        }
        else if (m_Later != null && !m_Later.hasLineObject)
        {
            LinesLog.Line("destroy later: gone {0} frame(s) after the request", frame - m_LaterAt);
            m_Later = null;
        }
        if (frame <= m_FixedAt + 3)
            LinesLog.Line("fixed lines shown: off screen {0}, on screen {1}", m_OffScreen.shownLine.isShown,
                          m_OnScreen.shownLine.isShown);
        if (!m_TimedGone && !m_Timed.hasLineObject)
        {
            m_TimedGone = true;
            LinesLog.Line("timed line gone at t={0:F2}: auto lines {1}", Time.time,
                          LinarexUpdater.AutoLineCount);
        }
        ThreesomesDestroyedFrom(frame);
        if (frame == kLoadAfterLoadLevelAt)
            Application.LoadLevel(2);
    }
}
