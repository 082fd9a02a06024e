using VornaEngine;

// An on-screen analogue stick on a GUI texture. Each frame it latches one finger that lands on
// its face (knob mode) or in its screen rectangle (area mode), turns the finger's travel into a
// value in -1..1 per axis with a dead zone, counts quick successive taps, and makes sure one
// finger drives one stick only. Main thread only; the pad list is shared by every pad.
public class StickPad : MonoBehaviour
{
    const float kHeldAlpha = 0.15f;
    const float kReleasedAlpha = 0.025f;

    static StickPad[] allPads;
    static bool padsListed;
    static float tapWindowLength = 0.3f;

    public GUITexture face;
    public StickPadLimits knobLimits;
    public bool areaMode;
    public Rect area;
    public Vector2 deadZone;
    public bool rescaleOutsideDeadZone;
    public Vector2 value;
    public int taps;
    public int heldTouchId;
    public float tapWindowLeft;
    public Vector2 downPosition;
    public float downTime;
    public Rect restRect;
    public Vector2 halfSize;
    public Vector2 restCentre;

    public StickPad()
    {
        knobLimits = new StickPadLimits();
        heldTouchId = -1;
    }

    public virtual void Start()
    {
        face = (GUITexture)GetComponent(typeof(GUITexture));
        restRect = face.pixelInset;
        Transform t = transform;
        Vector3 p = t.position;
        restRect.x += p.x * Screen.width;
        restRect.y += p.y * Screen.height;
        // From now on the face is placed by its pixel inset alone.
        t.position = new Vector3(0f, p.y, p.z);
        t.position = new Vector3(0f, 0f, p.z);
        if (areaMode)
        {
            if (face.texture != null)
                area = restRect;
        }
        else
        {
            halfSize = new Vector2(restRect.width * 0.5f, restRect.height * 0.5f);
            restCentre = new Vector2(restRect.x + halfSize.x, restRect.y + halfSize.y);
            knobLimits.min = new Vector2(restRect.x - halfSize.x, restRect.y - halfSize.y);
            knobLimits.max = new Vector2(restRect.x + halfSize.x, restRect.y + halfSize.y);
        }
    }

    public virtual void Hide()
    {
        gameObject.SetActive(false);
        padsListed = false;
    }

    public virtual void Release()
    {
        face.pixelInset = restRect;
        heldTouchId = -1;
        value = Vector2.Zero;
        downPosition = Vector2.Zero;
        if (areaMode)
            SetFaceAlpha(kReleasedAlpha);
    }

    public virtual bool IsHeld()
    {
        return heldTouchId != -1;
    }

    public virtual void ReleaseIfHeldBy(int fingerId)
    {
        if (heldTouchId == fingerId)
            Release();
    }

    public virtual void Update()
    {
        if (!padsListed)
        {
            Object[] found = FindObjectsOfType(typeof(StickPad));
            allPads = new StickPad[found.Length];
            for (int i = 0; i < found.Length; ++i)
                allPads[i] = (StickPad)found[i];
            padsListed = true;
        }

        if (tapWindowLeft > 0f)
            tapWindowLeft -= Time.deltaTime;
        else
            taps = 0;

        int count = Input.touchCount;
        if (count == 0)
            Release();
        for (int i = 0; i < count; ++i)
            TrackTouch(Input.GetTouch(i));

        if (!areaMode)
        {
            Rect inset = face.pixelInset;
            // A knob without size has no travel: its value stays 0.
            value.x = halfSize.x != 0f ? (inset.x + halfSize.x - restCentre.x) / halfSize.x : 0f;
            value.y = halfSize.y != 0f ? (inset.y + halfSize.y - restCentre.y) / halfSize.y : 0f;
        }
        value.x = ApplyDeadZone(value.x, deadZone.x);
        value.y = ApplyDeadZone(value.y, deadZone.y);
    }

    void TrackTouch(Touch touch)
    {
        int finger = touch.fingerId;
        Vector2 position = touch.position;
        Vector2 relative = position - halfSize;
        bool onPad =
            areaMode ? area.Contains(position) : face.HitTest(new Vector3(position.x, position.y, 0f));

        if (onPad && (heldTouchId == -1 || heldTouchId != finger))
        {
            if (areaMode)
            {
                SetFaceAlpha(kHeldAlpha);
                downPosition = position;
                downTime = Time.time;
            }
            heldTouchId = finger;
            if (tapWindowLeft > 0f)
                taps += 1;
            else
            {
                taps = 1;
                tapWindowLeft = tapWindowLength;
            }
            StickPad[] pads = allPads;
            for (int p = 0; p < pads.Length; ++p)
                if (pads[p] != null && pads[p] != this)
                    pads[p].ReleaseIfHeldBy(finger);
        }

        if (heldTouchId != finger)
            return;
        if (touch.tapCount > taps)
            taps = touch.tapCount;
        if (areaMode)
        {
            value.x = Mathf.Clamp((position.x - downPosition.x) / (area.width / 2f), -1f, 1f);
            value.y = Mathf.Clamp((position.y - downPosition.y) / (area.height / 2f), -1f, 1f);
        }
        else
        {
            Rect inset = face.pixelInset;
            inset.x = Mathf.Clamp(relative.x, knobLimits.min.x, knobLimits.max.x);
            face.pixelInset = inset;
            inset = face.pixelInset;
            inset.y = Mathf.Clamp(relative.y, knobLimits.min.y, knobLimits.max.y);
            face.pixelInset = inset;
        }
        if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
            Release();
    }

    float ApplyDeadZone(float v, float zone)
    {
        float magnitude = Mathf.Abs(v);
        if (magnitude < zone)
            return 0f;
        if (rescaleOutsideDeadZone)
            return Mathf.Sign(v) * (magnitude - zone) / (1f - zone);
        return v;
    }

    void SetFaceAlpha(float alpha)
    {
        Color c = face.color;
        c.a = alpha;
        face.color = c;
    }
}
