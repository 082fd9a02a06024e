/*
 * Turns a painted sheet and its packed atlas into one JSON text of engine objects that refer to
 * each other by fixed pathID numbers. MakeCollectionText drives it: sprite i and region i become
 * definition i, and the finished parts are then placed in the object list. Clip frames store a
 * sprite's index, so sprites, regions and definitions must keep one order. Sprite pixels count
 * down from the top left, while the written positions count up from the pivot.
 */
#include "Tools/SpriteTool/Sheet/CollectionText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace
{
using CollectionJson = nlohmann::ordered_json;

// The float the engine stores for a value worked out in double.
double Stored(double value)
{
    // Narrowing first makes the text show what a float really holds: 0.1 goes out as
    // 0.10000000149011612, and reading that back into a float changes nothing more.
    return (double)(float)value;
}

CollectionJson Vector2(double x, double y)
{
    return CollectionJson{{"x", Stored(x)}, {"y", Stored(y)}};
}

CollectionJson Vector3(double x, double y, double z)
{
    return CollectionJson{{"x", Stored(x)}, {"y", Stored(y)}, {"z", Stored(z)}};
}

CollectionJson Reference(int pathID)
{
    return CollectionJson{{"m_FileID", 0}, {"m_PathID", pathID}};
}

CollectionJson Script(int pathID, const char* className)
{
    return CollectionJson{{"pathID", pathID},
                          {"class", "MonoScript"},
                          {"fields",
                           {{"m_Name", className},
                            {"m_ClassName", className},
                            {"m_AssemblyName", "Assembly-CSharp-firstpass.dll"}}}};
}

// Paths of sprite pixels (from its top left, y down) in the sprite's local units.
CollectionJson LocalPaths(const std::vector<std::vector<SheetPoint>>& paths, double ax, double ay, double sx,
                          double sy)
{
    CollectionJson out = CollectionJson::array();
    for (const std::vector<SheetPoint>& path : paths)
    {
        // The pivot moves to the origin and y turns over: with the pivot at (8, 8) and 0.01 units
        // a pixel, the corner (0, 0) becomes (-0.08, 0.08).
        CollectionJson points = CollectionJson::array();
        for (const SheetPoint& p : path)
            points.push_back(Vector2((p.x - ax) * sx, (ay - p.y) * sy));
        out.push_back({{"points", points}});
    }
    return out;
}

// Quad, bounds, collider paths and attach points all use the same pivot, sx and sy, which keeps
// them lined up; a change to one conversion has to reach the others.
CollectionJson Definition(const SheetSprite& sprite, const AtlasRegion& region, int atlasWidth,
                          int atlasHeight, double s)
{
    const double W = atlasWidth, H = atlasHeight;
    const double x = region.x, y = region.y, w = region.width, h = region.height;
    const double ax = sprite.pivotX, ay = sprite.pivotY;
    // Each axis by itself takes the sprite's own texel size when that is above zero, else the
    // sheet's s.
    const double sx = sprite.texelX > 0.0f ? sprite.texelX : s, sy = sprite.texelY > 0.0f ? sprite.texelY : s;
    const double uLeft = (x + 0.001) / W, uRight = (x + w - 0.001) / W;
    // Rows count down from the atlas top but v counts up, hence the 1.0 minus: y 0 and height 64
    // of 256 give a vBottom just under 0.75 and a vTop just over 1.
    const double vBottom = 1.0 - (y + h + 0.001) / H, vTop = 1.0 - (y - 0.001) / H;
    const double ox = (0.0 - ax) * sx, oy = (ay - 0.0) * sy;
    // A 64 by 32 region with its pivot at (32, 16) and 0.01 units a pixel has edges at -0.32,
    // 0.32, 0.16 and -0.16, so its centre is 0 and its size 0.64 by 0.32.
    const double left = -ax * sx, right = (w - ax) * sx, top = ay * sy, bottom = (ay - h) * sy;
    const CollectionJson centre = Vector3((left + right) / 2.0, (top + bottom) / 2.0, 0.0);
    const CollectionJson size = Vector3(right - left, top - bottom, 0.0);
    CollectionJson attachPoints = CollectionJson::array();
    for (const SheetAttachPoint& point : sprite.attachPoints)
        attachPoints.push_back({{"name", point.name},
                                {"position", Vector3((point.at.x - ax) * sx, (ay - point.at.y) * sy, 0.0)},
                                {"angle", Stored(point.angle)}});
    // Positions and uvs share one corner order, lower left, lower right, upper left, upper right,
    // and the indices count on it. Both bounds are equal because the whole region counts as the
    // sprite. physicsKind and colliderShape are only defaults here.
    CollectionJson definition = {
        {"name", sprite.name},
        {"trimmedBounds", CollectionJson::array({centre, size})},
        {"fullBounds", CollectionJson::array({centre, size})},
        {"positions",
         CollectionJson::array({Vector3(ox, oy - h * sy, 0.0), Vector3(ox + w * sx, oy - h * sy, 0.0),
                                Vector3(ox, oy, 0.0), Vector3(ox + w * sx, oy, 0.0)})},
        {"normals", CollectionJson::array()},
        {"tangents", CollectionJson::array()},
        {"uvs", CollectionJson::array({Vector2(uLeft, vBottom), Vector2(uRight, vBottom),
                                       Vector2(uLeft, vTop), Vector2(uRight, vTop)})},
        {"indices", CollectionJson::array({0, 3, 1, 2, 3, 0})},
        {"material", Reference(3)},
        {"shapes", CollectionJson::array()},
        {"colliderTriangles", CollectionJson::array()},
        {"colliderTrianglesMirrored", CollectionJson::array()},
        {"outlines2D", LocalPaths(sprite.outlines, ax, ay, sx, sy)},
        {"edgePaths2D", LocalPaths(sprite.edges, ax, ay, sx, sy)},
        {"attachPoints", attachPoints},
        {"texelSize", Vector2(sx, sy)},
        {"materialIndex", 0},
        {"atlasTurn", 0},
        {"customGeometry", 0},
        {"physicsKind", 0},
        {"colliderShape", 0},
        {"convexCollider", 0},
        {"smoothSphereCollisions", 0},
    };
    // Touchable art gets the box the UI's rays hit, a little deep so a ray along z finds it.
    if (!sprite.outlines.empty() || !sprite.edges.empty())
    {
        // Polygons and edges of 2D physics.
        definition["physicsKind"] = 1;
        // The shape itself is in outlines2D and edgePaths2D, so colliderPoints stays empty. As
        // this branch is tested first, a touchable sprite with paths gets no box.
        definition["colliderShape"] = 3;
        definition["colliderPoints"] = CollectionJson::array();
    }
    else if (sprite.touchable)
    {
        // The box is a centre and half extents: a sprite of 0.64 by 0.32 stores (0.32, 0.16, 0.1).
        definition["colliderShape"] = 2;
        definition["colliderPoints"] =
            CollectionJson::array({centre, Vector3((right - left) / 2.0, (top - bottom) / 2.0, 0.1)});
    }
    else
    {
        definition["colliderShape"] = 0;
        definition["colliderPoints"] = CollectionJson::array();
    }
    return definition;
}

CollectionJson AtlasPixels(const SheetImage& atlas)
{
    // One flat list, row by row from y 0: a 2 by 2 atlas goes (0,0), (1,0), (0,1), (1,1).
    CollectionJson pixels = CollectionJson::array();
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
        {
            const std::array<unsigned char, 4> p = atlas.Bytes(x, y);
            pixels.push_back(CollectionJson::array({p[0], p[1], p[2], p[3]}));
        }
    return pixels;
}

CollectionJson ClipLibrary(const SheetModel& sheet)
{
    // Clips name their frames, but the text stores numbers. An index in sheet.sprites is also the
    // index in definitions, since both are walked in the same order. Of two sprites with one name,
    // the later index wins.
    std::map<std::string, int> ids;
    for (size_t i = 0; i < sheet.sprites.size(); ++i)
        ids[sheet.sprites[i].name] = (int)i;
    CollectionJson clips = CollectionJson::array();
    for (const SheetClip& clip : sheet.clips)
    {
        CollectionJson frames = CollectionJson::array();
        for (const std::string& frame : clip.frames)
            frames.push_back({{"collection", Reference(kCollectionTextCollectionPathID)},
                              {"eventText", ""},
                              {"spriteId", ids[frame]},
                              {"raisesEvent", 0},
                              {"eventInteger", 0},
                              {"eventNumber", 0.0}});
        clips.push_back({{"name", clip.name},
                         {"frames", frames},
                         {"fps", Stored(clip.fps)},
                         {"loopFrom", clip.loopFrom},
                         {"playMode", clip.mode}});
    }
    return clips;
}
} // namespace

