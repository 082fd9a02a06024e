#pragma once

// Test seams of the device layer: shader properties numbered and valued by the test, and a
// renderer that writes what it is asked to draw.

#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/IShaderProperties.h"

#include <map>
#include <string>
#include <vector>

// Names get IDs in the order first asked for (from 0), or the ID the test gave them; values are
// what the test stored per ID; the sheet pointer is ignored.
class FakeShaderProperties : public IShaderProperties
{
  public:
    FakeShaderProperties() { m_Previous = SetShaderProperties(this); }
    ~FakeShaderProperties() override { SetShaderProperties(m_Previous); }

    void Name(const std::string& name, int id) { m_IDs[name] = id; }
    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetVector(int id, const Vector4f& value) { m_Vectors[id] = value; }
    void SetMatrix(int id, std::vector<float> values) { m_Matrices[id] = std::move(values); }
    void SetTexture(int id, int texture) { m_Textures[id] = texture; }

    int PropertyIDFromName(const char* name) override;
    const char* PropertyNameFromID(int id) override;
    const float* LookupFloat(const Shadeline::PropertySheet*, int id, PropertySource& source) override;
    const Vector4f* LookupVector(const Shadeline::PropertySheet*, int id, PropertySource& source) override;
    const float* LookupMatrix(const Shadeline::PropertySheet*, int id, int wanted, int& count,
                              PropertySource& source) override;
    const int* LookupBuffer(const Shadeline::PropertySheet*, int id, PropertySource& source) override;
    const void* PrepareTextureBinding(const Shadeline::PropertySheet*, int id, int dimension,
                                      int matrixProperty, TexEnvBinding& binding, PropertySource& source,
                                      PropertySource& scaleOffsetSource) override;

  private:
    IShaderProperties* m_Previous;
    std::map<std::string, int> m_IDs;
    int m_NextID = 0;
    std::map<int, float> m_Floats;
    std::map<int, Vector4f> m_Vectors;
    std::map<int, std::vector<float>> m_Matrices;
    std::map<int, int> m_Textures;
    float m_Zero = 0.0f;
    Vector4f m_ZeroVector;
    int m_ZeroBuffer = 0;
    float m_Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// A renderer that appends "name:Render subset" or "name:RenderBatch count" to a shared log.
class LoggingBatchRenderable : public IBatchRenderable
{
  public:
    LoggingBatchRenderable(std::vector<std::string>& log, std::string name, uint8_t type,
                           int particleMode = 0)
        : m_Log(log), m_Name(std::move(name)), m_Type(type), m_ParticleMode(particleMode)
    {
    }
    uint8_t GetBatchRendererType() const override { return m_Type; }
    int GetParticleRenderMode() const override { return m_ParticleMode; }
    void Render(int subsetIndex, const VertexChannelBindings&) override;
    void RenderBatch(const BatchInstance* items, size_t count, const VertexChannelBindings&) override;

  private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
    uint8_t m_Type;
    int m_ParticleMode;
};

// The path of a file beside the tests (the source tree's tests/GfxDevice).
std::string GfxDeviceTestFile(const std::string& name);
