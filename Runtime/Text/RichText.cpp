/*
 * Turns markup in a UTF-16 string into a flat list of format changes for TextFormatStack to
 * replay. ParseRichText makes one left-to-right pass: at a "<" it asks ParseRichTextTag for a
 * known name, then reads the tag's value, or a quad's attributes, through the value readers. A "<"
 * that starts no known tag is passed over and stays ordinary text. Positions in the result are
 * code units of the input, which is not modified. The nesting check runs last, over the finished
 * list, and one mismatch empties it.
 */
#include "Runtime/Text/RichText.h"

#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Core/Strings/StringConversion.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Sections: colours; values; tags; the nesting check; the parser.

namespace
{
struct RichTextColorName
{
    const char* name;
    ColorRGBA32 color;
};

// Searched from the front without regard to case after the "#" form has been ruled out. Some
// colours have two names: cyan and aqua are equal, as are magenta and fuchsia.
constexpr RichTextColorName kRichTextColorNames[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

// The values index kRichTextTagNames and kRichTextTagFlags, so all three must keep the same order.
// The order also carries meaning: entries before kTagX are tags in their own right, while kTagX
// and later ones are useful only as attributes inside a quad, and ParseRichText tells them apart
// with a plain comparison.
enum RichTextTag
{
    kTagBold,
    kTagItalic,
    kTagColor,
    kTagSize,
    kTagMaterial,
    kTagQuad,
    kTagX,
    kTagY,
    kTagWidth,
    kTagHeight,
    kTagCount,
};

constexpr const char* kRichTextTagNames[kTagCount] = {"b",    "i", "color", "size",  "material",
                                                      "quad", "x", "y",     "width", "height"};
// Zero for the four attribute-only names, which have no format flag of their own.
constexpr int kRichTextTagFlags[kTagCount] = {
    kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial, kFormatImage, 0, 0, 0, 0};

// Folds ASCII letters only; other code units pass unchanged, so they cannot match the lower-case
// tag names.
uint16_t RichTextFold(uint16_t c)
{
    return c >= 'A' && c <= 'Z' ? (uint16_t)(c - 'A' + 'a') : c;
}

// ---- colours -------------------------------------------------------------------------------------

ColorRGBA32 ParseRichTextColor(std::string value)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    if (!value.empty() && value[0] == '#')
    {
        // The short forms double each digit: "#f80" becomes "#ff8800", and "#f80c" becomes
        // "#ff8800cc". The length test below then sees only long forms.
        if (value.size() == 4 || value.size() == 5)
        {
            std::string doubled = "#";
            for (size_t i = 1; i < value.size(); ++i)
                doubled += std::string(2, value[i]);
            value = doubled;
        }
        // Six or eight digits after the "#"; any other length gives white rather than an error.
        if (value.size() != 7 && value.size() != 9)
            return white;
        // Digits in either case; the byte reader takes lower case only.
        for (char& c : value)
            if (c >= 'A' && c <= 'F')
                c = (char)(c - 'A' + 'a');
        // Three bytes are read for "#rrggbb" and four for "#rrggbbaa"; without alpha digits the
        // colour is opaque.
        uint8_t bytes[4] = {255, 255, 255, 255};
        if (!HexStringToBytes(value.c_str() + 1, (value.size() - 1) / 2, bytes))
            return white;
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], value.size() == 9 ? bytes[3] : 255);
    }
    for (const RichTextColorName& entry : kRichTextColorNames)
        if (CompareStringNoCase(value.c_str(), entry.name) == 0)
            return entry.color;
    // An unknown or empty name also reads as white, so a color tag with a bad value still counts
    // as a tag and still needs its closing partner.
    return white;
}

// ---- values --------------------------------------------------------------------------------------

