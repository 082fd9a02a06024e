#pragma once
// How transform-feedback skinning hands bone matrices to its shader: plain uniforms, a pooled
// uniform buffer, or a float texture (three in rotation, one row of three texels per bone).
// Each bone is 12 floats, the first three rows of its matrix. Main thread.

#include "Runtime/GfxDevice/GLES30/TransformFeedbackProgram.h"

#include <vector>

class DataBufferGLES30;
class GfxDeviceGLES30;

class TFMethod
{
  public:
    explicit TFMethod(int kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    // Where to write floatCount floats (null when nothing can be written).
    virtual float* MapBones(int floatCount) = 0;
    // Makes the written floats available to the GPU.
    virtual void UnmapBones() = 0;
    // Before the skinning draw, with the program current.
    virtual void Bind(int bonesLocation) = 0;
    virtual void AfterDraw() {}
    virtual bool Supports(int boneCount) const = 0;
    int GetKind() const { return m_Kind; }

  private:
    int m_Kind;
};

class UniformTFMethod : public TFMethod
{
  public:
    UniformTFMethod() : TFMethod(kTFBonesUniforms) {}
    float* MapBones(int floatCount) override;
    void UnmapBones() override {}
    void Bind(int bonesLocation) override;
    bool Supports(int boneCount) const override { return FitsUniforms(boneCount); }
    static bool FitsUniforms(int boneCount);

  private:
    std::vector<float> m_Floats;
};

class UniformBufferTFMethod : public TFMethod
{
  public:
    UniformBufferTFMethod() : TFMethod(kTFBonesUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* MapBones(int floatCount) override;
    void UnmapBones() override;
    void Bind(int bonesLocation) override;
    void AfterDraw() override;
    bool Supports(int boneCount) const override { return FitsUniformBuffer(boneCount); }
    static bool FitsUniformBuffer(int boneCount);

  private:
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Size = 0;
    bool m_Mapped = false;
};

class TextureTFMethod : public TFMethod
{
  public:
    explicit TextureTFMethod(GfxDeviceGLES30& device);
    ~TextureTFMethod() override;
    float* MapBones(int floatCount) override;
    void UnmapBones() override;
    void Bind(int bonesLocation) override;
    void AfterDraw() override;
    bool Supports(int boneCount) const override;
    unsigned GetCurrentTexture() const { return m_Textures[m_Current]; }

  private:
    GfxDeviceGLES30& m_Device;
    unsigned m_Textures[3] = {};
    int m_Current = 0;
    int m_Rows = 0;
    int m_AllocatedRows[3] = {};
};
