/*
 * Reads sprite collection sources out of a bundle's JSON text and turns each into a sheet model
 * with one image per sprite. Sources are first found by the class name of their script, then
 * brought to the current version in place, then converted. The conversion reads the fields that
 * the upgrade writes, such as the size settings and each sprite's texture, so an older source has
 * to be upgraded first. Lookups go through small helpers that treat missing, null and mistyped
 * members as absent. References are followed only within the file that holds the source. Failures
 * return false with a message in the error string.
 */
#include "Tools/SpriteTool/Sheet/CollectionSource.h"

#include "Tools/BundleBuilder/Builder/TextImage.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using SourceJson = nlohmann::ordered_json;

constexpr int kCurrentSourceVersion = 4;

// Returns null for a non-object, a missing member and a JSON null alike, so callers need one test.
// The pointer leads into the object and must not be kept across changes to it.
const SourceJson* SourceMember(const SourceJson& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(name);
    return found != object.end() && !found->is_null() ? &*found : nullptr;
}

double SourceNumber(const SourceJson& object, const char* name, double otherwise)
{
    const SourceJson* value = SourceMember(object, name);
    // A member of another type counts as missing: the text "12" gives the default, not 12.
    return value != nullptr && value->is_number() ? value->get<double>() : otherwise;
}

// Script fields store booleans as 0 or 1; true and false read too.
bool SourceFlag(const SourceJson& object, const char* name, bool otherwise)
{
    const SourceJson* value = SourceMember(object, name);
    if (value == nullptr)
        return otherwise;
    if (value->is_boolean())
        return value->get<bool>();
    return value->is_number() ? value->get<double>() != 0.0 : otherwise;
}

std::string SourceText(const SourceJson& object, const char* name)
{
    const SourceJson* value = SourceMember(object, name);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// The path ID a reference of this file names; 0 for none or another file's.
int64_t SourceLocalReference(const SourceJson* reference)
{
    if (reference == nullptr || !reference->is_object())
        return 0;
    // A nonzero file ID points outside this file and gives -1, which callers can tell from 0, no
    // reference at all.
    if (SourceNumber(*reference, "m_FileID", 0) != 0)
        return -1;
    return (int64_t)SourceNumber(*reference, "m_PathID", 0);
}

// Walks files, then the file's entry, then its objects, and gives null as soon as one step is
// absent, so a file without an object array is simply passed over.
const SourceJson* SourceFileObjects(const SourceJson& bundle, const std::string& file)
{
    const SourceJson* files = SourceMember(bundle, "files");
    const SourceJson* entry = files != nullptr ? SourceMember(*files, file.c_str()) : nullptr;
    const SourceJson* objects = entry != nullptr ? SourceMember(*entry, "objects") : nullptr;
    return objects != nullptr && objects->is_array() ? objects : nullptr;
}

// A linear search that returns the first match. The pointer stays good as long as the bundle is
// not changed.
const SourceJson* SourceFindObject(const SourceJson& objects, int64_t pathID)
{
    for (const SourceJson& object : objects)
        if (object.is_object() && SourceNumber(object, "pathID", 0) == (double)pathID)
            return &object;
    return nullptr;
}

bool SourceDecodePNG(const std::vector<uint8_t>& png, SheetImage& image, std::string& error)
{
    return DecodeSheetImagePNG(png.data(), png.size(), image, error);
}

// The sprite's texture as an image, top row first.
bool SourceReadSpriteTexture(const SourceJson& objects, const SourceJson& sprite, SheetImage& image,
                             std::string& error)
{
    // The negative result is handled first, to give a message of its own: a texture in another
    // file is a limit of this reader, while 0 or an unknown ID means a broken or empty reference.
    const int64_t pathID = SourceLocalReference(SourceMember(sprite, "texture"));
    if (pathID < 0)
    {
        error = "its texture is in another file; the build reads textures of the source's own file";
        return false;
    }
    const SourceJson* texture = pathID != 0 ? SourceFindObject(objects, pathID) : nullptr;
    if (texture == nullptr || SourceText(*texture, "class") != "Texture2D")
    {
        error = "it names no Texture2D of the file";
        return false;
    }
    const SourceJson* description = SourceMember(*texture, "image");
    if (description == nullptr)
    {
        error = "its texture (path ID " + std::to_string(pathID) + ") has no image text";
        return false;
    }
    std::vector<uint8_t> png;
    // The image travels from text form to PNG bytes to pixels. Either step may fail, and the one
    // that does leaves its reason in error.
    if (!MakePNGFromTextImage(*description, png, error) || !SourceDecodePNG(png, image, error))
        return false;
    return true;
}

// Points of a path or attach point, from the image's bottom left (y up) to the sheet's top left
// (y down).
SheetPoint SourceFromBottomLeft(const SourceJson& point, int height)
{
    // In an image 32 high, y = 0 becomes 32, the bottom edge, and y = 32 becomes 0, the top. A
    // missing coordinate reads as 0.
    return SheetPoint{(float)SourceNumber(point, "x", 0), (float)(height - SourceNumber(point, "y", 0))};
}
} // namespace

