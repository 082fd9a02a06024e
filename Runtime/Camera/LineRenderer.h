#pragma once

// A polyline drawn as a camera-facing strip whose width runs from a start to an end width and
// whose colour runs from a start to an end colour. The strip is rebuilt per camera at draw time
// into the streaming buffer; scripts set the points. A line with fewer than two points is not
// in the scene.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Text/LineStrip.h"

class LineRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(LineRenderer, Renderer, 120)
  public:
    LineRenderer(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(LineRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // A negative count is an error and becomes 0.
    void SetVertexCount(int count);
    int GetVertexCount() const { return static_cast<int>(m_Positions.size()); }
    // An index outside the points is an error and changes nothing.
    void SetPosition(int index, const Vector3f& position);
    const Vector3f& GetPosition(int index) const { return m_Positions[index]; }
    void SetWidth(float start, float end);
    void SetColors(const ColorRGBAf& start, const ColorRGBAf& end);
    void SetUseWorldSpace(bool value);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    const LineParameters& GetParameters() const { return m_Parameters; }

  protected:
    ~LineRenderer() override;

  private:
    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    dynamic_array<Vector3f> m_Positions;
};
VORNA_DECLARE_CLASS_REGISTRAR(LineRenderer)

template <class TransferFunction> void LineRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Positions, "m_Positions", 0x800);
    transfer.Transfer(m_Parameters, "m_Parameters", 0x800);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}
