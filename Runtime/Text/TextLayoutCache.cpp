/*
 * Looks up a laid-out text by its parameters and, when there is none, lays it out, turns the
 * result into a mesh and keeps it in one process-wide list. Get normalises the key first, so that
 * requests which would give the same layout share an entry, and then either stamps the match or
 * builds a new entry. Building runs a TextLayoutGenerator and copies out its bounds, quads and
 * cursor positions. Offsets, cursor queries and drawing then work from those stored results,
 * without a new layout. Purge and Clear take entries off the list before destroying them together
 * with their meshes.
 */
#include "Runtime/Text/TextLayoutCache.h"

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutGenerator.h"
#include "Runtime/Text/TextServices.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

// Sections: the entries; offsets and cursors; drawing; the cache.

namespace
{
// Render writes its chunk as an array of UIVertex, so this mask has to go on describing exactly
// the fields of that struct.
constexpr int kTextLayoutChannelMask = 13; // position, colour, first texture coordinate
constexpr int kAnchorColumn[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};

// A function-local static is constructed on first use, so the list does not depend on the order in
// which other translation units start up.
dynamic_array<CachedTextLayout*>& TextLayoutEntries()
{
    static dynamic_array<CachedTextLayout*> s_TextLayoutEntries(MemoryLabel::Font);
    return s_TextLayoutEntries;
}

void DeleteCachedTextLayout(CachedTextLayout* entry);

// Main thread, as the cache.
uint64_t s_TextLayoutBuilds = 0;

// Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
float TextLayoutSnap(float value, bool pixelCorrect)
{
    return pixelCorrect ? std::floor(value + 0.5f) : value;
}
} // namespace

// ---- the entries -------------------------------------------------------------------------------

CachedTextLayout::~CachedTextLayout()
{
    // The entry owns its mesh, which goes at once with it; a pointer taken from GetMesh is not
    // valid after that.
    if (m_Mesh != nullptr)
        DestroyObjectImmediate(m_Mesh);
}

// The font is held by instance ID rather than by pointer, so an entry may outlive its font. The
// result is still null when there is no default font either, and callers test for that.
Font* CachedTextLayout::GetFont() const
{
    Font* font = PPtr<Font>(m_FontID).Dereference();
    return font != nullptr ? font : GetBuiltinDefaultFont();
}

bool CachedTextLayout::Matches(const TextLayoutKey& key, int fontID, int alignment) const
{
    // Anchor 9 skips the alignment test as well as the anchor test. The lengths are compared
    // before the bytes, so memcmp stays inside both texts, and a zero length never touches the
    // key's pointer.
    return m_FontID == fontID && (key.anchor == 9 || (m_Anchor == key.anchor && m_Alignment == alignment)) &&
           m_WrapWidth == key.wrapWidth && m_TabSize == key.tabSize && m_LineSpacing == key.lineSpacing &&
           (int)m_Text.size() == key.length &&
           (key.length == 0 || std::memcmp(m_Text.data(), key.text, (size_t)key.length * 2) == 0) &&
           m_FontSize == key.fontSize && m_FontStyle == key.fontStyle && m_RichText == key.richText &&
           m_PixelCorrect == key.pixelCorrect && m_Color == key.color;
}

