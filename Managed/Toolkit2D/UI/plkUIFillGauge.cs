using System;
using VornaEngine;

// Shows a value from 0 to 1 by clipping, scaling or stretching a bar, and tells once each time
// the value reaches 1.
public class plkUIFillGauge : MonoBehaviour
{
    public Transform scaledBar;
    public plkSizedSprite clippedBar;
    public plkDimensionedSprite stretchedBar;
    public GameObject messageTarget;
    public string completeMessageName = "";

    public event Action Completed;

    [NonSerialized]
    bool sizesKnown;
    [NonSerialized]
    Vector2 minSize;
    [NonSerialized]
    Vector2 maxSize;
    [NonSerialized]
    Vector2 currentSize;
    public float fillValue;
    [NonSerialized]
    bool isComplete;

    public float Value
    {
        get {
            return fillValue;
        }
        set {
            SetValue(value);
        }
    }

    void Start()
    {
        InitSizes();
        SetValue(fillValue);
    }

    void SetValue(float v)
    {
        fillValue = Mathf.Clamp(v, 0f, 1f);
        if (!Application.isPlaying)
            return;
        if (clippedBar != null)
        {
            clippedBar.clipTopRight = new Vector2(fillValue, 1f);
        }
        else if (scaledBar != null)
        {
            Vector3 scale = scaledBar.localScale;
            scaledBar.localScale = new Vector3(fillValue, scale.y, scale.z);
        }
        else if (stretchedBar != null)
        {
            InitSizes();
            currentSize = new Vector2(Mathf.Lerp(minSize.x, maxSize.x, fillValue), maxSize.y);
            stretchedBar.dimensions = currentSize;
        }

        if (!isComplete && fillValue == 1f)
        {
            isComplete = true;
            if (Completed != null)
                Completed();
            if (messageTarget != null && !string.IsNullOrEmpty(completeMessageName))
                messageTarget.SendMessage(completeMessageName, this, SendMessageOptions.RequireReceiver);
        }
        else if (isComplete && fillValue < 1f)
        {
            isComplete = false;
        }
    }

    void InitSizes()
    {
        if (sizesKnown)
            return;
        if (stretchedBar != null)
        {
            plkSpriteDefinition def = stretchedBar.GetCurrentSpriteDef();
            maxSize = stretchedBar.dimensions;
            if (def != null && def.positions.Length > 1 && def.texelSize.x != 0f)
            {
                Vector3 p = def.positions[1];
                minSize = new Vector2(
                    (stretchedBar.borderLeft + stretchedBar.borderRight) * p.x / def.texelSize.x, maxSize.y);
            }
            else
            {
                minSize = new Vector2(0f, maxSize.y);
            }
        }
        sizesKnown = true;
    }
}
