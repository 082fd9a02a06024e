using VornaEngine;

namespace Gestures
{
// The device's touches as fingers: finger index = the touch's finger id - fingerIdOffset.
public class TouchInputSource : FingerInputSource
{
    public int MaxTouches = 5;
    public int FingerIdOffset;
    readonly Touch m_EmptyTouch = new Touch();
    int[] m_TouchMap;
    int m_MapFrame = -1;

    public override int MaxFingers
    {
        get {
            return MaxTouches;
        }
    }

    public void Awake()
    {
        m_TouchMap = new int[MaxTouches];
        UpdateTouchMap();
    }

    public void Update()
    {
        UpdateTouchMap();
    }

    // Element i: where finger i's touch is in the engine's touch list, or -1; the later of two
    // touches of one finger wins.
    public void UpdateTouchMap()
    {
        m_MapFrame = Time.frameCount;
        for (int i = 0; i < m_TouchMap.Length; i++)
            m_TouchMap[i] = -1;
        int count = Input.touchCount;
        for (int i = 0; i < count; i++)
        {
            int finger = Input.GetTouch(i).fingerId - FingerIdOffset;
            if (finger >= 0 && finger < m_TouchMap.Length)
                m_TouchMap[finger] = i;
        }
    }

    public bool HasTouch(int fingerIndex)
    {
        return m_TouchMap[fingerIndex] != -1;
    }

    // The empty touch when the finger has none in the current list.
    public Touch GetTouch(int fingerIndex)
    {
        int mapped = FindTouch(fingerIndex);
        return mapped >= 0 ? Input.GetTouch(mapped) : m_EmptyTouch;
    }

    // Down from the frame a touch begins until, not including, the frame it ends or is cancelled.
    public override void GetInputState(int fingerIndex, out bool down, out Vector2 position)
    {
        down = false;
        position = Vector2.Zero;
        int mapped = FindTouch(fingerIndex);
        if (mapped < 0)
            return;
        Touch touch = Input.GetTouch(mapped);
        if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
            return;
        down = true;
        position = touch.position;
    }

    // The touch of this finger in the current list, or -1. The map may still describe the previous
    // frame's list when the driver asks before this source's Update; a mapped touch then counts
    // only if it is this finger's, and otherwise the current list is searched for it.
    int FindTouch(int fingerIndex)
    {
        int mapped = m_TouchMap[fingerIndex];
        int count = Input.touchCount;
        if (mapped >= 0 && mapped < count && Input.GetTouch(mapped).fingerId - FingerIdOffset == fingerIndex)
            return mapped;
        if (mapped == -1 && !IsStale())
            return -1;
        for (int i = count - 1; i >= 0; i--)
        {
            if (Input.GetTouch(i).fingerId - FingerIdOffset == fingerIndex)
                return i;
        }
        return -1;
    }

    // The map is rebuilt in Update; until then, in a frame whose touches changed, it may be stale.
    bool IsStale()
    {
        return m_MapFrame != Time.frameCount;
    }
}
}