void CachedTextLayout::Build()
{
    Font* font = GetFont();
    m_Bounds = Rectf();
    m_CursorPositions.clear();
    // A second build reuses the mesh object and only empties it; creation and flags are needed
    // once.
    if (m_Mesh == nullptr)
    {
        m_Mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Font);
        m_Mesh->Reset();
        m_Mesh->FinishLoading(kFinishLoadingFromCode);
        m_Mesh->SetHideFlags(kHideAndDontSave);
        m_Mesh->MarkDynamic();
    }
    else
        m_Mesh->Clear(true);
    // Without a font the entry stays usable: an empty mesh, zero bounds and no cursor positions, a
    // case the cursor methods handle.
    if (font == nullptr)
        return;

    TextLayoutSettings settings;
    settings.text = m_Text.data();
    settings.length = (int)m_Text.size();
    settings.font = font;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    // The height is the largest float, so the generator does not stop for lack of room. A wrap
    // width of 0 or less turns wrapping off.
    settings.extents = Vector2f(m_WrapWidth, 3.4028235e38f);
    settings.richText = m_RichText;
    settings.fontStyle = m_FontStyle;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    // Converting a float outside the int range is undefined, hence the test first. NaN fails both
    // comparisons and also gives 0, which the generator's tab step raises to 1.
    settings.tabSize = m_TabSize >= -2147483648.0f && m_TabSize < 2147483648.0f ? (int)m_TabSize : 0;
    settings.pixelCorrect = m_PixelCorrect;
    settings.scale = 1.0f;
    dynamic_array<UIVertex> vertices(MemoryLabel::TempAlloc);
    TextLayoutGenerator generator(settings, vertices);
    // Has to come before GetCharacterLimit, which it sets, and before Run. Its result, whether one
    // line fits the height, does not matter with an unlimited height.
    generator.Prepare();
    // Texts up to 165 characters keep their indices on the stack.
    constexpr size_t kStackIndexBytes = 1984;
    uint16_t stackIndices[kStackIndexBytes / sizeof(uint16_t)];
    dynamic_array<uint16_t> heapIndices(MemoryLabel::TempAlloc);
    // One quad a code unit at most, two triangles each. 165 characters need 165 * 6 * 2 = 1980
    // bytes and fit the stack array; 166 need 1992 and go to the heap.
    const size_t indexCount = (size_t)generator.GetCharacterLimit() * 6;
    if (indexCount * sizeof(uint16_t) <= kStackIndexBytes)
        generator.LendIndexStorage(stackIndices, indexCount);
    else
    {
        heapIndices.resize(indexCount);
        generator.LendIndexStorage(heapIndices.data(), indexCount);
    }
    generator.Run();
    m_Bounds = generator.GetBounds();

    const uint32_t count = (uint32_t)vertices.size();
    // The generator's vertices are interleaved while the mesh takes one array a channel, so they
    // are split here and joined again in Render.
    dynamic_array<Vector3f> positions(count, MemoryLabel::TempAlloc);
    dynamic_array<ColorRGBA32> colors(count, MemoryLabel::TempAlloc);
    dynamic_array<Vector2f> uvs(count, MemoryLabel::TempAlloc);
    for (uint32_t i = 0; i < count; ++i)
    {
        positions[i] = vertices[i].position;
        colors[i] = vertices[i].color;
        uvs[i] = vertices[i].uv;
    }
    m_Mesh->SetVertices(positions.data(), count);
    m_Mesh->SetColors32(colors.data(), count);
    m_Mesh->SetUv(0, uvs.data(), count);
    // The colours are the layout's bytes; the device takes them as they are.
    m_Mesh->SetColorsInDeviceOrder(true);
    // Submesh numbers are material numbers. A material that drew nothing keeps its empty submesh,
    // so the later ones do not shift.
    const int materials = generator.GetMaterialCount();
    m_Mesh->SetSubMeshCount((uint32_t)materials);
    for (int material = 0; material < materials; ++material)
    {
        const dynamic_array<uint16_t>& indices = generator.GetIndices(material);
        if (!indices.empty())
            m_Mesh->SetIndicesComplex((uint32_t)material, indices.data(), (uint32_t)indices.size(),
                                      kMeshTopologyTriangles, kMeshIndices16Bit);
    }
    // The box is stretched to include the origin, and min and max put the edges in order.
    // Right-aligned text with x -50, width 50 and height 16 gives low (-50, 0) and high (0, 16),
    // so centre (-25, 8) and half size (25, 8).
    const Vector3f low(std::min(0.0f, std::min(m_Bounds.x, m_Bounds.x + m_Bounds.width)),
                       std::min(0.0f, std::min(m_Bounds.y, m_Bounds.y + m_Bounds.height)), 0.0f);
    const Vector3f high(std::max(0.0f, std::max(m_Bounds.x, m_Bounds.x + m_Bounds.width)),
                        std::max(0.0f, std::max(m_Bounds.y, m_Bounds.y + m_Bounds.height)), 0.0f);
    m_Mesh->SetBounds(AABB((low + high) * 0.5f, (high - low) * 0.5f));
    m_Mesh->SetChannelsDirty((uint32_t)kTextLayoutChannelMask, true);
    // Copied because the generator and its arrays end with this function.
    const dynamic_array<Vector2f>& cursors = generator.GetCursorPositions();
    m_CursorPositions.assign(cursors.begin(), cursors.end());
}