// The value from position to the next '>' (and a space, with stopAtSpace) or the end; only the
// low 8 bits of each code unit count; a quote pair around three or more characters goes.
std::string ReadTagValue(const uint16_t* text, int length, int& position, bool stopAtSpace)
{
    std::string value;
    while (position < length && text[position] != '>' && !(stopAtSpace && text[position] == ' '))
        value += (char)(text[position++] & 0xFF);
    // "'red'" gives "red". Both ends must be the same quote character, and an empty pair of
    // quotes, being only two characters, is kept as it is.
    if (value.size() >= 3 && (value[0] == '\'' || value[0] == '"') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

// The decimal integer at the start (as atol reads it), saturated to the markup's range.
int ReadRichTextInteger(const std::string& value)
{
    // Skips the white space atol would skip: space, and tab through carriage return.
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || (value[i] >= '\t' && value[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    // Clamping after every digit keeps the product small, so a digit string of any length cannot
    // overflow. Reading stops at the first non-digit: "12px" gives 12, and text without leading
    // digits gives 0.
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min<long long>(number * 10 + (value[i] - '0'), kRichTextMaxValue);
    return (int)(negative ? -number : number);
}

// On failure out keeps its old value, which is how a quad attribute with an unreadable number
// keeps its default, such as a width of 1.
bool ReadRichTextFloat(const std::string& value, float& out)
{
    return std::sscanf(value.c_str(), "%f", &out) == 1;
}

// Rounds to the nearest integer with halves going up: size 15 at scale 0.5 is 7.5 and becomes 8.
// The work is done in double so that the range can be tested before the cast to int.
int ScaleRichTextSize(int size, float scale)
{
    const double scaled = std::floor((double)scale * size + 0.5);
    // Written as a negated comparison so that a NaN also takes this branch instead of reaching the
    // cast.
    if (!(scaled > -kRichTextMaxValue))
        return -kRichTextMaxValue;
    return scaled < kRichTextMaxValue ? (int)scaled : kRichTextMaxValue;
}

// ---- tags ----------------------------------------------------------------------------------------

// The tag name at position (after "<" and any "/"); -1 when none matches. Position moves past the
// name on a match.
int ParseRichTextTag(const uint16_t* text, int length, int& position, bool closing)
{
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        const char* name = kRichTextTagNames[tag];
        const int nameLength = (int)std::strlen(name);
        int at = position;
        bool matches = true;
        for (int k = 0; k < nameLength && matches; ++k, ++at)
            matches = at < length && RichTextFold(text[at]) == (uint16_t)name[k];
        // A name that runs up to the end of the text is no tag. A successful return therefore
        // guarantees that position is inside the text, and ParseRichText reads text[at] without a
        // further test.
        if (!matches || at >= length)
            continue;
        // The unit after the name decides the match, which keeps "<bold>" from reading as "b".
        // Only an opening tag may continue with "=", and only quad may be followed by a space.
        const uint16_t next = text[at];
        if (next == '>' || (next == '=' && !closing) || (next == ' ' && tag == kTagQuad))
        {
            position = at;
            return tag;
        }
    }
    return -1;
}

// An attribute name followed by "=" at position; -1 when none starts there.
int ParseTagAttributeName(const uint16_t* text, int length, int position)
{
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        const char* name = kRichTextTagNames[tag];
        const int nameLength = (int)std::strlen(name);
        int at = position;
        bool matches = true;
        for (int k = 0; k < nameLength && matches; ++k, ++at)
            matches = at < length && RichTextFold(text[at]) == (uint16_t)name[k];
        if (matches && at < length && text[at] == '=')
            return tag;
    }
    return -1;
}

// The attributes of a quad tag from position to its ">" (or the end); position ends on the ">".
void ParseQuadAttributes(const uint16_t* text, int length, int& position, TextFormatChange& change)
{
    // Each turn moves position forward by at least one unit, so the loop ends even on malformed
    // attributes.
    while (position < length && text[position] != '>')
    {
        const int attribute = ParseTagAttributeName(text, length, position);
        if (attribute < 0)
        {
            // No attribute starts here, as with a separating space or an unknown word; move one
            // unit and try again.
            ++position;
            continue;
        }
        position += (int)std::strlen(kRichTextTagNames[attribute]);
        if (attribute == kTagBold || attribute == kTagItalic || attribute == kTagQuad)
            continue; // scanning goes on from the "="
        ++position;   // past "="
        // Stops at a space as well as at ">", so "x=1 y=2" gives two values; a quoted value
        // containing a space is cut there too.
        const std::string value = ReadTagValue(text, length, position, true);
        switch (attribute)
        {
        case kTagColor:
            change.color = ParseRichTextColor(value);
            change.flags |= kFormatColor;
            break;
        case kTagSize:
            change.size = ReadRichTextInteger(value);
            change.flags |= kFormatSize;
            break;
        case kTagMaterial:
            change.material = ReadRichTextInteger(value);
            change.flags |= kFormatMaterial;
            break;
        case kTagX:
            ReadRichTextFloat(value, change.imageX);
            break;
        case kTagY:
            ReadRichTextFloat(value, change.imageY);
            break;
        case kTagWidth:
            ReadRichTextFloat(value, change.imageWidth);
            break;
        case kTagHeight:
            ReadRichTextFloat(value, change.imageHeight);
            break;
        default:
            break;
        }
    }
}

// ---- the nesting check ---------------------------------------------------------------------------

bool AreTagsBalanced(const dynamic_array<TextFormatChange>& changes)
{
    // Holds the flags of the tags still open, innermost last.
    dynamic_array<int> open(MemoryLabel::TempAlloc);
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & kFormatClosing) == 0)
        {
            open.push_back(change.flags);
            continue;
        }
        // A closing tag must carry exactly the flags of the innermost open one. "<b><i></b></i>"
        // fails at "</b>", because italic is on top. TextFormatStack::Apply pops without
        // comparing, so it relies on this test having passed.
        if (open.empty() || open.back() != (change.flags & ~kFormatClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}
} // namespace

// ---- the parser ----------------------------------------------------------------------------------

void ParseRichText(const uint16_t* text, int length, float scale, dynamic_array<TextFormatChange>& out)
{
    out.clear();
    for (int position = 0; position < length; ++position)
    {
        if (text[position] != '<' || position + 1 >= length)
            continue;
        const int start = position;
        int at = position + 1;
        const bool closing = text[at] == '/';
        if (closing)
            ++at;
        // On a match, at moves to the unit after the name; otherwise this "<" is left as text and
        // the scan goes on with the next unit.
        const int tag = ParseRichTextTag(text, length, at, closing);
        if (tag < 0)
            continue;
        TextFormatChange change;
        change.start = start;
        // An attribute name used as a tag, such as "<x=1>", gets the closing flag alone. No open
        // entry has zero flags, so the nesting check then rejects the whole list.
        if (closing || tag >= kTagX)
            change.flags =
                closing && tag < kTagX ? (kRichTextTagFlags[tag] | kFormatClosing) : kFormatClosing;
        else
            change.flags = kRichTextTagFlags[tag];
        if (!closing && tag == kTagQuad)
            ParseQuadAttributes(text, length, at, change);
        else if (!closing && text[at] == '=' && (tag == kTagColor || tag == kTagSize || tag == kTagMaterial))
        {
            ++at;
            const std::string value = ReadTagValue(text, length, at, false);
            if (tag == kTagColor)
                change.color = ParseRichTextColor(value);
            else if (tag == kTagSize)
                change.size = ScaleRichTextSize(ReadRichTextInteger(value), scale);
            else
                change.material = ReadRichTextInteger(value);
        }
        // The tag ends at its ">", or where a value-less "=" stands.
        const int end = at < length ? at : length - 1;
        // Counts both end units: in "<b>hi</b>" the opening tag has start 0 and length 3, the
        // closing one start 5 and length 4.
        change.length = end - start + 1;
        out.push_back(change);
        if (!closing && tag == kTagQuad)
        {
            // A quad has no closing tag in the text, so its partner is made here. It copies all
            // flags, including those set by attributes, because the nesting check compares them
            // exactly.
            TextFormatChange closingCopy = change;
            closingCopy.length = 0;
            closingCopy.flags |= kFormatClosing;
            out.push_back(closingCopy);
        }
        // The loop's increment then steps past the tag, so a "<" inside a value is not read as a
        // new tag.
        position = end;
    }
    if (!AreTagsBalanced(out))
        out.clear();
}
