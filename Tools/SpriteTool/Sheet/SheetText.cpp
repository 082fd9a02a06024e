/*
 * Reads a sheet's JSON into a SheetModel and checks values as it goes, so that painting and
 * packing can rely on their ranges. The readers go from small to large: numbers, texts and
 * colours, then fills and boxes, then shapes, sprites and clips. Each takes a phrase naming its
 * place in the sheet, which begins the error message. A failed check throws, and ReadSheetText
 * turns that into its false result and error text. The order in ReadSheetText matters: shapes fall
 * back to the sheet's font, and clips may name only sprites already read.
 */
#include "Tools/SpriteTool/Sheet/SheetText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>

namespace
{
using SheetJson = nlohmann::json;

// The messages in Shape and Sprite spell this limit out as 4096, so they have to change with it.
constexpr int kMaxSpriteSide = 4096;
constexpr int kMaxAtlasSide = 8192;

// Thrown by Fail and caught only in ReadSheetText; it must not leave this file, as callers expect
// a bool and a reason.
struct SheetError
{
    std::string message;
};

// Being noreturn, it lets the readers go on after a check as if the condition held, with no return
// value for the failing path.
[[noreturn]] void Fail(const std::string& message)
{
    throw SheetError{message};
}

float Number(const SheetJson& value, const std::string& what)
{
    if (!value.is_number())
        Fail(what + " must be a number");
    // Far past any sprite's pixels, and small enough for every conversion to whole pixels.
    constexpr double kLimit = 1e6;
    const double number = value.get<double>();
    // Written as a negated comparison so that NaN fails too, and made on the double, before the
    // value is narrowed to float.
    if (!(std::fabs(number) <= kLimit))
        Fail(what + " must be finite and between -1000000 and 1000000");
    return static_cast<float>(number);
}

float NumberOr(const SheetJson& object, const char* key, float fallback, const std::string& what)
{
    // The key is looked for first because the const operator[] of the JSON library must not be
    // given a missing key. The same rule is behind the other contains checks here.
    return object.contains(key) ? Number(object[key], what + " \"" + key + "\"") : fallback;
}

// A whole number from min to max, checked before it is converted: a value past an int's range
// has no int to become.
int Whole(const SheetJson& value, int min, int max, const std::string& what)
{
    if (!value.is_number())
        Fail(what + " must be a number");
    const double number = value.get<double>();
    // 3 and 3.0 pass, 3.5 does not. The range comes first, so the cast below cannot overflow.
    if (!(number >= min && number <= max) || number != std::floor(number))
        Fail(what + " must be a whole number of " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(number);
}

// Only a value from the sheet is checked against min and max; the fallback is returned as it is.
int WholeOr(const SheetJson& object, const char* key, int fallback, int min, int max, const std::string& what)
{
    return object.contains(key) ? Whole(object[key], min, max, what + " \"" + key + "\"") : fallback;
}

std::string Text(const SheetJson& value, const std::string& what)
{
    if (!value.is_string())
        Fail(what + " must be a text");
    return value.get<std::string>();
}

SheetColor Color(const SheetJson& value, const std::string& what)
{
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Fail(what + " must be [r, g, b] or [r, g, b, a] of 0-255");
    // Three channels leave the alpha at 1, so [r, g, b] is opaque.
    SheetColor color{0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t c = 0; c < value.size(); ++c)
    {
        const float channel = Number(value[c], what);
        if (channel < 0.0f || channel > 255.0f)
            Fail(what + " has a channel outside 0-255");
        // From bytes to the 0..1 of SheetColor: 255 becomes 1 and 51 becomes 0.2.
        color[c] = channel / 255.0f;
    }
    return color;
}

SheetFill Fill(const SheetJson& value, const std::string& what)
{
    SheetFill fill;
    // A plain colour is an array and a gradient an object, so the JSON type tells them apart. The
    // gradient kind stays None here, and FillColor then uses from alone.
    if (value.is_array())
    {
        fill.from = fill.to = Color(value, what);
        return fill;
    }
    if (!value.is_object() || !value.contains("from") || !value.contains("to"))
        Fail(what + " must be a colour or {\"from\", \"to\", \"direction\"}");
    fill.from = Color(value["from"], what + " \"from\"");
    fill.to = Color(value["to"], what + " \"to\"");
    const std::string direction = value.contains("direction") ? Text(value["direction"], what) : "vertical";
    if (direction == "vertical")
        fill.gradient = GradientKind::Vertical;
    else if (direction == "horizontal")
        fill.gradient = GradientKind::Horizontal;
    else if (direction == "radial")
        fill.gradient = GradientKind::Radial;
    else
        Fail(what + ": no gradient direction \"" + direction + "\"");
    return fill;
}

// Fills in the position and size only. They may be fractions, and the box may reach past the
// sprite's sides, but it must have an area.
void Box(const SheetJson& shape, SheetShape& made, const std::string& what)
{
    if (!shape.contains("rect") || !shape["rect"].is_array() || shape["rect"].size() != 4)
        Fail(what + " needs \"rect\": [x, y, width, height]");
    made.x = Number(shape["rect"][0], what);
    made.y = Number(shape["rect"][1], what);
    made.width = Number(shape["rect"][2], what);
    made.height = Number(shape["rect"][3], what);
    if (made.width <= 0.0f || made.height <= 0.0f)
        Fail(what + " has an empty \"rect\"");
}

SheetShape Shape(const SheetJson& shape, const SheetModel& sheet, const std::string& what)
{
    if (!shape.is_object() || !shape.contains("shape"))
        Fail(what + " needs a \"shape\"");
    const std::string kind = Text(shape["shape"], what);
    SheetShape made;
    // These kinds are placed by a box, which must be read before the branches below: the radius
    // limit and a glyph's default size are taken from it.
    if (kind == "rect" || kind == "roundedRect" || kind == "bar" || kind == "arrow" || kind == "glyph" ||
        kind == "text")
        Box(shape, made, what);
    if (kind == "rect")
        made.kind = ShapeKind::Rect;
    else if (kind == "roundedRect" || kind == "bar")
    {
        made.kind = kind == "bar" ? ShapeKind::Bar : ShapeKind::RoundedRect;
        // The radius is cut to half the shorter side, beyond which the corners would overlap: a
        // box of 40 x 10 with radius 20 gets 5. A negative radius passes through the minimum
        // unchanged and is refused next.
        made.radius =
            std::min(NumberOr(shape, "radius", 0.0f, what), std::min(made.width, made.height) / 2.0f);
        if (made.radius < 0.0f)
            Fail(what + " has a negative radius");
        // Value and track are read for a rounded rectangle as well, but only a bar is painted with
        // them.
        made.value = NumberOr(shape, "value", 1.0f, what);
        if (made.value < 0.0f || made.value > 1.0f)
            Fail(what + ": a bar's \"value\" lies in 0..1");
        if (shape.contains("track"))
        {
            made.hasTrack = true;
            made.track = Color(shape["track"], what + " \"track\"");
        }
    }
    else if (kind == "circle" || kind == "ring")
    {
        made.kind = kind == "ring" ? ShapeKind::Ring : ShapeKind::Circle;
        if (!shape.contains("center") || !shape["center"].is_array() || shape["center"].size() != 2)
            Fail(what + " needs \"center\": [x, y]");
        made.x = Number(shape["center"][0], what);
        made.y = Number(shape["center"][1], what);
        made.radius = NumberOr(shape, "radius", 0.0f, what);
        made.thickness = NumberOr(shape, "thickness", 0.0f, what);
        // A missing radius reads as 0 and so fails here too, as does a ring's missing thickness.
        if (made.radius <= 0.0f || (made.kind == ShapeKind::Ring && made.thickness <= 0.0f))
            Fail(what + " needs a positive \"radius\" (and a ring a \"thickness\")");
    }
    else if (kind == "polygon")
    {
        made.kind = ShapeKind::Polygon;
        if (!shape.contains("points") || !shape["points"].is_array() || shape["points"].size() < 3)
            Fail(what + " needs at least 3 \"points\"");
        // The points are stored flat, x and y in turn, as PolygonDistance reads them. It joins the
        // last point to the first, so a sheet need not repeat the first one.
        for (const SheetJson& point : shape["points"])
        {
            if (!point.is_array() || point.size() != 2)
                Fail(what + ": each point is [x, y]");
            made.points.push_back(Number(point[0], what));
            made.points.push_back(Number(point[1], what));
        }
    }
    else if (kind == "arrow")
    {
        made.kind = ShapeKind::Arrow;
        made.direction = shape.contains("direction") ? Text(shape["direction"], what) : "right";
        if (made.direction != "right" && made.direction != "left" && made.direction != "up" &&
            made.direction != "down")
            Fail(what + ": an arrow points \"right\", \"left\", \"up\" or \"down\"");
        // The defaults are those of SheetShape, so they are kept in one place. A share of 1 is
        // allowed: a shaft as thick as the head, or a head as long as the arrow.
        made.shaft = NumberOr(shape, "shaft", made.shaft, what);
        made.head = NumberOr(shape, "head", made.head, what);
        if (!(made.shaft > 0.0f && made.shaft <= 1.0f && made.head > 0.0f && made.head <= 1.0f))
            Fail(what + ": an arrow's \"shaft\" and \"head\" lie in (0, 1]");
    }
    else if (kind == "glyph" || kind == "text")
    {
        // A glyph is one character; a text one line, centred in its box and shrunk until it fits
        // the box's width.
        const bool glyph = kind == "glyph";
        const char* key = glyph ? "char" : "text";
        made.kind = glyph ? ShapeKind::Glyph : ShapeKind::Text;
        made.text = shape.contains(key) ? Text(shape[key], what) : "";
        if (made.text.empty())
            Fail(what + " needs a \"" + key + "\"");
        // Without a size the box's height, rounded down, is used: 24.7 gives 24. A box less than
        // one pixel high gives 0, which the check below refuses. The value stays a double until it
        // has passed, as a height may be far over the limit.
        const double size = shape.contains("size")
                                ? Whole(shape["size"], 1, kMaxSpriteSide, what + " \"size\"")
                                : std::floor(made.height);
        if (!(size >= 1 && size <= kMaxSpriteSide))
            Fail(what + " needs a pixel \"size\" of 1 to 4096");
        made.size = static_cast<int>(size);
        // A shape's own font goes before the sheet's. Only an empty name is refused here; whether
        // the file opens shows when the glyph is painted.
        made.font = shape.contains("font") ? Text(shape["font"], what) : sheet.font;
        if (made.font.empty())
            Fail(what + " names no font, and the sheet has none");
    }
    else
        Fail(what + ": no shape \"" + kind + "\"");

    // A shape with neither fill nor outline is painted in the default white, while one with only
    // an outline stays hollow. For both, the sheet must give a fill.
    made.hasFill = true;
    if (shape.contains("fill"))
        made.fill = Fill(shape["fill"], what + " \"fill\"");
    else
        made.hasFill = !shape.contains("outline");
    if (shape.contains("outline"))
    {
        const SheetJson& outline = shape["outline"];
        if (!outline.is_object() || !outline.contains("color"))
            Fail(what + ": \"outline\" is {\"color\", \"width\"}");
        made.outline = Color(outline["color"], what + " outline");
        // The width is 1 pixel unless given. PaintDistance takes a width of 0 to mean no outline,
        // so an outline that is asked for must have one.
        made.outlineWidth = NumberOr(outline, "width", 1.0f, what + " outline");
        if (made.outlineWidth <= 0.0f)
            Fail(what + " has an outline of no width");
    }
    return made;
}

// Pivots by anchor name: the column and row of the nine, from the lower left.
bool AnchorPivot(const std::string& anchor, int width, int height, float& x, float& y)
{
    static const char* const kAnchors[] = {"LowerLeft",  "LowerCenter",  "LowerRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "UpperLeft",  "UpperCenter",  "UpperRight"};
    for (int i = 0; i < 9; ++i)
    {
        if (anchor != kAnchors[i])
            continue;
        // The table runs along the rows from the bottom, so the index gives both places: UpperLeft
        // is 6, column 0 and row 2. As y counts down from the top, row 2 has y = 0 and row 0 the
        // full height. Middles are halved as whole numbers, so a side of 5 has its middle at 2 and
        // the pivot stays on a pixel boundary.
        const int column = i % 3, row = i / 3;
        x = column == 0 ? 0.0f : (column == 1 ? (float)(width / 2) : (float)width);
        y = row == 2 ? 0.0f : (row == 1 ? (float)(height / 2) : (float)height);
        return true;
    }
    return false;
}

SheetSprite Sprite(const SheetJson& sprite, const SheetModel& sheet, size_t index)
{
    // The index serves until the name is known; from then on messages use the name.
    const std::string what = "sprite " + std::to_string(index);
    if (!sprite.is_object() || !sprite.contains("name") || !sprite.contains("size"))
        Fail(what + " needs a \"name\" and a \"size\"");
    SheetSprite made;
    made.name = Text(sprite["name"], what);
    const std::string named = "sprite \"" + made.name + "\"";
    if (made.name.empty())
        Fail(what + " has an empty name");
    const SheetJson& size = sprite["size"];
    if (!size.is_array() || size.size() != 2)
        Fail(named + ": \"size\" is [width, height]");
    // The range is checked here for a message of its own; Whole below then refuses fractions such
    // as 16.5.
    for (const SheetJson& side : size)
        if (!side.is_number() || !(side.get<double>() >= 1 && side.get<double>() <= kMaxSpriteSide))
            Fail(named + " must be 1 to 4096 pixels a side");
    made.width = Whole(size[0], 1, kMaxSpriteSide, named + " \"size\"");
    made.height = Whole(size[1], 1, kMaxSpriteSide, named + " \"size\"");
    if (sprite.contains("pivot"))
    {
        const SheetJson& pivot = sprite["pivot"];
        if (!pivot.is_array() || pivot.size() != 2)
            Fail(named + ": \"pivot\" is [x, y]");
        // A pivot given in pixels may lie outside the sprite and wins over an anchor, which is
        // then not even looked at.
        made.pivotX = Number(pivot[0], named);
        made.pivotY = Number(pivot[1], named);
    }
    else
    {
        const std::string anchor = sprite.contains("anchor") ? Text(sprite["anchor"], named) : "MiddleCenter";
        if (!AnchorPivot(anchor, made.width, made.height, made.pivotX, made.pivotY))
            Fail(named + ": no anchor \"" + anchor + "\"");
    }
    // Anything but a true boolean, such as 1 or "true", counts as false and is no error.
    made.touchable =
        sprite.contains("touchable") && sprite["touchable"].is_boolean() && sprite["touchable"].get<bool>();
    if (sprite.contains("shapes"))
    {
        if (!sprite["shapes"].is_array())
            Fail(named + ": \"shapes\" is a list");
        // Sheet order is kept, since it is the order of painting.
        for (size_t i = 0; i < sprite["shapes"].size(); ++i)
            made.shapes.push_back(Shape(sprite["shapes"][i], sheet, named + " shape " + std::to_string(i)));
    }
    return made;
}

SheetClip Clip(const SheetJson& clip, const std::set<std::string>& sprites, size_t index)
{
    const std::string what = "clip " + std::to_string(index);
    if (!clip.is_object() || !clip.contains("name") || !clip.contains("frames") || !clip["frames"].is_array())
        Fail(what + " needs a \"name\" and \"frames\"");
    SheetClip made;
    made.name = Text(clip["name"], what);
    made.fps = NumberOr(clip, "fps", made.fps, what);
    if (!(made.fps > 0.0f))
        Fail("clip \"" + made.name + "\" needs a positive \"fps\"");
    static const char* const kModes[] = {"Loop",        "LoopTail",        "Once",          "PingPong",
                                         "RandomStill", "RandomStartLoop", "FirstFrameOnly"};
    const std::string mode = clip.contains("mode") ? Text(clip["mode"], what) : "Loop";
    // The position in kModes is the number stored in the clip, so the entries must not be
    // reordered. The -1 replaces the default of 0, so that an unknown mode is not taken for Loop.
    made.mode = -1;
    for (int i = 0; i < 7; ++i)
        if (mode == kModes[i])
            made.mode = i;
    if (made.mode < 0)
        Fail("clip \"" + made.name + "\": no play mode \"" + mode + "\"");
    for (const SheetJson& frame : clip["frames"])
    {
        // Frames refer to sprites by name, and the same sprite may appear more than once in a
        // clip.
        const std::string name = Text(frame, what);
        if (sprites.count(name) == 0)
            Fail("clip \"" + made.name + "\" shows \"" + name + "\", which is no sprite of the sheet");
        made.frames.push_back(name);
    }
    if (made.frames.empty())
        Fail("clip \"" + made.name + "\" has no frames");
    // The limit is the last frame's index, 3 for a clip of 4 frames, so this has to come after the
    // check for an empty list.
    made.loopFrom =
        WholeOr(clip, "loopFrom", 0, 0, int(made.frames.size()) - 1, "clip \"" + made.name + "\"");
    return made;
}

} // namespace

// Expects a newly made sheet: absent keys keep the defaults found in it, and sprites and clips are
// added to its lists. After a failure the sheet holds whatever was read before it, so it should be
// used only when the result is true.
bool ReadSheetText(const std::string& text, SheetModel& sheet, std::string& error)
{
    try
    {
        const SheetJson root = SheetJson::parse(text);
        if (!root.is_object() || !root.contains("collection") || !root.contains("file") ||
            !root.contains("shader") || !root.contains("sprites") || !root["sprites"].is_array())
            Fail("a sheet needs \"collection\", \"file\", \"shader\" and \"sprites\"");
        sheet.collection = Text(root["collection"], "\"collection\"");
        sheet.file = Text(root["file"], "\"file\"");
        const SheetJson& shader = root["shader"];
        if (!shader.is_object() || !shader.contains("name") || !shader.contains("pathID"))
            Fail("\"shader\" is {\"name\", \"file\", \"pathID\"}: the shader the consuming bundle holds");
        sheet.shaderName = Text(shader["name"], "the shader's name");
        // The file is optional and keeps the model's default, unlike the name and the pathID.
        if (shader.contains("file"))
            sheet.shaderFile = Text(shader["file"], "the shader's file");
        sheet.shaderPathID =
            Whole(shader["pathID"], 1, std::numeric_limits<int>::max(), "the shader's pathID");
        // Must be set before the sprites are read, because Shape takes it for glyphs and texts
        // that name no font.
        sheet.font = root.contains("font") ? Text(root["font"], "\"font\"") : "";
        sheet.pixelsPerUnit = NumberOr(root, "pixelsPerUnit", sheet.pixelsPerUnit, "the sheet");
        if (!(sheet.pixelsPerUnit > 0.0f))
            Fail("\"pixelsPerUnit\" must be positive");
        sheet.premultiply = root.contains("premultiply") && root["premultiply"].is_boolean() &&
                            root["premultiply"].get<bool>();
        // Edges are extruded into the padding against bleeding.
        sheet.padding = WholeOr(root, "padding", sheet.padding, 2, 64, "the sheet");
        // The upper limit applies to the atlas setting alone. Whether the sprites fit into it is
        // found out when they are packed.
        sheet.maxSize = WholeOr(root, "maxSize", sheet.maxSize, 1, kMaxAtlasSide, "the sheet");
        std::set<std::string> names;
        for (size_t i = 0; i < root["sprites"].size(); ++i)
        {
            // The index passed on is the sprite's place in the list, counted from 0, as in the
            // messages.
            sheet.sprites.push_back(Sprite(root["sprites"][i], sheet, i));
            // Clips find their frames by name, so a name must stand for one sprite. The set filled
            // here is the one Clip checks against.
            if (!names.insert(sheet.sprites.back().name).second)
                Fail("two sprites are named \"" + sheet.sprites.back().name + "\"");
        }
        if (root.contains("clips"))
        {
            if (!root["clips"].is_array())
                Fail("\"clips\" is a list");
            for (size_t i = 0; i < root["clips"].size(); ++i)
                sheet.clips.push_back(Clip(root["clips"][i], names, i));
        }
        return true;
    }
    catch (const SheetError& failure)
    {
        error = failure.message;
    }
    catch (const nlohmann::json::exception& failure)
    {
        // The library reports text that is not valid JSON by throwing its own exceptions; they end
        // up in the same error as the checks above.
        error = failure.what();
    }
    return false;
}
