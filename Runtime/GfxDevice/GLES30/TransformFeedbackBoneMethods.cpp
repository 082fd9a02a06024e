/*
 * Carries bone matrices from the CPU to the skinning shader by three interchangeable routes. Each
 * draw runs MapBones, the caller's writes, UnmapBones, Bind and then AfterDraw, which lets the
 * buffer go or moves on to the next texture. The texture route, and the buffer route when buffers
 * are not mapped for writing, share one static staging array, so one method's map and unmap must
 * not be interleaved with another's.
 */
#include "Runtime/GfxDevice/GLES30/TransformFeedbackBoneMethods.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

namespace
{
// Shared by the methods that do not write GL memory directly; grown, never shrunk.
std::vector<float>& TFBoneStaging(int floatCount)
{
    static std::vector<float> s_Staging;
    // Growing may move the storage, so an earlier pointer is good only until a larger request.
    if ((int)s_Staging.size() < floatCount)
        s_Staging.resize((size_t)floatCount);
    return s_Staging;
}
} // namespace

float* UniformTFMethod::MapBones(int floatCount)
{
    m_Floats.resize((size_t)floatCount);
    return m_Floats.data();
}

void UniformTFMethod::Bind(int bonesLocation)
{
    // The count is in vec4s: 30 bones are 360 floats, sent as 90 vectors.
    GLES_CALL(glUniform4fv)(bonesLocation, (GLsizei)(m_Floats.size() / 4), m_Floats.data());
}

bool UniformTFMethod::FitsUniforms(int boneCount)
{
    // Three vec4s per bone after setting ten aside: 1024 components give (256 - 10) / 3 = 82, and
    // the strict comparison admits up to 81 bones.
    return boneCount < (GetDeviceCapabilities().maxVertexUniformComponents / 4 - 10) / 3;
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer)
    {
        if (m_Mapped)
            m_Buffer->Unmap();
        m_Buffer->Release();
    }
}

float* UniformBufferTFMethod::MapBones(int floatCount)
{
    m_Size = 4 * floatCount;
    // A buffer is still held here if the last cycle never reached AfterDraw; it goes back before
    // another is acquired.
    if (m_Buffer)
    {
        if (m_Mapped)
            m_Buffer->Unmap();
        m_Buffer->Release();
    }
    m_Mapped = false;
    m_Buffer = DataBufferPoolGLES30::Get().AcquireBuffer(m_Size, kDataBufferDynamicUniforms);
    if (!GetDeviceCapabilities().mapBuffersForWriting)
        return TFBoneStaging(floatCount).data();
    m_Buffer->EnsureStorage(m_Size);
    void* pointer = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    m_Mapped = pointer != nullptr;
    return static_cast<float*>(pointer);
}

void UniformBufferTFMethod::UnmapBones()
{
    if (!m_Buffer)
        return;
    // When mapping was expected but failed, neither branch runs: MapBones returned null, so there
    // are no floats to send.
    if (m_Mapped)
        m_Buffer->Unmap();
    else if (!GetDeviceCapabilities().mapBuffersForWriting)
        m_Buffer->Upload(0, m_Size, TFBoneStaging(m_Size / 4).data());
    m_Mapped = false;
}

void UniformBufferTFMethod::Bind(int)
{
    GLES3_CALL(glBindBufferBase)(GL_UNIFORM_BUFFER, 0, m_Buffer ? m_Buffer->GetName() : 0);
}

void UniformBufferTFMethod::AfterDraw()
{
    if (!m_Buffer)
        return;
    m_Buffer->RecordUse();
    m_Buffer->Release();
    m_Buffer = nullptr;
}

bool UniformBufferTFMethod::FitsUniformBuffer(int boneCount)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // A bone takes 48 bytes, three vec4s, so a 16384 byte block holds 341.
    return caps.hasUniformBufferSkinning && caps.maxUniformBlockSize / 48 >= boneCount;
}

TextureTFMethod::TextureTFMethod(GfxDeviceGLES30& device) : TFMethod(kTFBonesTexture), m_Device(device)
{
    GLES_CALL(glGenTextures)(3, m_Textures);
}

TextureTFMethod::~TextureTFMethod()
{
    // Unit 0 may hold one of them; the device's record of it must not outlive the name.
    m_Device.BindSkinningTexture(0);
    GLES_CALL(glDeleteTextures)(3, m_Textures);
}

bool TextureTFMethod::Supports(int boneCount) const
{
    return GetDeviceCapabilities().maxTextureSize >= boneCount;
}

float* TextureTFMethod::MapBones(int floatCount)
{
    m_Rows = floatCount / 12;
    return TFBoneStaging(floatCount).data();
}

void TextureTFMethod::UnmapBones()
{
    const float* staging = TFBoneStaging(m_Rows * 12).data();
    m_Device.BindSkinningTexture(m_Textures[m_Current]);
    // The shader addresses rows as fractions of the bone count: a taller texture is made anew.
    if (m_AllocatedRows[m_Current] != m_Rows)
    {
        // Nearest filtering keeps neighbouring bones from being blended.
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        GLES_CALL(glTexImage2D)(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, staging);
    }
    else
        GLES_CALL(glTexSubImage2D)(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, staging);
    m_AllocatedRows[m_Current] = m_Rows;
}

void TextureTFMethod::Bind(int)
{
    m_Device.BindSkinningTexture(m_Textures[m_Current]);
}

void TextureTFMethod::AfterDraw()
{
    m_Device.BindSkinningTexture(0);
    // Moving on after each draw means the next bones go to a different texture from the one just
    // drawn with.
    m_Current = (m_Current + 1) % 3;
}