// ---- offsets and cursors -----------------------------------------------------------------------

Vector2f CachedTextLayout::GetTextOffset(const Rectf& rect) const
{
    // The generator aligns lines around x = 0, so only the rectangle enters into x, while y also
    // needs the text height. For anchor 4, rectangle (10, 20, 100, 40) and height 16: x = 10 + 50
    // = 60 and y = (20 + 60 - 16) / 2 = 32. Text taller than the rectangle sticks out equally
    // above and below in the middle row.
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height, th = m_Bounds.height;
    Vector2f offset;
    switch (m_Anchor)
    {
    case 0:
        offset = Vector2f(x, y);
        break;
    case 1:
        offset = Vector2f(x + w / 2.0f, y);
        break;
    case 2:
        offset = Vector2f(x + w, y);
        break;
    case 3:
        offset = Vector2f(x, (y + (y + h) - th) / 2.0f);
        break;
    case 4:
        offset = Vector2f(x + w / 2.0f, (y + (y + h) - th) / 2.0f);
        break;
    case 5:
        offset = Vector2f(x + w, (y + (y + h) - th) / 2.0f);
        break;
    case 6:
        offset = Vector2f(x, y + h - th);
        break;
    case 7:
        offset = Vector2f((x + (x + w)) / 2.0f, y + h - th);
        break;
    case 8:
        offset = Vector2f(x + w, y + h - th);
        break;
    default:
        return Vector2f(0.0f, 0.0f);
    }
    return Vector2f(TextLayoutSnap(offset.x, m_PixelCorrect), TextLayoutSnap(offset.y, m_PixelCorrect));
}

// An index equal to the text length is valid and means the pen after the last character; indices
// outside the text are clamped to its ends.
Vector2f CachedTextLayout::GetCursorPosition(const Rectf& rect, int index) const
{
    if (index < 0)
        index = 0;
    else
    {
        index = std::min(index, (int)m_Text.size());
        // The same test as in the generator's Prepare, since positions exist only for the code
        // units that were laid out.
        if ((long long)index * 4 + 4 >= 65536)
            index = kTextMaxCharacters;
    }
    if (m_CursorPositions.empty())
        return GetTextOffset(rect);
    index = std::min(index, (int)m_CursorPositions.size() - 1);
    const Vector2f offset = GetTextOffset(rect);
    return Vector2f(m_CursorPositions[index].x + offset.x, m_CursorPositions[index].y + offset.y);
}

// Binary search over the cursor positions, relying on their order: by line downwards, then by x
// within a line. A change to the layout that breaks this order breaks the search.
int CachedTextLayout::GetCursorIndex(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f offset = GetTextOffset(rect);
    const float px = point.x - offset.x, py = point.y - offset.y;
    const Font* font = GetFont();
    const float lineHeight =
        font != nullptr ? TextLayoutSnap(font->GetLineSpacing(m_FontSize), m_PixelCorrect) : 0.0f;
    const int n = (int)m_CursorPositions.size();
    int lo = 0, hi = n - 1;
    while (lo <= hi)
    {
        const int mid = (lo + hi) >> 1;
        const Vector2f& c = m_CursorPositions[mid];
        // The point is at or below the bottom of this cursor's line, so the answer lies further
        // on; the next test is the same for a point above the line.
        if (c.y <= py - lineHeight)
        {
            lo = mid + 1;
            continue;
        }
        if (c.y > py)
        {
            hi = mid - 1;
            continue;
        }
        const Vector2f& after = m_CursorPositions[std::min(mid + 1, n - 1)];
        const Vector2f& before = m_CursorPositions[std::max(mid - 1, 0)];
        // A cursor owns the span up to halfway to its neighbours on the same line; at a line's end
        // a far value stands in for the neighbour. With cursors at 0, 10 and 20, the middle one
        // owns 5 to 15, so x = 12 gives index 1 and x = 17 gives index 2.
        const float right = (c.x + (after.y == c.y && mid + 1 < n ? after.x : 10000.0f)) / 2.0f;
        const float left = (c.x + (before.y == c.y && mid > 0 ? before.x : -10000.0f)) / 2.0f;
        if (right < px)
            lo = mid + 1;
        else if (left > px)
            hi = mid - 1;
        else
            return mid;
    }
    // No exact hit: hi is the last cursor before the point. A point above the text, or a layout
    // with no cursors, leaves -1 and gives 0.
    return std::max(hi, 0);
}

