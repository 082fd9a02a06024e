using System.Collections;
using VornaEngine;

// Steps a region through six corner keyframes; the first is where it starts, the last the view.
public class plkUIDemoRegionKeyframes : plkUIDemoBase
{
    public const float StepDuration = 0.15f;

    public plkUIRegion region;
    public Vector3[] minCorners = new Vector3[6];
    public Vector3[] maxCorners = new Vector3[6];
    public int keyframe;
    public bool ready = true;

    public plkUIDemoRegionKeyframes()
    {
        minCorners[0] = Vector3.Zero;
        maxCorners[0] = Vector3.One;
        minCorners[1] = new Vector3(-0.8f, -0.7f, 0f);
        maxCorners[1] = new Vector3(0.8f, 0.7f, 0f);
        minCorners[2] = new Vector3(-0.9f, -0.9f, 0f);
        maxCorners[2] = new Vector3(0.9f, 0.9f, 0f);
        minCorners[3] = new Vector3(-1f, -0.9f, 0f);
        maxCorners[3] = new Vector3(0.6f, 0.7f, 0f);
        minCorners[4] = new Vector3(-1f, -1f, 0f);
        maxCorners[4] = new Vector3(1f, 1f, 0f);
        minCorners[5] = Vector3.Zero;
        maxCorners[5] = Vector3.One;
    }

    public void StoreStartKeyframe()
    {
        minCorners[0] = region.GetWorldMinCorner();
        maxCorners[0] = region.GetWorldMaxCorner();
    }

    public void StoreViewKeyframe()
    {
        plkCamera view = plkCamera.current;
        if (view == null)
            return;
        Rect area = view.visibleArea;
        minCorners[5] = new Vector3(area.x, area.y, 0f);
        maxCorners[5] = new Vector3(area.x + area.width, area.y + area.height, 0f);
    }

    public IEnumerator Step()
    {
        if (!ready)
            yield break;
        ready = false;
        keyframe = (keyframe + 1) % 6;
        yield return StartCoroutine(
            TweenRegionCorners(region, StepDuration, minCorners[keyframe], maxCorners[keyframe]));
        ready = true;
    }

    // The message the scene's step button sends.
    public void NextKeyframe()
    {
        StartCoroutine(Step());
    }
}
