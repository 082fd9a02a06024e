using System;
using System.Collections;
using VornaEngine;

// A button that polls touches and the mouse itself: a press on its collider (with nothing in
// front) swaps the sprite, scales the object on real time, plays sounds through its audio
// source, and raises PressedDown, Held, ReleasedUp and Clicked; a release over the button
// clicks and sends the message to the target. TButton is the button class itself, so each kind
// of button has its own handler type and neither is the other.
public abstract class plkPressButton<TButton> : MonoBehaviour
    where TButton : plkPressButton<TButton>
{
    public delegate void PressHandler(TButton button);

    const float RayLength = 100000000f;

    public Camera rayCamera;
    // By default the game's own button sprites.
    public string downSpriteName = GameNames.ButtonPressedSprite;
    public string upSpriteName = GameNames.ButtonSprite;
    public string clickSpriteName = GameNames.ButtonSprite;
    public AudioClip downClip;
    public AudioClip upClip;
    public AudioClip clickClip;
    public GameObject messageTarget;
    public string message = "";
    [NonSerialized]
    protected plkBaseSprite sprite;
    public event PressHandler Clicked;
    public event PressHandler Held;
    public event PressHandler PressedDown;
    public event PressHandler ReleasedUp;
    [NonSerialized]
    int m_DownSpriteId = -1;
    [NonSerialized]
    int m_UpSpriteId = -1;
    [NonSerialized]
    int m_PressedSpriteId = -1;
    [NonSerialized]
    public bool pressActive;

    // The scale factor while pressed, the seconds of each scale animation and of the pressed
    // sprite after a click: fields of each button, stored after the fields of its own.
    protected abstract float PressScale { get; }
    protected abstract float ScaleDuration { get; }
    protected abstract float ClickHold { get; }

    void Start()
    {
        if (rayCamera == null)
        {
            for (Transform at = transform; at != null && rayCamera == null; at = at.parent)
                rayCamera = at.GetComponent<Camera>();
            if (rayCamera == null && plkCamera.current != null)
                rayCamera = plkCamera.current.GetComponent<Camera>();
            if (rayCamera == null)
                rayCamera = Camera.main;
        }
        sprite = GetComponent<plkBaseSprite>();
        if (sprite != null)
            ResolveSpriteIds();
        if (GetComponent<Collider>() == null)
        {
            BoxCollider box = gameObject.AddComponent<BoxCollider>();
            Vector3 size = box.size;
            size.z = 0.2f;
            box.size = size;
        }
        if ((downClip != null || upClip != null || clickClip != null) && GetComponent<AudioSource>() == null)
            gameObject.AddComponent<AudioSource>().playOnAwake = false;
    }

    void OnEnable()
    {
        pressActive = false;
    }

    public void ResolveSpriteIds()
    {
        m_DownSpriteId = SpriteIdOf(downSpriteName);
        m_UpSpriteId = SpriteIdOf(upSpriteName);
        m_PressedSpriteId = SpriteIdOf(clickSpriteName);
    }

    int SpriteIdOf(string spriteName)
    {
        return string.IsNullOrEmpty(spriteName) || sprite == null ? -1 : sprite.GetSpriteIdByName(spriteName);
    }

    void PlayClip(AudioClip clip)
    {
        AudioSource source = GetComponent<AudioSource>();
        if (source != null && clip != null)
            source.PlayOneShot(clip);
    }

    void ShowSprite(int id)
    {
        if (id != -1 && sprite != null)
            sprite.spriteId = id;
    }

    // Hit by a ray through the screen point, with no other collider nearer by more than 0.01.
    bool PressesAt(Vector3 screenPoint)
    {
        Collider own = GetComponent<Collider>();
        if (rayCamera == null || own == null)
            return false;
        Ray ray = rayCamera.ScreenPointToRay(screenPoint);
        RaycastHit hit;
        if (!own.Raycast(ray, out hit, RayLength))
            return false;
        return !Physics.Raycast(ray.origin, ray.direction, hit.distance - 0.01f);
    }

    bool IsOver(Vector3 screenPoint)
    {
        Collider own = GetComponent<Collider>();
        if (rayCamera == null || own == null)
            return false;
        RaycastHit hit;
        return own.Raycast(rayCamera.ScreenPointToRay(screenPoint), out hit, float.PositiveInfinity);
    }

    void Update()
    {
        if (pressActive)
            return;
        if (Input.multiTouchEnabled)
        {
            int count = Input.touchCount;
            for (int i = 0; i < count; i++)
            {
                Touch touch = Input.GetTouch(i);
                if (touch.phase == TouchPhase.Began && PressesAt(touch.position))
                {
                    StartCoroutine(TrackPress(touch.fingerId));
                    return;
                }
            }
        }
        if (Input.GetMouseButtonDown(0) && PressesAt(Input.mousePosition))
            StartCoroutine(TrackPress(-1));
    }

    // PressedDown comes after the press's scale animation, or as the press starts.
    protected abstract bool RaisesDownAtStart { get; }

    protected abstract void SendClickMessage();

    void RaisePressedDown()
    {
        if (PressedDown != null)
            PressedDown((TButton)this);
    }

    // Over the button and still held, with the cursor; false once the press is over.
    static bool Follow(int fingerId, out Vector3 cursor)
    {
        cursor = Vector3.Zero;
        if (fingerId == -1)
        {
            cursor = Input.mousePosition;
            return Input.GetMouseButton(0);
        }
        int count = Input.touchCount;
        for (int i = 0; i < count; i++)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.fingerId != fingerId)
                continue;
            if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
                return false;
            cursor = touch.position;
            return true;
        }
        return false;
    }

    IEnumerator TrackPress(int fingerId)
    {
        pressActive = true;
        bool pressed = true;
        Vector3 defaultScale = transform.localScale;
        if (RaisesDownAtStart)
            RaisePressedDown();
        if (PressScale != 1f)
            yield return StartCoroutine(AnimateScale(defaultScale, 1f, PressScale));
        PlayClip(downClip);
        ShowSprite(m_DownSpriteId);
        if (!RaisesDownAtStart)
            RaisePressedDown();
        Vector3 cursor;
        while (Follow(fingerId, out cursor))
        {
            bool hit = IsOver(cursor);
            if (pressed && !hit)
            {
                if (PressScale != 1f)
                    yield return StartCoroutine(AnimateScale(defaultScale, PressScale, 1f));
                PlayClip(upClip);
                ShowSprite(m_UpSpriteId);
                if (ReleasedUp != null)
                    ReleasedUp((TButton)this);
                pressed = false;
            }
            else if (!pressed && hit)
            {
                if (PressScale != 1f)
                    yield return StartCoroutine(AnimateScale(defaultScale, 1f, PressScale));
                PlayClip(downClip);
                ShowSprite(m_DownSpriteId);
                RaisePressedDown();
                pressed = true;
            }
            if (pressed && Held != null)
                Held((TButton)this);
            yield return null;
        }
        if (pressed)
        {
            if (PressScale != 1f)
                yield return StartCoroutine(AnimateScale(defaultScale, PressScale, 1f));
            PlayClip(clickClip);
            ShowSprite(m_PressedSpriteId);
            if (messageTarget != null)
                SendClickMessage();
            if (ReleasedUp != null)
                ReleasedUp((TButton)this);
            if (Clicked != null)
                Clicked((TButton)this);
            if (gameObject.activeInHierarchy)
                yield return StartCoroutine(WaitRealSeconds(ClickHold));
            ShowSprite(m_UpSpriteId);
        }
        pressActive = false;
    }

    IEnumerator AnimateScale(Vector3 defaultScale, float from, float to)
    {
        float start = Time.realtimeSinceStartup;
        float elapsed = 0f;
        while (elapsed < ScaleDuration)
        {
            float t = Mathf.Clamp01(elapsed / ScaleDuration);
            float factor = (float)(from + ((double)to - from) * t);
            transform.localScale = defaultScale * factor;
            yield return null;
            elapsed = Time.realtimeSinceStartup - start;
        }
        transform.localScale = defaultScale * to;
    }

    static IEnumerator WaitRealSeconds(float seconds)
    {
        float start = Time.realtimeSinceStartup;
        while (Time.realtimeSinceStartup - start < seconds)
            yield return null;
    }
}