// ---- drawing -----------------------------------------------------------------------------------

void CachedTextLayout::Render(const VertexChannelBindings& channels)
{
    // Stamped before the early returns, so an entry in use stays cached even in frames where
    // nothing can be drawn.
    m_LastUsed = GetTextLayoutFrameCount();
    if (m_Mesh == nullptr)
        return;
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const uint32_t vertexCount = m_Mesh->GetVertexCount();
    const uint32_t indexCount = m_Mesh->GetIndexCount();
    DynamicVBO& buffer = device->GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!buffer.GetChunk((uint32_t)kTextLayoutChannelMask, vertexCount, indexCount,
                         DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory))
        return;
    UIVertex* out = static_cast<UIVertex*>(vertexMemory);
    dynamic_array<Vector3f> positions(vertexCount, MemoryLabel::TempAlloc);
    dynamic_array<ColorRGBA32> colors(vertexCount, MemoryLabel::TempAlloc);
    dynamic_array<Vector2f> uvs(vertexCount, MemoryLabel::TempAlloc);
    m_Mesh->GetVertices(positions.data());
    m_Mesh->GetColors32(colors.data());
    m_Mesh->GetUv(0, uvs.data());
    for (uint32_t i = 0; i < vertexCount; ++i)
        out[i] = UIVertex{positions[i], colors[i], uvs[i]};
    // The indices were set as 16-bit, hence two bytes each. They go into one chunk, drawn with a
    // single set of channel bindings.
    if (indexCount != 0)
        std::memcpy(indexMemory, m_Mesh->GetIndexBuffer().data(), (size_t)indexCount * 2);
    buffer.ReleaseChunk(vertexCount, indexCount);
    buffer.DrawChunk(channels);
}

// ---- the cache ---------------------------------------------------------------------------------

namespace
{
void DeleteCachedTextLayout(CachedTextLayout* entry)
{
    // The entry was made with placement new in labelled memory, so it needs an explicit destructor
    // call and a free with the same label instead of delete.
    entry->~CachedTextLayout();
    FreeWithLabel(entry, MemoryLabel::Font);
}
} // namespace

