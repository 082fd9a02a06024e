using System.Collections.Generic;
using VornaEngine;

// Keeps one child transform per attach point name of its sprite's current definition, placed,
// scaled and turned with the sprite, so objects hung on them follow every frame.
public class plkAttachPointBinder : MonoBehaviour
{
    public plkBaseSprite sprite;
    public List<Transform> attachTransforms = new List<Transform>();
    public bool deactivateUnmatched;

    // Scratch of one update, shared by all binders; it only grows.
    static bool[] s_Used = new bool[32];

    void Awake()
    {
        if (sprite == null)
        {
            sprite = GetComponent<plkBaseSprite>();
            if (sprite != null)
                HandleSpriteChanged(sprite);
        }
    }

    void OnEnable()
    {
        if (sprite != null)
            sprite.SpriteChanged += HandleSpriteChanged;
    }

    void OnDisable()
    {
        if (sprite != null)
            sprite.SpriteChanged -= HandleSpriteChanged;
    }

    static float SignOf(float value)
    {
        return value < 0f ? -1f : 1f;
    }

    public void PlaceTransform(plkAttachPoint point, Transform target)
    {
        Vector3 s = sprite != null ? sprite.scale : Vector3.One;
        target.localPosition =
            new Vector3(point.position.x * s.x, point.position.y * s.y, point.position.z * s.z);
        target.localScale = s;
        target.localEulerAngles = new Vector3(0f, 0f, point.angle * SignOf(s.x) * SignOf(s.y));
    }

    public void HandleSpriteChanged(plkBaseSprite changed)
    {
        plkSpriteDefinition definition = changed != null ? changed.GetCurrentSpriteDef() : null;
        plkAttachPoint[] points = definition != null && definition.attachPoints != null
                                      ? definition.attachPoints
                                      : new plkAttachPoint[0];
        int needed = attachTransforms.Count + points.Length;
        if (s_Used.Length < needed)
            s_Used = new bool[System.Math.Max(needed, s_Used.Length * 2)];
        foreach (plkAttachPoint point in points)
        {
            if (point == null)
                continue;
            bool matched = false;
            for (int j = 0; j < attachTransforms.Count; j++)
            {
                Transform entry = attachTransforms[j];
                if (entry != null &&
                    string.Equals(entry.gameObject.name, point.name, System.StringComparison.Ordinal))
                {
                    s_Used[j] = true;
                    PlaceTransform(point, entry);
                    matched = true;
                }
            }
            if (!matched)
            {
                Transform made = new GameObject(point.name).transform;
                made.parent = transform;
                PlaceTransform(point, made);
                s_Used[attachTransforms.Count] = true;
                attachTransforms.Add(made);
            }
        }
        for (int j = 0; j < attachTransforms.Count; j++)
        {
            Transform entry = attachTransforms[j];
            if (deactivateUnmatched && entry != null)
            {
                GameObject holder = entry.gameObject;
                if (s_Used[j] && !holder.activeSelf)
                    holder.SetActive(true);
                else if (!s_Used[j] && holder.activeSelf)
                    holder.SetActive(false);
            }
            s_Used[j] = false;
        }
    }
}
