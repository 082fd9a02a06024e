using System.Collections.Generic;
using Orvo;
using VornaEngine;

// A short laser shot from a launcher at the central object: a pooled plain object with one line
// trail that grows for 0.1 s, flickers for 1 s and shrinks for 0.1 s, while a glow flicker of the
// central object runs on the shot's own light channel. The game scene director makes the pool of
// four and steps the live shots every frame; the pool never grows, so a fifth shot while four
// are alive fires nothing. Main thread only.
public class LaserShot : OrvoPooledNode
{
    const float kReach = 128f;
    const int kGrow = 0;
    const int kFlicker = 1;
    const int kShrink = 2;
    const int kLaserClip = 2;

    public List<LaserTrail> trailBuilder;
    public LaserTrail[] trails;
    public OrvoGameObject host;
    public int trailCount;
    public int trailIndex;
    public float duration;
    public float progress;
    public float elapsedTime;
    public int state;
    public int variant;

    public static int shotPool { get; private set; } = -1;
    static Material trailMaterial;
    public static int nextVariant { get; private set; }

    public LaserShot()
    {
        trailBuilder = new List<LaserTrail>();
        Init(shotPool);
        AddToFree();
    }

    public static void InitPool(int count, Material material)
    {
        trailMaterial = material;
        shotPool = CreatePool();
        nextVariant = 0;
        for (int i = 0; i < count; ++i)
        {
            LaserShot shot = new LaserShot();
            shot.host = new GameObject(GameNames.LaserHostObject).AddComponent<OrvoGameObject>();
            // Set up on an empty model of its own: scale baked, shown, with its renderer on.
            shot.host.Setup(new GameObject(), true, false, true, true);
            shot.host.SetActive(false);
            shot.trailIndex = shot.AddTrail(0.1f, 0.02f, new Color(0.1f, 0.2f, 0.8f, 1f),
                                            new Color(0.8f, 0.6f, 0.6f, 0.5f), 6);
            shot.BuildTrails();
        }
    }

    public int AddTrail(float startWidth, float endWidth, Color startColour, Color endColour, int vertices)
    {
        LaserTrail trail = new LaserTrail();
        trail.trailObject = new GameObject(GameNames.LaserTrailObject);
        trail.trailObject.layer = host.gameObject.layer;
        trail.trailObject.SetActive(false);
        trail.trailTransform = trail.trailObject.transform;
        trail.line = trail.trailObject.AddComponent<LineRenderer>();
        trail.line.useWorldSpace = true;
        trail.line.sharedMaterial = trailMaterial;
        trail.startWidth = startWidth;
        trail.endWidth = endWidth;
        trail.vertexCount = vertices;
        trail.line.SetVertexCount(vertices);
        trail.points = new Vector3[vertices];
        trail.SetWidths(startWidth, endWidth);
        trail.line.SetColors(startColour, endColour);
        trailBuilder.Add(trail);
        ++trailCount;
        return trailCount - 1;
    }

    public void BuildTrails()
    {
        trails = new LaserTrail[trailCount];
        for (int i = 0; i < trailCount; ++i)
            trails[i] = trailBuilder[i];
        trailBuilder.Clear();
    }

    // The first vertex lies one step along the line, the last on `to`.
    public void PlaceTrail(int index, Vector3 from, Vector3 to)
    {
        LaserTrail trail = trails[index];
        trail.trailTransform.position = from;
        Vector3 p = trail.trailTransform.position;
        int count = (int)trail.vertexCount;
        for (int i = 0; i < count; ++i)
        {
            trail.points[i] = p + (to - p) * ((i + 1) / trail.vertexCount);
            trail.line.SetPosition(i, trail.points[i]);
        }
        trail.trailObject.SetActive(true);
    }

    public void SetTrailWidth(int index, float factor)
    {
        LaserTrail trail = trails[index];
        trail.SetWidths(trail.startWidth * factor, trail.endWidth * factor);
    }

    public void HideTrail(int index)
    {
        trails[index].trailObject.SetActive(false);
    }

    public static void Fire(Component source, Vector3 from, Vector3 direction)
    {
        if (shotPool < 0)
            return;
        RaycastHit hit;
        if (!Physics.Raycast(from, direction, out hit, kReach))
            return;
        LaserShot shot = GetPooled(shotPool) as LaserShot;
        if (shot == null)
            return;
        shot.variant = nextVariant;
        nextVariant = (nextVariant + 1) % 4;
        CentralObject.StartFlicker(shot.variant, direction);
        if (source != null)
            shot.host.transform.parent = source.transform;
        shot.PlaceTrail(shot.trailIndex, from, hit.point);
        shot.duration = 0.1f;
        shot.elapsedTime = 0f;
        shot.state = kGrow;
        EffectSoundPool.Play(EffectSoundPool.Clip(kLaserClip), 1f);
    }

    public static void UpdateAll()
    {
        if (shotPool < 0)
            return;
        OrvoPooledNode end = ActiveEnd(shotPool);
        // A shot that ends leaves the active list during its step.
        for (OrvoPooledNode node = FirstActive(shotPool); node != end;)
        {
            OrvoPooledNode following = node.next;
            node.Step();
            node = following;
        }
    }

    public override void Step()
    {
        progress = elapsedTime / duration;
        elapsedTime += Time.deltaTime;
        switch (state)
        {
        case kGrow:
            SetTrailWidth(trailIndex, progress);
            if (progress >= 1f)
                NextState(1f, kFlicker);
            break;
        case kFlicker:
            SetTrailWidth(trailIndex, Random.Range(0.8f, 1.2f));
            if (progress >= 1f)
                NextState(0.1f, kShrink);
            break;
        case kShrink:
            SetTrailWidth(trailIndex, 1f - progress);
            if (progress >= 1f)
            {
                host.SetActive(false);
                HideTrail(trailIndex);
                CentralObject.StopFlicker(variant);
                Recycle();
            }
            break;
        }
    }

    void NextState(float seconds, int next)
    {
        elapsedTime = 0f;
        duration = seconds;
        state = next;
    }
}