// World units covered by one pixel. Under size rule 1 the half height is fixed at 0.5, so the
// result is 1 / pixelsPerUnit: 100 gives 0.01. Otherwise the full view height is twice orthoSize,
// spread over height pixels: 10 and 640 give 20 / 640 = 0.03125. A zero divisor gives 0, which
// MakeCollectionSheet refuses.
double CollectionSourceSizeSettings::TexelSize() const
{
    const double effectiveOrtho = sizeRule == 1 ? 0.5 : orthoSize;
    const double effectiveHeight = sizeRule == 1 ? pixelsPerUnit : height;
    return effectiveHeight != 0.0 ? 2.0 * effectiveOrtho / effectiveHeight : 0.0;
}

// Finding no source is not a failure: the list is left as it was and the result is true. Only a
// bundle without a files object is an error.
bool FindCollectionSources(const SourceJson& bundle, std::vector<CollectionSource>& sources,
                           std::string& error)
{
    const SourceJson* files = SourceMember(bundle, "files");
    if (files == nullptr || !files->is_object())
    {
        error = "not a bundle text: no \"files\"";
        return false;
    }
    for (const auto& [file, entry] : files->items())
    {
        const SourceJson* objects = SourceFileObjects(bundle, file);
        if (objects == nullptr)
            continue;
        for (const SourceJson& object : *objects)
        {
            if (!object.is_object() || SourceText(object, "class") != "MonoBehaviour")
                continue;
            const SourceJson* fields = SourceMember(object, "fields");
            if (fields == nullptr)
                continue;
            const int64_t scriptID = SourceLocalReference(SourceMember(*fields, "m_Script"));
            // The script is looked up among the same file's objects, so a behaviour whose script
            // lies in another file is skipped, as is one without a script.
            const SourceJson* script = scriptID > 0 ? SourceFindObject(*objects, scriptID) : nullptr;
            const SourceJson* scriptFields = script != nullptr ? SourceMember(*script, "fields") : nullptr;
            if (scriptFields == nullptr ||
                SourceText(*scriptFields, "m_ClassName") != "plkSpriteCollectionSource")
                continue;
            CollectionSource source;
            source.file = file;
            // The fields are copied, so an upgrade changes the source and leaves the bundle as it
            // was read.
            source.fields = *fields;
            source.version = (int)SourceNumber(*fields, "version", 0);
            const int64_t ownerID = SourceLocalReference(SourceMember(*fields, "m_GameObject"));
            const SourceJson* owner = ownerID > 0 ? SourceFindObject(*objects, ownerID) : nullptr;
            const SourceJson* ownerFields = owner != nullptr ? SourceMember(*owner, "fields") : nullptr;
            // The owner's name may stay empty here. It matters only later, when the source has no
            // asset name either.
            source.objectName = ownerFields != nullptr ? SourceText(*ownerFields, "m_Name") : std::string();
            sources.push_back(std::move(source));
        }
    }
    return true;
}

