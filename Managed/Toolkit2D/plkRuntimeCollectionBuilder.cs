using System;
using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

// Builds sprite collections while the game runs, straight from a texture: from regions, from
// sheet text, or one sprite for a region. Rectangles are in texture pixels with y down from the
// top edge; anchors are points of a sprite's full rectangle from its top-left corner.
public static class plkRuntimeCollectionBuilder
{
    const string DefaultSpriteName = "Sprite";
    const string CollectionObjectName = "Runtime Sprite Collection";

    public static plkSpriteCollectionData BuildFromTexture(Texture texture, plkSpriteSizeSettings size,
                                                           Rect region, Vector2 anchor)
    {
        return BuildFromTexture(texture, size, new[] { DefaultSpriteName }, new[] { region },
                                new[] { anchor });
    }

    public static plkSpriteCollectionData BuildFromTexture(Texture texture, plkSpriteSizeSettings size,
                                                           string[] names, Rect[] regions, Vector2[] anchors)
    {
        if (texture == null)
        {
            Debug.LogError("A run-time sprite collection needs a texture");
            return null;
        }
        return BuildFromTexture(texture, size, new Vector2(texture.width, texture.height), names, regions,
                                null, anchors, null);
    }

    public static plkSpriteCollectionData BuildFromTexture(Texture texture, plkSpriteSizeSettings size,
                                                           Vector2 textureSize, string[] names,
                                                           Rect[] regions, Rect[] trims, Vector2[] anchors,
                                                           bool[] turned)
    {
        return BuildCollection(null, texture, size, textureSize, names, regions, trims, anchors, turned);
    }

    public static plkSpriteCollectionData BuildCollection(GameObject holder, Texture texture,
                                                          plkSpriteSizeSettings size, Vector2 textureSize,
                                                          string[] names, Rect[] regions, Rect[] trims,
                                                          Vector2[] anchors, bool[] turned)
    {
        if (texture == null || size == null || names == null || regions == null || anchors == null)
        {
            Debug.LogError(
                "A run-time sprite collection needs a texture, size settings, names, regions and anchors");
            return null;
        }
        int count = names.Length;
        if (regions.Length != count || anchors.Length != count || (trims != null && trims.Length != count) ||
            (turned != null && turned.Length != count))
        {
            Debug.LogError(
                "A run-time sprite collection needs one region, anchor, trim and turn flag per name (" +
                count + " names)");
            return null;
        }
        Shader shader = Shader.Find(GameNames.SpriteShader);
        if (shader == null)
        {
            Debug.LogError("A run-time sprite collection needs the shader '" + GameNames.SpriteShader +
                           "', which is not loaded");
            return null;
        }
        if (holder == null)
            holder = new GameObject(CollectionObjectName);
        plkSpriteCollectionData collection = holder.AddComponent<plkSpriteCollectionData>();
        collection.builtAtRunTime = true;
        collection.version = 3;
        collection.inverseOrthoSize = (float)(1.0 / size.EffectiveOrthoSize);
        collection.halfDesignHeight = (float)(size.EffectiveHeight * 0.5);
        collection.premultiplyColors = false;
        Material material = new Material(shader);
        material.mainTexture = texture;
        collection.material = material;
        collection.materials = new[] { material };
        collection.textures = new[] { texture };
        collection.buildStamp = VornaEngine.Random.Range(0, int.MaxValue);
        double scale = 2.0 * size.EffectiveOrthoSize / size.EffectiveHeight;
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[count];
        for (int i = 0; i < count; i++)
        {
            bool isTurned = turned != null && turned[i];
            Rect region = regions[i];
            Rect trim = trims != null ? trims[i]
                        : isTurned    ? new Rect(0f, 0f, region.height, region.width)
                                      : new Rect(0f, 0f, region.width, region.height);
            definitions[i] = MakeDefinition(names[i], (int)textureSize.x, (int)textureSize.y, (float)scale,
                                            region, trim, anchors[i], isTurned);
            definitions[i].material = material;
        }
        collection.definitions = definitions;
        return collection;
    }

    public static plkSpriteDefinition MakeDefinition(string name, int textureWidth, int textureHeight,
                                                     float scale, Rect region, Rect trim, Vector2 anchor,
                                                     bool turned)
    {
        plkSpriteDefinition definition = new plkSpriteDefinition();
        definition.atlasTurn = turned ? plkAtlasTurn.TurnedB : plkAtlasTurn.Upright;
        definition.name = name ?? "";
        definition.colliderShape = plkColliderShape.KeepExisting;
        double W = textureWidth, H = textureHeight, s = scale;
        double x = region.x, y = region.y, w = region.width, h = region.height;
        double uLeft = (x + 0.001) / W, uRight = (x + w - 0.001) / W;
        double vBottom = 1 - (y + h + 0.001) / H, vTop = 1 - (y - 0.001) / H;
        double ax = anchor.x, ay = anchor.y;
        double ox = (trim.x - ax) * s;
        double oy = turned ? (ay - trim.y - w) * s : (ay - trim.y) * s;
        if (turned)
        {
            definition.positions = new[] {
                V3(ox, oy),
                V3(ox + h * s, oy),
                V3(ox, oy + w * s),
                V3(ox + h * s, oy + w * s),
            };
            definition.uvs =
                new[] { V2(uLeft, vTop), V2(uLeft, vBottom), V2(uRight, vTop), V2(uRight, vBottom) };
        }
        else
        {
            definition.positions = new[] {
                V3(ox, oy - h * s),
                V3(ox + w * s, oy - h * s),
                V3(ox, oy),
                V3(ox + w * s, oy),
            };
            definition.uvs =
                new[] { V2(uLeft, vBottom), V2(uRight, vBottom), V2(uLeft, vTop), V2(uRight, vTop) };
        }
        definition.normals = new Vector3[0];
        definition.tangents = new Vector4[0];
        definition.indices = new[] { 0, 3, 1, 2, 3, 0 };
        double left = -ax * s, right = (trim.width - ax) * s, top = ay * s, bottom = (ay - trim.height) * s;
        Vector3 centre = V3((left + right) / 2, (top + bottom) / 2);
        Vector3 size = V3(right - left, top - bottom);
        definition.trimmedBounds = new[] { centre, size };
        definition.fullBounds = new[] { centre, size };
        definition.texelSize = new Vector2(scale, scale);
        return definition;
    }

