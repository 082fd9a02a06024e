using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// Base of the UI demo scripts: coroutine tweens for transforms and regions, and panels that fly
// in and out from the state they were first recorded in.
public class plkUIDemoBase : MonoBehaviour
{
    public const float FlyDuration = 0.3f;
    public static readonly Vector3 FlyInFrom = new Vector3(-5f, 0f, 0f);
    public static readonly Vector3 FlyOutTo = new Vector3(5f, 0f, 0f);
    public const float FlyInAngle = 10f;
    public const float FlyOutAngle = -10f;

    public Dictionary<Transform, plkUIDemoTransformState> states =
        new Dictionary<Transform, plkUIDemoTransformState>();

    public void RecordState(Transform t)
    {
        WrapPosition(t);
        Activate(t);
        states.Add(t, new plkUIDemoTransformState(t.position, t.localScale, t.eulerAngles.z));
        Deactivate(t);
    }

    public void ShowAnimated(Transform t)
    {
        if (!states.ContainsKey(t))
            RecordState(t);
        plkUIDemoTransformState state = states[t];
        Activate(t);
        t.localPosition = FlyInFrom;
        t.localScale = Vector3.Zero;
        t.localEulerAngles = new Vector3(0f, 0f, FlyInAngle);
        StartCoroutine(TweenLocal(t, FlyDuration, state.position, state.scale, state.angleZ));
    }

    public void HideAnimated(Transform t)
    {
        if (!states.ContainsKey(t))
            RecordState(t);
        StartCoroutine(FlyOut(t));
    }

    IEnumerator FlyOut(Transform t)
    {
        yield return StartCoroutine(TweenLocal(t, FlyDuration, FlyOutTo, Vector3.Zero, FlyOutAngle));
        Deactivate(t);
    }

    static float Progress(float elapsed, float duration)
    {
        return Mathf.Clamp01((float)((double)elapsed / duration));
    }

    public IEnumerator TweenLocal(Transform t, float duration, Vector3 position, Vector3 scale, float angleZ)
    {
        Vector3 startPosition = t.localPosition;
        Vector3 startScale = t.localScale;
        Vector3 startAngles = t.localEulerAngles;
        float elapsed = 0f;
        while (elapsed < duration)
        {
            float s = (float)System.Math.Sin(Progress(elapsed, duration) * System.Math.PI / 2.0);
            t.localPosition = Vector3.Lerp(startPosition, position, s);
            t.localScale = Vector3.Lerp(startScale, scale, s);
            t.localEulerAngles =
                new Vector3(startAngles.x, startAngles.y, Mathf.Lerp(startAngles.z, angleZ, s));
            yield return null;
            elapsed += plkUITime.deltaTime;
        }
        t.localPosition = position;
        t.localScale = scale;
        t.localEulerAngles = new Vector3(startAngles.x, startAngles.y, angleZ);
    }

    public IEnumerator TweenPosition(Transform t, float duration, Vector3 target)
    {
        Vector3 start = t.position;
        float elapsed = 0f;
        while (elapsed < duration)
        {
            float s = Mathf.SmoothStep(0f, 1f, Progress(elapsed, duration));
            t.position = Vector3.Lerp(start, target, s);
            yield return null;
            elapsed += Time.deltaTime;
        }
        t.position = target;
    }

    public IEnumerator TweenAngleZ(Transform t, float duration, float angleZ)
    {
        float start = t.localEulerAngles.z;
        if (start > 0f)
            start -= 360f;
        float elapsed = 0f;
        while (elapsed < duration)
        {
            float s = Mathf.SmoothStep(0f, 1f, Progress(elapsed, duration));
            t.localEulerAngles = new Vector3(0f, 0f, Mathf.Lerp(start, angleZ, s));
            yield return null;
            elapsed += Time.deltaTime;
        }
        t.localEulerAngles = new Vector3(0f, 0f, angleZ);
    }

    public IEnumerator Shake(Transform t, float duration, Vector3 positionAmount, Vector3 rotationAmount)
    {
        Vector3 basePosition = t.position;
        Quaternion baseRotation = t.rotation;
        float elapsed = 0f;
        while (elapsed < duration)
        {
            float k = 1f - Progress(elapsed, duration);
            Vector3 push = Vector3.Scale(Random.onUnitSphere, positionAmount).normalized;
            t.position = basePosition + push * (k * 0.01f);
            t.rotation = baseRotation;
            t.Rotate(Vector3.Scale(Random.onUnitSphere, rotationAmount), 2f * k);
            yield return null;
            elapsed += Time.deltaTime;
        }
        t.position = basePosition;
        t.rotation = baseRotation;
    }

    public IEnumerator TweenRegionCorners(plkUIRegion region, float duration, Vector3 targetMin,
                                          Vector3 targetMax)
    {
        Vector3 startMin = region.GetWorldMinCorner();
        Vector3 startMax = region.GetWorldMaxCorner();
        float elapsed = 0f;
        while (elapsed < duration)
        {
            float s = Mathf.SmoothStep(0f, 1f, Progress(elapsed, duration));
            region.SetWorldCorners(Vector3.Lerp(startMin, targetMin, s),
                                   Vector3.Lerp(startMax, targetMax, s));
            yield return null;
            elapsed += plkUITime.deltaTime;
        }
        region.SetWorldCorners(targetMin, targetMax);
    }

    public void SetActive(Component c, bool active)
    {
        c.gameObject.SetActive(active);
    }

    public void Activate(Transform t)
    {
        SetActive(t, true);
    }

    public void Deactivate(Transform t)
    {
        SetActive(t, false);
    }

    // C#'s remainder keeps the dividend's sign, as the panels' recorded places expect.
    public void WrapPosition(Transform t)
    {
        Vector3 p = t.position;
        t.position = new Vector3(p.x % 2f, p.y % 1f, p.z);
    }
}
