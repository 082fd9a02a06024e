/*
 * Keeps a sprite's texture, bounds and tint ready for drawing and draws it alone or in runs. A
 * change of sprite marks the bounds as changed and refills the property block, which the draw
 * calls later hand to the device. A single draw writes local-space vertices into the streaming
 * buffer, while batched drawing splits the items into runs by index count and passes each item's
 * matrix to the device. Both paths bake the tint into the vertices and skip a sprite without
 * drawable geometry.
 */
#include "Runtime/Camera/SpriteRenderer.h"

#include "Runtime/Camera/SpriteRendererAnimationBinding.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/VertexKernels.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/PrimitiveServices.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Sprite.h"
#include "Runtime/Textures/Texture2D.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(SpriteRenderer, kConcreteClass, &SpriteRenderer::InitializeClass,
                                            nullptr, &SpriteRenderer::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(SpriteRenderer)

namespace
{
// Empty until the graphics hook has run and emptied again by CleanupClass. ResetAfterAdd gives it
// to newly added components.
PPtr<Material> s_DefaultSpriteMaterial;

// A sprite that resolves and has geometry to draw, or null.
const Sprite* DrawableSprite(const PPtr<Sprite>& reference)
{
    const Sprite* sprite = reference.Dereference();
    return sprite != nullptr && sprite->GetRenderData().IsDrawable() ? sprite : nullptr;
}

// The sprite kernels write position (and normal and tangent) with colour and UV0; a tangent
// is only written together with a normal.
uint32_t SpriteKernelChannels(uint32_t channels)
{
    // Adds the normal bit when the tangent bit is set: 0x20 becomes 0x22, while a mask with
    // neither bit is returned unchanged. Render sizes its chunk with this result, so the chunk has
    // room for what the chosen kernel writes.
    return (channels & 0x22u) != 0 ? channels | 0x02u : channels;
}

SpriteKernel SpriteKernelForChannels(uint32_t channels)
{
    // The tangent bit has to be tested first. A mask that went through SpriteKernelChannels
    // carries the normal bit beside it, so testing for normals first would pick the kernel that
    // leaves the tangents unwritten.
    if ((channels & 0x20u) != 0)
        return &TransformSpriteKernelPNT;
    if ((channels & 0x02u) != 0)
        return &TransformSpriteKernelPN;
    return &TransformSpriteKernelP;
}
} // namespace

SpriteRenderer::SpriteRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererSprite, label, mode)
{
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::InitializeClass()
{
    // The material lookup is only registered here and runs when the graphics hook fires.
    // CleanupClass has to unregister the same function.
    GetGlobalHookTable()[kDidInitializeGraphicsHook].Register(&SpriteRenderer::FindDefaultSpriteMaterial);
    SpriteRendererAnimationBinding::Create();
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalHookTable()[kDidInitializeGraphicsHook].Unregister(&SpriteRenderer::FindDefaultSpriteMaterial);
    SpriteRendererAnimationBinding::Destroy();
    s_DefaultSpriteMaterial = PPtr<Material>();
}

void SpriteRenderer::FindDefaultSpriteMaterial()
{
    Object* material = GetPrimitiveServices().GetBuiltinResource(Material::kClassID, "Sprites-Default.mat");
    s_DefaultSpriteMaterial = PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0);
}

void SpriteRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading fills m_Sprite without going through SetSprite, so the bounds and the property block
    // are brought up to date here.
    BoundsChanged();
    SetupProperties();
}

void SpriteRenderer::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    SetMaterialCount(1);
    SetMaterial(s_DefaultSpriteMaterial, 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite)
{
    // Setting the same reference again does no work, which matters to callers such as an animation
    // curve that may write the same sprite repeatedly.
    if (sprite == m_Sprite)
        return;
    // The new sprite is stored before SetupProperties runs, because that method reads m_Sprite
    // rather than taking an argument.
    m_Sprite = sprite;
    BoundsChanged();
    SetupProperties();
}