    static Vector3 V3(double x, double y)
    {
        return new Vector3((float)x, (float)y, 0f);
    }

    static Vector2 V2(double x, double y)
    {
        return new Vector2((float)x, (float)y);
    }

    // A header (w, h, ~) and sprites (n name, s x y w h, o trim, r 1 turned, ~ end); lines may
    // end in \r. A malformed number or short rectangle line builds nothing.
    public static plkSpriteCollectionData BuildFromSheetText(plkSpriteSizeSettings size, string sheet,
                                                             Texture texture)
    {
        if (sheet == null || texture == null)
        {
            Debug.LogError("A sprite sheet needs its text and its texture");
            return null;
        }
        List<string> names = new List<string>();
        List<Rect> regions = new List<Rect>();
        List<Rect> trims = new List<Rect>();
        List<Vector2> anchors = new List<Vector2>();
        List<bool> turnedFlags = new List<bool>();
        int width = 0, height = 0;
        bool inHeader = true;
        string name = "";
        Rect region = new Rect();
        bool haveTrim = false, turned = false;
        Rect trim = new Rect();
        string[] lines = sheet.Split('\n');
        for (int number = 0; number < lines.Length; number++)
        {
            string line = lines[number].TrimEnd('\r');
            if (line.Length == 0)
                continue;
            char kind = line[0];
            string value = line.Length > 2 ? line.Substring(2) : "";
            string
                where = "Sprite sheet line " + (number + 1) + " '" + line + "': ";
            if (inHeader)
            {
                if (kind == 'w' || kind == 'h')
                {
                    int parsed;
                    if (!ParseInt(value, out parsed))
                    {
                        Debug.LogError(where + "the texture size is not a whole number");
                        return null;
                    }
                    if (kind == 'w')
                        width = parsed;
                    else
                        height = parsed;
                }
                else if (kind == '~')
                {
                    inHeader = false;
                }
                continue;
            }
            switch (kind)
            {
            case 'n':
                name = value;
                break;
            case 's':
            case 'o':
            {
                Rect parsed;
                if (!ParseRect(line, out parsed))
                {
                    Debug.LogError(where + "a rectangle is four whole numbers x y width height");
                    return null;
                }
                if (kind == 's')
                {
                    region = parsed;
                }
                else
                {
                    trim = parsed;
                    haveTrim = true;
                }
                break;
            }
            case 'r':
            {
                int parsed;
                if (!ParseInt(value, out parsed))
                {
                    Debug.LogError(where + "the turn flag is not a whole number");
                    return null;
                }
                turned = parsed == 1;
                break;
            }
            case '~':
            {
                Rect full = haveTrim ? trim
                            : turned ? new Rect(0f, 0f, region.height, region.width)
                                     : new Rect(0f, 0f, region.width, region.height);
                names.Add(name);
                regions.Add(region);
                trims.Add(full);
                turnedFlags.Add(turned);
                anchors.Add(new Vector2((float)Math.Truncate(full.width / 2.0),
                                        (float)Math.Truncate(full.height / 2.0)));
                name = "";
                haveTrim = false;
                turned = false;
                break;
            }
            }
        }
        if (width <= 0 || height <= 0)
        {
            Debug.LogError("Sprite sheet: its header gives no texture size; the texture's own " +
                           texture.width + " x " + texture.height + " is used");
            width = texture.width;
            height = texture.height;
        }
        else if (width != texture.width || height != texture.height)
        {
            Debug.LogError("Sprite sheet: its header says " + width + " x " + height + " but the texture '" +
                           texture.name + "' is " + texture.width + " x " + texture.height);
        }
        return BuildFromTexture(texture, size, new Vector2(width, height), names.ToArray(), regions.ToArray(),
                                trims.ToArray(), anchors.ToArray(), turnedFlags.ToArray());
    }

    static bool ParseInt(string text, out int value)
    {
        return int.TryParse(text.Trim(), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture,
                            out value);
    }

    static readonly char[] s_WhiteSpace = { ' ', '\t', '\v', '\f' };

    static bool ParseRect(string line, out Rect rect)
    {
        rect = new Rect();
        string[] items = line.Split(s_WhiteSpace);
        if (items.Length < 5)
            return false;
        int x, y, w, h;
        if (!ParseInt(items[1], out x) || !ParseInt(items[2], out y) || !ParseInt(items[3], out w) ||
            !ParseInt(items[4], out h))
            return false;
        rect = new Rect(x, y, w, h);
        return true;
    }
}