// The steps run in ascending order and each tests the version the source came with, so a source of
// version 0 passes through all three and one of version 3 only through the last. A current source
// is left untouched and logs nothing.
void UpgradeCollectionSource(CollectionSource& source, std::vector<std::string>& log)
{
    if (source.version == kCurrentSourceVersion)
        return;
    SourceJson& fields = source.fields;
    log.push_back("Upgrading the sprite collection source " + source.objectName + " from version " +
                  std::to_string(source.version));
    if (source.version == 0)
    {
        // The old flag maps the opposite way to what its value suggests: set gives mode 0, clear
        // or missing gives mode 1.
        fields["mode"] = SourceFlag(fields, "oldModeFlag", false) ? 0 : 1;
        fields["modeSet"] = 1;
    }
    if (source.version < 3)
    {
        const SourceJson* legacy = SourceMember(fields, "legacyTextures");
        // The contains test matters: operator[] on a missing key would insert a null member, and
        // as an ordered_json object keeps its members in a vector, that could move the array
        // legacy points to.
        SourceJson* sprites = fields.contains("spriteSources") ? &fields["spriteSources"] : nullptr;
        // The two arrays are matched by index, so nothing is copied unless their lengths agree.
        if (legacy != nullptr && legacy->is_array() && sprites != nullptr && sprites->is_array() &&
            legacy->size() == sprites->size())
        {
            const SourceJson textures = *legacy;
            for (size_t i = 0; i < sprites->size(); ++i)
                if ((*sprites)[i].is_object())
                    (*sprites)[i]["texture"] = textures[i];
        }
        fields.erase("legacyTextures");
    }
    if (source.version < 4)
    {
        SourceJson settings = SourceJson::object();
        // One pixel per unit becomes size rule 1 with 1 pixel per unit, for which TexelSize gives
        // exactly 1.
        if (SourceFlag(fields, "legacyOnePixelPerUnit", false))
        {
            settings["sizeRule"] = 1;
            settings["pixelsPerUnit"] = 1.0;
        }
        else
        {
            settings["sizeRule"] = 0;
            // The defaults describe a view 20 units high over 640 pixels, which comes to 32 pixels
            // per unit.
            settings["orthoSize"] = SourceNumber(fields, "legacyOrthoSize", 10.0);
            settings["height"] = SourceNumber(fields, "legacyTargetHeight", 640.0);
        }
        fields["sizeSettings"] = settings;
    }
    // The version is held twice, in the struct and in the JSON fields, and both have to move
    // together or a later read of the fields would upgrade again.
    source.version = kCurrentSourceVersion;
    fields["version"] = kCurrentSourceVersion;
}

