/*
 * Derives what a sprite needs once its stored data is read: texture coordinates from the vertex
 * positions, a verdict on the index array, and local bounds. Reading marks the coordinates dirty
 * and checks the indices; FinishLoading then runs the derivation, which stays pending while the
 * texture does not resolve. Destruction gives back the recorded batch handle and tells the linked
 * users.
 */
#include "Runtime/Textures/Sprite.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(Sprite, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Sprite)

SpriteRenderData::SpriteRenderData() : vertices(MemoryLabel::DynamicArray), indices(MemoryLabel::DynamicArray)
{
}

void SpriteRenderData::UpdateUVs()
{
    if (!m_UVsDirty)
        return;
    if ((settingsRaw & kUVsFromPositions) == 0)
    {
        m_UVsDirty = false;
        return;
    }
    const Texture2D* tex = texture.Dereference();
    if (tex == nullptr)
        return;
    int width = tex->GetDataWidth();
    int height = tex->GetDataHeight();
    // Coordinates refer to the size the device allocated when it cannot sample this one.
    if (tex->GetDimension() == 2 && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) && !tex->AllowsNPOTSize())
    {
        width = tex->GetGLWidth();
        height = tex->GetGLHeight();
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (SerializedSpriteVertex& v : vertices)
    {
        // uvTransform holds scale and offset for x, then for y, in texels: scale 100, offset 50
        // and position 0.5 on a 200 wide texture give (50 + 50) / 200 = 0.5.
        v.vertex.uv.x = (uvTransform.x * v.vertex.pos.x + uvTransform.y) / w;
        v.vertex.uv.y = (uvTransform.z * v.vertex.pos.y + uvTransform.w) / h;
    }
    m_UVsDirty = false;
}

uint32_t SpriteRenderData::GetVertexChannels(uint32_t requestedChannels)
{
    // Of the request only bits 1 and 5 get through: 0x3F gives 0x2F.
    return (requestedChannels & 0x22u) | 0x0Du;
}

void SpriteRenderData::ValidateIndices(const char* spriteName)
{
    const uint32_t count = GetVertexCount();
    // With 4 vertices index 3 passes and 4 fails. An empty index array passes here; IsDrawable
    // refuses it separately.
    const auto beyond =
        std::find_if(indices.begin(), indices.end(), [count](uint16_t i) { return i >= count; });
    m_IndicesValid = beyond == indices.end();
    if (!m_IndicesValid)
        ErrorString(
            FormatString("Sprite '%s': index %u names no vertex (%u vertices); the sprite is not drawn",
                         spriteName != nullptr ? spriteName : "", static_cast<unsigned>(*beyond),
                         static_cast<unsigned>(count)));
}

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Sprite::~Sprite()
{
    if (m_HoldsBatchHandle)
    {
        if (GfxDevice* device = GetTextureGfxDevice())
            device->ReleaseBatchHandle(m_BatchHandle);
        m_HoldsBatchHandle = false;
    }
    // Users are told while still linked, then unlinked so that no node stays in a destroyed list.
    NotifyAssetUsers(m_IntermediateUsers, kAssetUserEventDeleted);
    while (ListNode<AssetUser>* node = m_IntermediateUsers.Front())
        node->RemoveFromList();
}

void Sprite::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_RD.UpdateUVs();
}

AABB Sprite::GetBounds(const Vector2f& offset) const
{
    const float w = m_Rect.width / m_PixelsToUnits;
    const float h = m_Rect.height / m_PixelsToUnits;
    const float ox = m_Offset.x / m_PixelsToUnits;
    const float oy = m_Offset.y / m_PixelsToUnits;
    // The pivot offset shifts the box the other way: 200 pixels at 100 per unit with m_Offset.x 50
    // span x from -1.5 to 0.5.
    const Vector3f lo(offset.x - w * 0.5f - ox, offset.y - h * 0.5f - oy, -0.1f);
    const Vector3f hi(offset.x + w * 0.5f - ox, offset.y + h * 0.5f - oy, 0.1f);
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

void Sprite::RecordBatchHandle(int32_t handle)
{
    m_BatchHandle = handle;
    // The flag, not the value, marks a handle as held, so 0 can be held too.
    m_HoldsBatchHandle = true;
}