void SpriteRenderer::SetupProperties()
{
    const Sprite* sprite = m_Sprite.Dereference();
    if (sprite == nullptr)
        return;
    static const FastPropertyName mainTex("_MainTex");
    static const FastPropertyName texelSize("_MainTex_TexelSize");
    MaterialPropertyBlock& block = GetOrCreatePropertyBlock();
    const Texture2D* texture = sprite->GetRenderData().texture.Dereference();
    // A sprite whose texture does not resolve still replaces both entries, with an empty texture
    // ID and a zero size, so nothing of the previous sprite's texture stays in the block.
    block.ReplaceTexture(mainTex.index, kTexDim2D,
                         texture != nullptr ? texture->GetTextureID() : TextureID());
    const Vector4f size = texture != nullptr ? Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                                        static_cast<float>(texture->GetDataWidth()),
                                                        static_cast<float>(texture->GetDataHeight()))
                                             : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    block.ReplaceVector(texelSize.index, size);
    // The hash depends on the contents of the block, so it is computed after both replacements.
    ComputeCustomPropertiesHash();
}

uint32_t SpriteRenderer::GetVertexColor() const
{
    // The conversion works on the floating-point colour, before it is cut to 8 bits per channel.
    // Opaque red packs to 0xFF0000FF, with red in the lowest byte and alpha in the highest.
    const ColorRGBAf color = IsActiveColorSpaceLinear() ? GammaToLinearSpace(m_Color) : m_Color;
    return ColorRGBA32(color).GetPacked();
}

void SpriteRenderer::GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const
{
    indexCount = vertexCount = 0;
    if (const Sprite* sprite = DrawableSprite(m_Sprite))
    {
        indexCount = sprite->GetRenderData().GetIndexCount();
        vertexCount = sprite->GetRenderData().GetVertexCount();
    }
}

void SpriteRenderer::GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices) const
{
    vertices = nullptr;
    indices = nullptr;
    if (const Sprite* sprite = DrawableSprite(m_Sprite))
    {
        vertices = sprite->GetRenderData().GetVertices();
        indices = sprite->GetRenderData().indices.data();
    }
}