// regions needs an entry for each sprite, in the same order, and pixelsPerUnit must be above zero
// because it divides: 100 gives a default pixel of 0.01 units.
std::string MakeCollectionText(const SheetModel& sheet, const SheetImage& atlas,
                               const std::vector<AtlasRegion>& regions)
{
    const double s = 1.0 / sheet.pixelsPerUnit;
    CollectionJson definitions = CollectionJson::array();
    for (size_t i = 0; i < sheet.sprites.size(); ++i)
        definitions.push_back(Definition(sheet.sprites[i], regions[i], atlas.width, atlas.height, s));

    // A stamp that changes whenever the atlas does.
    uint32_t stamp = 2166136261u;
    // An FNV-1a hash, fed a channel at a time on the scale 0 to 255: 1.0 enters as 255, 0.5 as
    // 128. It relies on unsigned arithmetic wrapping at 32 bits.
    for (const SheetColor& p : atlas.pixels)
        for (float c : p)
            stamp = (stamp ^ (uint32_t)std::lround(c * 255.0f)) * 16777619u;

    CollectionJson components =
        CollectionJson::array({{{"first", 4}, {"second", Reference(5)}},
                               {{"first", 114}, {"second", Reference(kCollectionTextCollectionPathID)}}});
    // This test must match the one that writes the library object below, or the game object would
    // point at a component that is not in the file.
    if (!sheet.clips.empty())
        components.push_back({{"first", 114}, {"second", Reference(kCollectionTextLibraryPathID)}});

    CollectionJson objects = CollectionJson::array();
    objects.push_back({{"pathID", 2},
                       {"class", "Texture2D"},
                       {"fields",
                        {{"m_Name", sheet.collection + " Atlas"},
                         {"m_TextureSettings",
                          {{"m_FilterMode", 1}, {"m_Aniso", 1}, {"m_MipBias", 0.0}, {"m_WrapMode", 1}}}}},
                       {"image",
                        {{"width", atlas.width},
                         {"height", atlas.height},
                         {"mipMap", false},
                         {"pixels", AtlasPixels(atlas)}}}});
    // The shader is the one reference that leaves this file: m_FileID 1 means the first entry of
    // externals, filled with sheet.shaderFile at the end, so that entry has to stay first.
    objects.push_back({{"pathID", 3},
                       {"class", "Material"},
                       {"fields",
                        {{"m_Name", sheet.collection + " Material"},
                         {"m_Shader", {{"m_FileID", 1}, {"m_PathID", sheet.shaderPathID}}},
                         {"m_SavedProperties",
                          {{"m_TexEnvs", CollectionJson::array({{{"first", {{"name", "_MainTex"}}},
                                                                 {"second",
                                                                  {{"m_Texture", Reference(2)},
                                                                   {"m_Scale", Vector2(1, 1)},
                                                                   {"m_Offset", Vector2(0, 0)}}}}})},
                           {"m_Floats", CollectionJson::array()},
                           {"m_Colors", CollectionJson::array()}}}}}});
    objects.push_back(
        {{"pathID", 4},
         {"class", "GameObject"},
         {"fields", {{"m_Component", components}, {"m_Name", sheet.collection}, {"m_IsActive", true}}}});
    objects.push_back({{"pathID", 5}, {"class", "Transform"}, {"fields", {{"m_GameObject", Reference(4)}}}});
    // The single material and texture are what materialIndex 0 in the definitions picks. For 100
    // pixels per unit halfDesignHeight is 50, which times the inverseOrthoSize of 2 gives 100
    // again. The mask clears the stamp's top bit, so it never turns negative as an int.
    objects.push_back({{"pathID", kCollectionTextCollectionPathID},
                       {"class", "MonoBehaviour"},
                       {"fields",
                        {{"m_GameObject", Reference(4)},
                         {"m_Enabled", 1},
                         {"m_Script", Reference(7)},
                         {"m_Name", ""},
                         {"definitions", definitions},
                         {"materials", CollectionJson::array({Reference(3)})},
                         {"textures", CollectionJson::array({Reference(2)})},
                         {"displayName", sheet.collection},
                         {"version", 3},
                         {"materialIndicesResolved", 1},
                         {"usesMaterialCopies", 0},
                         {"premultiplyColors", sheet.premultiply ? 1 : 0},
                         {"inverseOrthoSize", 2.0},
                         {"halfDesignHeight", Stored(sheet.pixelsPerUnit / 2.0)},
                         {"buildStamp", (int)(stamp & 0x7FFFFFFF)},
                         {"hasVariants", 0},
                         {"builtAtRunTime", 0}}}});
    objects.push_back(Script(7, "plkSpriteCollectionData"));
    if (!sheet.clips.empty())
    {
        objects.push_back({{"pathID", kCollectionTextLibraryPathID},
                           {"class", "MonoBehaviour"},
                           {"fields",
                            {{"m_GameObject", Reference(4)},
                             {"m_Enabled", 1},
                             {"m_Script", Reference(9)},
                             {"m_Name", ""},
                             {"clips", ClipLibrary(sheet)}}}});
        objects.push_back(Script(9, "plkAnimationClipLibrary"));
    }
    // The JSON library reads a braced list of pairs that start with a string as an object, so
    // files becomes an object keyed by file name; real lists say array outright to avoid that.
    CollectionJson bundle = {
        {"files",
         {{sheet.file, {{"externals", CollectionJson::array({sheet.shaderFile})}, {"objects", objects}}}}}};
    // Compact: the atlas alone is a pixel list of every texel.
    return bundle.dump() + "\n";
}
