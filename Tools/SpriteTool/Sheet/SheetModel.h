#pragma once

// A sprite sheet as its JSON text describes it: sprites painted from shapes, the clips that
// animate them, and how the collection is packed and written. SheetText.h reads it; the
// format is in Tools/SpriteTool/SpriteTool.cpp's usage.

#include "Tools/SpriteTool/Sheet/SheetImage.h"

#include <string>
#include <vector>

enum class ShapeKind
{
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Polygon,
    Arrow,
    Bar,
    Glyph,
    Text,
};

enum class GradientKind
{
    None,
    Vertical,   // from the top of the shape's box down
    Horizontal, // from its left to its right
    Radial,     // from its centre out to its nearest side
};

struct SheetFill
{
    SheetColor from{1.0f, 1.0f, 1.0f, 1.0f};
    SheetColor to{1.0f, 1.0f, 1.0f, 1.0f};
    GradientKind gradient = GradientKind::None;
};

struct SheetShape
{
    ShapeKind kind = ShapeKind::Rect;
    // Pixels from the sprite's top left, y down: the box of rectangles, bars, arrows and glyphs.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float radius = 0.0f;             // corners, circles and rings
    float thickness = 0.0f;          // rings
    std::vector<float> points;       // polygons: x0, y0, x1, y1, ...
    std::string direction = "right"; // arrows
    float shaft = 0.4f;              // arrows: shaft thickness, a share of the box across
    float head = 0.45f;              // arrows: head length, a share of the box along
    float value = 1.0f;              // bars: the filled share
    bool hasTrack = false;           // bars: the unfilled part's colour
    SheetColor track{0.0f, 0.0f, 0.0f, 0.0f};
    std::string text; // glyphs: one character (UTF-8); texts: one line
    int size = 0;     // glyphs: pixel size
    std::string font; // glyphs: a font file, else the sheet's
    bool hasFill = true;
    SheetFill fill;
    float outlineWidth = 0.0f; // drawn inside the shape's edge
    SheetColor outline{0.0f, 0.0f, 0.0f, 1.0f};
};

// A point of a sprite in pixels from its top left, y down.
struct SheetPoint
{
    float x = 0.0f, y = 0.0f;
};

struct SheetAttachPoint
{
    std::string name;
    SheetPoint at;
    float angle = 0.0f; // degrees
};

struct SheetSprite
{
    std::string name;
    int width = 0, height = 0;
    // The pivot in pixels from the top left, y down.
    float pivotX = 0.0f, pivotY = 0.0f;
    bool touchable = false; // a box collider for the UI's ray hits
    std::vector<SheetShape> shapes;
    // Of sprites built from source records: a pixel's size in world units on each axis (0: the
    // sheet's 1 / pixelsPerUnit), the closed outlines and open edges of its 2D collider, and its
    // attach points.
    float texelX = 0.0f, texelY = 0.0f;
    std::vector<std::vector<SheetPoint>> outlines;
    std::vector<std::vector<SheetPoint>> edges;
    std::vector<SheetAttachPoint> attachPoints;
};

struct SheetClip
{
    std::string name;
    float fps = 30.0f;
    int mode = 0; // plkClipPlayMode
    int loopFrom = 0;
    std::vector<std::string> frames; // sprite names
};

struct SheetModel
{
    std::string collection; // the display and object name
    std::string file;       // the bundle file the text is for
    // The shader the material draws with: its name, and where the consuming bundle keeps it.
    std::string shaderName;
    std::string shaderFile = "Library/vorna default resources";
    int shaderPathID = 0;
    std::string font; // glyphs' default font file
    float pixelsPerUnit = 100.0f;
    bool premultiply = false;
    int padding = 2;
    int maxSize = 2048;
    std::vector<SheetSprite> sprites;
    std::vector<SheetClip> clips;
};
