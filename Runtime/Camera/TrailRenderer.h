#pragma once

// A fading ribbon behind a moving object: while the transform moves it records the position
// whenever it has moved far enough from the last recorded point, forgets points older than its
// time, and draws the points as a camera-facing strip, widths from start (at the object) to end
// (at the tail), colours through a table of five. It can destroy its game object once the
// trail has died out.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Text/LineStrip.h"

#include <deque>

class TrailRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96)
  public:
    static constexpr int kTrailColorCount = 5;
    struct TrailPoint
    {
        Vector3f position;
        float time;
    };
    // Newest first.
    typedef std::deque<TrailPoint, StlLabelledAllocator<TrailPoint, MemoryLabel::Renderer>> TrailPoints;

    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    static void InitializeClass();
    static void OnTrailTransformChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(TrailRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void SetTime(float time) { m_Time = time; }
    float GetTime() const { return m_Time; }
    void SetStartWidth(float width) { m_Parameters.startWidth = width; }
    void SetEndWidth(float width) { m_Parameters.endWidth = width; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    void SetAutodestruct(bool value) { m_Autodestruct = value; }
    void SetColor(int index, const ColorRGBA32& color) { m_Colors[index] = color; }
    const ColorRGBA32& GetColor(int index) const { return m_Colors[index]; }
    const TrailPoints& GetPoints() const { return m_Points; }
    const MinMaxAABB& GetBoundsBox() const { return m_BoundsBox; }

  protected:
    ~TrailRenderer() override;

  private:
    // The five colours stored as a gradient of "m_Color[0]" .. "m_Color[4]".
    struct TrailGradient
    {
        ColorRGBA32* colors;
        static const char* GetTypeString() { return "Gradient"; }
        template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
        {
            static const char* const kNames[kTrailColorCount] = {"m_Color[0]", "m_Color[1]", "m_Color[2]",
                                                                 "m_Color[3]", "m_Color[4]"};
            for (int i = 0; i < kTrailColorCount; ++i)
                transfer.Transfer(colors[i], kNames[i], 0x800);
        }
    };
    Vector3f GetTrailHeadPosition() const;

    bool m_Moved = false;
    bool m_HadTrail = false;
    TrailPoints m_Points;
    MinMaxAABB m_BoundsBox{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    ColorRGBA32 m_Colors[kTrailColorCount];
    LineParameters m_Parameters;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(TrailRenderer)

template <class TransferFunction> void TrailRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Time, "m_Time", 0x800);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", 0x800);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", 0x800);
    TrailGradient gradient{m_Colors};
    transfer.Transfer(gradient, "m_Colors", 0x800);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    if constexpr (TransferFunction::kIsReading)
    {
        if (!m_Autodestruct)
            m_HadTrail = false;
    }
}
