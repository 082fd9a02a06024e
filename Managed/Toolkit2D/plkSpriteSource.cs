using System;
using System.Collections.Generic;
using VornaEngine;
using Object = VornaEngine.Object;

// One source sprite of a collection source: its texture, outlines, shapes, attach points and
// the settings collection tools cut it with.
[Serializable]
public class plkSpriteSource
{
    public string name = "";
    public Texture texture;
    public Object sourceObject;
    public Object normalMap;
    public plkColliderPath[] colliderPaths = new plkColliderPath[0];
    public List<plkShapeSource> shapeSources = new List<plkShapeSource>();
    public plkColliderPath[] geometryPaths = new plkColliderPath[0];
    public List<plkAttachPoint> attachPoints = new List<plkAttachPoint>();
    public bool extractRegion;
    public bool dice;
    public Vector3 scale = Vector3.One;
    public int sourceType;
    public int anchor = 4;
    public float anchorX;
    public float anchorY;
    public bool customAnchor;
    public bool customSpriteGeometry;
    public bool doubleSided;
    public int diceUnitX = 64;
    public int diceUnitY = 64;
    public int regionX;
    public int regionY;
    public int regionW;
    public int regionH;
    public bool fromSheet;
    public bool hasRegion;
    public int sheetIndex;
    public int pad;
    public int colliderType;
    public bool colliderConvex;
    public int colliderSmoothing;
    public int colliderDepth;
    public int boxX;
    public int boxY;
    public int boxW;
    public int boxH;
    public Vector2 boxMin = Vector2.Zero;
    public Vector2 boxMax = Vector2.Zero;
    public int diceFilter = 1;
    public bool diceOverlap;
    public bool flipX;
    public int materialId;

    public void CopyFrom(plkSpriteSource other)
    {
        name = other.name;
        texture = other.texture;
        sourceObject = other.sourceObject;
        normalMap = other.normalMap;
        colliderPaths = plkSourceCompare.Copy(other.colliderPaths);
        shapeSources = new List<plkShapeSource>();
        if (other.shapeSources != null)
        {
            foreach (plkShapeSource shape in other.shapeSources)
            {
                plkShapeSource made = null;
                if (shape != null)
                {
                    made = new plkShapeSource();
                    made.CopyFrom(shape);
                }
                shapeSources.Add(made);
            }
        }
        geometryPaths = plkSourceCompare.Copy(other.geometryPaths);
        attachPoints = new List<plkAttachPoint>();
        if (other.attachPoints != null)
        {
            foreach (plkAttachPoint point in other.attachPoints)
            {
                plkAttachPoint made = null;
                if (point != null)
                {
                    made = new plkAttachPoint();
                    made.CopyFrom(point);
                }
                attachPoints.Add(made);
            }
        }
        extractRegion = other.extractRegion;
        dice = other.dice;
        scale = other.scale;
        sourceType = other.sourceType;
        anchor = other.anchor;
        anchorX = other.anchorX;
        anchorY = other.anchorY;
        customAnchor = other.customAnchor;
        customSpriteGeometry = other.customSpriteGeometry;
        doubleSided = other.doubleSided;
        diceUnitX = other.diceUnitX;
        diceUnitY = other.diceUnitY;
        regionX = other.regionX;
        regionY = other.regionY;
        regionW = other.regionW;
        regionH = other.regionH;
        fromSheet = other.fromSheet;
        hasRegion = other.hasRegion;
        sheetIndex = other.sheetIndex;
        pad = other.pad;
        colliderType = other.colliderType;
        colliderConvex = other.colliderConvex;
        colliderSmoothing = other.colliderSmoothing;
        colliderDepth = other.colliderDepth;
        boxX = other.boxX;
        boxY = other.boxY;
        boxW = other.boxW;
        boxH = other.boxH;
        boxMin = other.boxMin;
        boxMax = other.boxMax;
        diceFilter = other.diceFilter;
        diceOverlap = other.diceOverlap;
        flipX = other.flipX;
        materialId = other.materialId;
    }

    public bool Equals(plkSpriteSource other)
    {
        return other != null && string.Equals(name, other.name, StringComparison.Ordinal) &&
               ReferenceEquals(texture, other.texture) && ReferenceEquals(sourceObject, other.sourceObject) &&
               ReferenceEquals(normalMap, other.normalMap) &&
               plkSourceCompare.Same(colliderPaths, other.colliderPaths) &&
               plkSourceCompare.Same(shapeSources, other.shapeSources, (a, b) => a.Equals(b)) &&
               plkSourceCompare.Same(geometryPaths, other.geometryPaths) &&
               plkSourceCompare.Same(attachPoints, other.attachPoints, (a, b) => a.Equals(b)) &&
               extractRegion == other.extractRegion && dice == other.dice && scale == other.scale &&
               sourceType == other.sourceType && anchor == other.anchor && anchorX == other.anchorX &&
               anchorY == other.anchorY && customAnchor == other.customAnchor &&
               customSpriteGeometry == other.customSpriteGeometry && doubleSided == other.doubleSided &&
               diceUnitX == other.diceUnitX && diceUnitY == other.diceUnitY && regionX == other.regionX &&
               regionY == other.regionY && regionW == other.regionW && regionH == other.regionH &&
               fromSheet == other.fromSheet && hasRegion == other.hasRegion &&
               sheetIndex == other.sheetIndex && pad == other.pad && colliderType == other.colliderType &&
               colliderConvex == other.colliderConvex && colliderSmoothing == other.colliderSmoothing &&
               colliderDepth == other.colliderDepth && boxX == other.boxX && boxY == other.boxY &&
               boxW == other.boxW && boxH == other.boxH && boxMin == other.boxMin && boxMax == other.boxMax &&
               diceFilter == other.diceFilter && diceOverlap == other.diceOverlap && flipX == other.flipX &&
               materialId == other.materialId;
    }

    public void Clear()
    {
        CopyFrom(new plkSpriteSource());
    }
}
