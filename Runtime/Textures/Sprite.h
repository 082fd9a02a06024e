#pragma once

// A rectangle of a 2D texture with the triangle geometry that draws it. The geometry arrives
// authored and serialized (positions only, in world units relative to the pivot); loading derives
// the texture coordinates. The sprite renderer draws the vertex and index arrays as they are.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/SpriteVertex.h"
#include "Runtime/Meshes/AssetUsers.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Texture2D;

// Only the position is stored; the texture coordinate is derived.
struct SerializedSpriteVertex
{
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(vertex.pos, "pos", 0x200000);
    }
    SpriteVertex vertex;
};
static_assert(sizeof(SerializedSpriteVertex) == sizeof(SpriteVertex), "sprite vertices stay 20 bytes");

struct SpriteRenderData
{
    // settingsRaw: the vertex UVs come from the positions through uvTransform.
    static constexpr uint32_t kUVsFromPositions = 0x80;

    SpriteRenderData();

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Derives the UVs once the texture resolves; keeps them dirty until it does.
    void UpdateUVs();
    // Position, colour and UV0 always; normal and tangent when the bindings ask for them.
    static uint32_t GetVertexChannels(uint32_t requestedChannels);

    const SpriteVertex* GetVertices() const { return reinterpret_cast<const SpriteVertex*>(vertices.data()); }
    uint32_t GetVertexCount() const { return static_cast<uint32_t>(vertices.size()); }
    uint32_t GetIndexCount() const { return static_cast<uint32_t>(indices.size()); }
    // Drawable: at least one index, every index naming a vertex.
    bool IsDrawable() const { return !indices.empty() && m_IndicesValid; }

    PPtr<Texture2D> texture;
    dynamic_array<SerializedSpriteVertex> vertices;
    dynamic_array<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool m_UVsDirty = true;
    bool m_IndicesValid = true;

    // After reading: indices past the vertex array make the geometry undrawable (logged once).
    void ValidateIndices(const char* spriteName);
};

class Sprite : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Sprite, NamedObject, 213)
  public:
    Sprite(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(Sprite)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // Local bounds from the rectangle and the pivot, never from the vertices.
    AABB GetBounds(const Vector2f& offset = Vector2f(0.0f, 0.0f)) const;

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float value) { m_PixelsToUnits = value; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t extrude) { m_Extrude = extrude; }

    // The batched sprite path records the device batch handle it drew with.
    void RecordBatchHandle(int32_t handle);
    // One-frame renderers that draw this sprite; told when it is destroyed.
    void AddIntermediateUser(ListNode<AssetUser>& node) { m_IntermediateUsers.PushBack(node); }

  protected:
    ~Sprite() override;

  private:
    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    int32_t m_BatchHandle = 0;
    bool m_HoldsBatchHandle = false;
    List<AssetUser> m_IntermediateUsers;
};
VORNA_DECLARE_CLASS_REGISTRAR(Sprite)

template <class TransferFunction> void SpriteRenderData::SerializeFields(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset", 0x200000);
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform", 0x200000);
    if constexpr (TransferFunction::kIsReading)
        m_UVsDirty = true;
}

template <class TransferFunction> void Sprite::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset", 0x200000);
    transfer.Transfer(m_Border, "m_Border", 0x200000);
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
    if constexpr (TransferFunction::kIsReading)
        m_RD.ValidateIndices(GetName());
}