CachedTextLayout* TextLayoutCache::Get(const TextLayoutKey& requested)
{
    TextLayoutKey key = requested;
    Font* font = key.font != nullptr ? key.font : GetBuiltinDefaultFont();
    bool warn = false;
    // The overrides are dropped before the lookup, so such a request shares the entry of one
    // without overrides. The warning waits until the lookup fails and is therefore not repeated
    // while the entry lives.
    if (font != nullptr && !font->IsDynamic() && (key.fontSize != 0 || key.fontStyle != 0))
    {
        warn = true;
        key.fontSize = 0;
        key.fontStyle = 0;
    }
    // 9 asks for any anchor; any other value past the table (bad data, a script's style) acts as 0.
    if (key.anchor != 9 && (key.anchor < 0 || key.anchor > 8))
        key.anchor = 0;
    const int column = key.anchor < 9 ? kAnchorColumn[key.anchor] : 0;
    // Alignment 3 is resolved before matching: anchor 5 with alignment 3 and anchor 5 with
    // alignment 2 are both stored as 2 and find the same entry.
    const int alignment = key.alignment == 3 ? column : key.alignment;
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    dynamic_array<CachedTextLayout*>& entries = TextLayoutEntries();
    for (CachedTextLayout* entry : entries)
        if (entry->Matches(key, fontID, alignment))
        {
            entry->m_LastUsed = GetTextLayoutFrameCount();
            return entry;
        }
    if (warn)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    CachedTextLayout* entry =
        new (LabelledNew(sizeof(CachedTextLayout), MemoryLabel::Font, 16)) CachedTextLayout();
    entry->m_WrapWidth = key.wrapWidth;
    entry->m_Anchor = key.anchor == 9 ? 0 : key.anchor;
    entry->m_Alignment = alignment;
    entry->m_LineSpacing = key.lineSpacing;
    entry->m_TabSize = key.tabSize;
    entry->m_RichText = key.richText;
    entry->m_FontID = fontID;
    entry->m_FontSize = key.fontSize;
    entry->m_FontStyle = key.fontStyle;
    entry->m_Color = key.color;
    entry->m_PixelCorrect = key.pixelCorrect;
    if (key.length > 0)
        entry->m_Text.assign(key.text, key.text + key.length);
    // Built before it joins the list: if requesting glyphs makes the font rebuild its texture and
    // clear the cache, the entry under construction is not among those deleted.
    entry->Build();
    entries.push_back(entry);
    ++s_TextLayoutBuilds;
    return entry;
}

namespace
{
// atomic_ref may require a stricter alignment than the plain integer has.
alignas(std::atomic_ref<uint32_t>::required_alignment) uint32_t s_MeasureEpoch = 0;
} // namespace

// Relaxed order is enough because the count publishes no other data. It wraps around, so compare
// it for difference, not for greater or less.
void TextLayoutCache::InvalidateMeasures()
{
    // A style read on the loading thread moves it too; readers on the main thread only compare.
    std::atomic_ref<uint32_t>(s_MeasureEpoch).fetch_add(1, std::memory_order_relaxed);
}

const uint32_t* TextLayoutCache::GetMeasureEpochAddress()
{
    return &s_MeasureEpoch;
}

uint64_t TextLayoutCache::GetBuildCount()
{
    return s_TextLayoutBuilds;
}

void TextLayoutCache::Purge(int idleFrames)
{
    const int frame = GetTextLayoutFrameCount();
    dynamic_array<CachedTextLayout*>& entries = TextLayoutEntries();
    // Goes backwards so that an erase shifts only entries already examined. With 5 idle frames, an
    // entry last used in frame 10 survives frame 15 and goes in frame 16.
    for (int i = (int)entries.size() - 1; i >= 0; --i)
        if (frame - entries[i]->GetLastUsedFrame() > idleFrames)
        {
            CachedTextLayout* entry = entries[i];
            entries.erase(entries.begin() + i);
            DeleteCachedTextLayout(entry);
        }
}

void TextLayoutCache::Clear()
{
    // Measures kept elsewhere came from the same glyph data, so they are declared stale along with
    // the entries.
    InvalidateMeasures();
    dynamic_array<CachedTextLayout*>& entries = TextLayoutEntries();
    // Deleting a mesh may not reach back here, but take the list first all the same.
    dynamic_array<CachedTextLayout*> taken(MemoryLabel::TempAlloc);
    taken.swap(entries);
    for (CachedTextLayout* entry : taken)
        DeleteCachedTextLayout(entry);
}

int TextLayoutCache::GetCount()
{
    return (int)TextLayoutEntries().size();
}

// The index must lie between 0 and GetCount() - 1, and the pointer is no longer valid once the
// entry is purged or cleared.
CachedTextLayout* TextLayoutCache::GetEntry(int index)
{
    return TextLayoutEntries()[(size_t)index];
}

void PurgeTextLayoutCache()
{
    TextLayoutCache::Purge();
}