// Sprites and images are appended in step, so the image of sprite i is at the same index when both
// start empty. A failure returns at once and leaves in them what was already made.
bool MakeCollectionSheet(const SourceJson& bundle, const CollectionSource& source, SheetModel& sheet,
                         std::vector<SheetImage>& images, std::string& error)
{
    const SourceJson& fields = source.fields;
    const SourceJson* objects = SourceFileObjects(bundle, source.file);
    // The asset name comes first and the game object's name is the fallback, so a source needs at
    // least one of them.
    sheet.collection = SourceText(fields, "assetName");
    if (sheet.collection.empty())
        sheet.collection = source.objectName;
    if (sheet.collection.empty())
    {
        error = "the source has neither an asset name nor a named game object";
        return false;
    }
    CollectionSourceSizeSettings size;
    if (const SourceJson* settings = SourceMember(fields, "sizeSettings"))
    {
        // Each member serves as its own default, so a setting missing from the text keeps the
        // value the struct starts with.
        size.sizeRule = (int)SourceNumber(*settings, "sizeRule", size.sizeRule);
        size.orthoSize = (float)SourceNumber(*settings, "orthoSize", size.orthoSize);
        size.pixelsPerUnit = (float)SourceNumber(*settings, "pixelsPerUnit", size.pixelsPerUnit);
        size.width = (float)SourceNumber(*settings, "width", size.width);
        size.height = (float)SourceNumber(*settings, "height", size.height);
    }
    const double texel = size.TexelSize() * SourceNumber(fields, "globalScale", 1.0);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // infinity needs the second test. The division below depends on this.
    if (!(texel > 0.0) || !std::isfinite(texel))
    {
        error = sheet.collection + ": its size settings give no pixel size";
        return false;
    }
    sheet.pixelsPerUnit = (float)(1.0 / texel);
    sheet.padding = std::clamp((int)SourceNumber(fields, "padAmount", 1), 0, 64);
    // The sheet has a single limit for both directions, so the smaller of the two is taken: 2048
    // by 1024 gives 1024.
    sheet.maxSize = (int)std::min(SourceNumber(fields, "maxTextureWidth", 2048),
                                  SourceNumber(fields, "maxTextureHeight", 2048));
    const SourceJson* sprites = SourceMember(fields, "spriteSources");
    if (sprites == nullptr || !sprites->is_array() || sprites->empty())
    {
        error = sheet.collection + ": no sprite sources";
        return false;
    }
    std::map<std::string, int> seen;
    for (size_t i = 0; i < sprites->size(); ++i)
    {
        const SourceJson& record = (*sprites)[i];
        SheetSprite sprite;
        sprite.name = SourceText(record, "name");
        const std::string where =
            sheet.collection + ": sprite " + std::to_string(i) + " (" + sprite.name + ")";
        // emplace reports false when the name is already there, so the one test refuses empty
        // names and duplicates.
        if (sprite.name.empty() || !seen.emplace(sprite.name, (int)i).second)
        {
            error = where + ": a sprite needs a name of its own";
            return false;
        }
        SheetImage texture;
        if (objects == nullptr || !SourceReadSpriteTexture(*objects, record, texture, error))
        {
            // The right side is built before the assignment, so the reader's own message survives
            // behind the sprite's place in the collection.
            error = where + ": " + (objects == nullptr ? std::string("no objects in its file") : error);
            return false;
        }
        SheetImage image = texture;
        if (SourceFlag(record, "hasRegion", false))
        {
            const int rx = (int)SourceNumber(record, "regionX", 0),
                      ry = (int)SourceNumber(record, "regionY", 0);
            const int rw = (int)SourceNumber(record, "regionW", 0),
                      rh = (int)SourceNumber(record, "regionH", 0);
            // The region must have a size and lie wholly inside the texture, as the copy below
            // reads the pixels without further checks.
            if (rw <= 0 || rh <= 0 || rx < 0 || ry < 0 || rx + rw > texture.width || ry + rh > texture.height)
            {
                error = where + ": its region lies outside its " + std::to_string(texture.width) + " x " +
                        std::to_string(texture.height) + " texture";
                return false;
            }
            image = SheetImage(rw, rh);
            // Regions count y from the bottom, images store the top row first. In a texture 64
            // high, a region at y = 0 that is 16 high starts at row 64 - 16 = 48.
            const int top = texture.height - (ry + rh);
            for (int y = 0; y < rh; ++y)
                for (int x = 0; x < rw; ++x)
                    image.At(x, y) = texture.At(rx + x, top + y);
        }
        // From here on sizes are those of the cut image, so anchors, collider points and attach
        // points are measured from the region's corner and not the texture's.
        sprite.width = image.width;
        sprite.height = image.height;
        if (SourceFlag(record, "customAnchor", false))
        {
            sprite.pivotX = (float)SourceNumber(record, "anchorX", 0);
            sprite.pivotY = (float)(image.height - SourceNumber(record, "anchorY", 0));
        }
        else
        {
            // Anchors count row by row from the lower left.
            const int anchor = std::clamp((int)SourceNumber(record, "anchor", 4), 0, 8);
            // The remainder by 3 picks the column and the quotient the row. For a 40 x 20 image,
            // anchor 0 gives (0, 20), the lower left, the default 4 gives (20, 10), the centre,
            // and 8 gives (40, 0), the upper right.
            sprite.pivotX = (float)(anchor % 3) * (float)image.width / 2.0f;
            sprite.pivotY = (float)image.height - (float)(anchor / 3) * (float)image.height / 2.0f;
        }
        double scaleX = 1.0, scaleY = 1.0;
        if (const SourceJson* scale = SourceMember(record, "scale"))
        {
            scaleX = SourceNumber(*scale, "x", 1.0);
            scaleY = SourceNumber(*scale, "y", 1.0);
        }
        sprite.texelX = (float)(texel * scaleX);
        sprite.texelY = (float)(texel * scaleY);
        // A zero scale is refused on either axis, while a negative one passes and keeps its sign
        // in the texel size.
        if (!(sprite.texelX != 0.0f) || !(sprite.texelY != 0.0f))
        {
            error = where + ": its scale leaves it no size";
            return false;
        }
        if (const SourceJson* paths = SourceMember(record, "colliderPaths");
            paths != nullptr && paths->is_array())
            for (const SourceJson& path : *paths)
            {
                const SourceJson* points = SourceMember(path, "points");
                // A path that does not say is taken as closed and so needs three points; an open
                // one needs two.
                const bool closed = SourceFlag(path, "closed", true);
                // Fewer points than a closed or open path needs make no collider.
                if (points == nullptr || !points->is_array() || points->size() < (closed ? 3u : 2u))
                    continue;
                std::vector<SheetPoint> made;
                // The order of the points is kept while y is flipped, so a path that ran
                // counterclockwise with y up still traces the same shape on the sheet.
                for (const SourceJson& point : *points)
                    made.push_back(SourceFromBottomLeft(point, image.height));
                (closed ? sprite.outlines : sprite.edges).push_back(std::move(made));
            }
        if (const SourceJson* points = SourceMember(record, "attachPoints");
            points != nullptr && points->is_array())
            for (const SourceJson& point : *points)
            {
                const SourceJson* position = SourceMember(point, "position");
                // An attach point without a position lands on a default SheetPoint rather than
                // being dropped, so its name and angle are kept.
                sprite.attachPoints.push_back(SheetAttachPoint{
                    SourceText(point, "name"),
                    position != nullptr ? SourceFromBottomLeft(*position, image.height) : SheetPoint{},
                    (float)SourceNumber(point, "angle", 0)});
            }
        // Added only after every check on the sprite has passed, and both in the same round, which
        // keeps the two lists equally long.
        sheet.sprites.push_back(std::move(sprite));
        images.push_back(std::move(image));
    }
    return true;
}