void SpriteRenderer::UpdateTransformInfo()
{
    const Transform* transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        // Sprites are always drawn as if non-uniformly scaled.
        int type = 0;
        if (transform != nullptr)
            type = static_cast<int>(transform->ComposeLocalToWorldMatrix(info.worldMatrix));
        else
            info.worldMatrix.SetIdentity();
        // Replaces the two lowest bits with 2 and keeps the higher ones: a type of 1 becomes 2,
        // and 5 becomes 6.
        info.transformType = (type & ~3) | 2;
        info.invScale = 1.0f;
    }
    if (m_BoundsDirty)
        UpdateLocalBounds();
    // The world box depends on both the matrix and the local box, so it is computed after both and
    // on every call, whichever of the two was dirty.
    TransformAABBByMatrixCorners(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::UpdateLocalBounds()
{
    const Sprite* sprite = m_Sprite.Dereference();
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds() : AABB::zero;
}

void SpriteRenderer::Render(int, const VertexChannelBindings& channels)
{
    const Sprite* sprite = DrawableSprite(m_Sprite);
    if (sprite == nullptr || !HasGfxDevice())
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    const uint32_t mask = SpriteKernelChannels(SpriteRenderData::GetVertexChannels(channels.GetSourceMask()));
    void* vertices = nullptr;
    void* indices = nullptr;
    // The chunk is reserved for exactly the counts that are written and released below. If none is
    // to be had, the sprite is not drawn this time.
    if (!buffer.GetChunk(mask, data.GetVertexCount(), data.GetIndexCount(), DynamicVBO::kDrawIndexedTriangles,
                         &vertices, &indices))
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    const uint8_t* source = reinterpret_cast<const uint8_t*>(data.GetVertices());
    // The identity matrix leaves the positions in the sprite's local space. This method sets no
    // world matrix, so the caller must have put the right one on the device.
    SpriteKernelForChannels(mask)(source, source + data.GetVertexCount() * sizeof(SpriteVertex), identity,
                                  static_cast<uint8_t*>(vertices), GetVertexColor());
    std::copy(data.indices.begin(), data.indices.end(), static_cast<uint16_t*>(indices));
    buffer.ReleaseChunk(data.GetVertexCount(), data.GetIndexCount());
    if (m_CustomProperties != nullptr)
        device.SetMaterialProperties(*m_CustomProperties);
    buffer.DrawChunk(channels);
}

void SpriteRenderer::RenderBatch(const BatchInstance* items, size_t count,
                                 const VertexChannelBindings& channels)
{
    RenderMultiple(items, count, channels);
}

// Gathers consecutive items into runs of at most kMaxBatchIndices indices. The renderer in every
// item must be a SpriteRenderer, since the casts are unchecked. With index counts of 1000, 900 and
// 300, the first two form a run of 1900; the third would make 2200, so that run is drawn and the
// third starts the next one.
void SpriteRenderer::RenderMultiple(const BatchInstance* items, size_t count,
                                    const VertexChannelBindings& channels)
{
    size_t runStart = 0;
    size_t runLength = 0;
    uint32_t runIndices = 0;
    for (size_t i = 0; i < count;)
    {
        const SpriteRenderer& renderer = *static_cast<const SpriteRenderer*>(items[i].renderer);
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
        renderer.GetGeometrySize(indexCount, vertexCount);
        if (renderer.m_Sprite.Dereference() == nullptr)
        {
            // Passed over; a run goes on across it.
            if (runLength == 0)
                runStart = i + 1;
            else
                ++runLength;
            ++i;
            continue;
        }
        // A sprite that resolves but has nothing to draw counts as 0 indices, so it fits into any
        // run and RenderRun passes over it.
        if (runIndices + indexCount <= kMaxBatchIndices)
        {
            if (runLength == 0)
                runStart = i;
            runIndices += indexCount;
            runLength = i + 1 - runStart;
            ++i;
            continue;
        }
        // The open run is drawn and the same item is looked at again, because i does not advance.
        // On that second look the run is empty, so the item either starts a new run or, if it is
        // too large by itself, falls through to be drawn alone.
        if (runLength != 0)
        {
            RenderRun(items + runStart, runLength, channels);
            runLength = 0;
            runIndices = 0;
            runStart = i;
            continue;
        }
        // One sprite with more indices than a run holds goes alone.
        RenderRun(items + i, 1, channels);
        ++i;
        runStart = i;
    }
    // Draws the last run, which the loop leaves open. A run without any indices is dropped.
    if (runIndices != 0)
        RenderRun(items + runStart, runLength, channels);
}

void SpriteRenderer::RenderRun(const BatchInstance* items, size_t count,
                               const VertexChannelBindings& channels)
{
    if (count == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    uint32_t indexTotal = 0;
    uint32_t vertexTotal = 0;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
        static_cast<const SpriteRenderer*>(items[i].renderer)->GetGeometrySize(indexCount, vertexCount);
        indexTotal += indexCount;
        vertexTotal += vertexCount;
    }
    // The property block of the first renderer serves the whole run, so items batched together
    // must agree on their texture and other properties.
    const SpriteRenderer& first = *static_cast<const SpriteRenderer*>(items[0].renderer);
    if (first.m_CustomProperties != nullptr)
        device.SetMaterialProperties(*first.m_CustomProperties);
    const uint32_t mask = SpriteRenderData::GetVertexChannels(channels.GetSourceMask());
    // Read once, so every sprite in the run records the same handle.
    const int32_t batchHandle = device.GetBatchHandle();
    // The totals must cover everything appended below. If batching cannot begin, the method
    // returns without the matching EndDynamicBatching.
    if (!device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    for (size_t i = 0; i < count; ++i)
    {
        const SpriteRenderer& renderer = *static_cast<const SpriteRenderer*>(items[i].renderer);
        const SpriteVertex* vertices = nullptr;
        const uint16_t* indices = nullptr;
        renderer.GetGeometry(vertices, indices);
        // Undrawable sprites added 0 to the totals above, so skipping them keeps the totals right.
        // Past this check the sprite is known to resolve, which is why it is dereferenced below
        // without a test.
        if (indices == nullptr)
            continue;
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
        renderer.GetGeometrySize(indexCount, vertexCount);
        renderer.m_Sprite.Dereference()->RecordBatchHandle(batchHandle);
        device.DynamicBatchSprite(&items[i].xform, vertices, vertexCount, indices, indexCount,
                                  renderer.GetVertexColor());
    }
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(0);
}
