#pragma once

// The forward loop's shadows for one run: which objects receive, the main directional light's
// shadow and one record per shadowed spot or point light, their maps drawn before the objects,
// and the receiver set-up of the base and additive passes.

#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class BaseRenderer;
class Camera;
class RenderTexture;
struct ActiveLight;
struct CullingOutput;
struct ForwardLightsBlock;
struct RenderLoopState;
struct RenderQueueEntry;
struct VisibleNode;
namespace Shadeline
{
class SubShader;
}

struct ShadowLightRecord
{
    const ActiveLight* light = nullptr;
    RenderTexture* texture = nullptr;
    Matrix4x4f matrix;
    MinMaxAABB bounds;
};

class ForwardShadows
{
  public:
    ForwardShadows();
    ~ForwardShadows();
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    // Shadows are drawn for an opaque list when the device, the quality level and the camera's
    // culling allow them.
    void Begin(bool opaque, const CullingOutput& output, const Camera& camera);
    bool IsEnabled() const { return m_Enabled; }
    // Entry entryIndex of the list with its lights.
    void AddObject(uint32_t entryIndex, const VisibleNode& node, const ForwardLightsBlock& block,
                   const Shadeline::SubShader& subShader);
    // The maps, drawn before anything of the run (the main light's collected in screen space when
    // the device does so); the camera's target and matrices are current again afterwards.
    void RenderMaps(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list, bool clear,
                    RenderTexture* prePassScreenShadow);
    bool IsMainShadowPresent() const { return m_Main.texture != nullptr; }
    bool AnyShadows() const { return m_AnyShadows; }
    bool Receives(const BaseRenderer& renderer, const AABB& bounds) const;
    // Receiver constants and keywords for the base pass of a receiving object; false when the
    // object's main light has no shadow drawn.
    bool SetupBasePass(const ForwardLightsBlock& block, bool receives);
    bool SetupAddLight(const ActiveLight& light, bool receives);
    // Gives every map back to the temporary-texture pool.
    void Release();

    const ShadowLightRecord& GetMainRecord() const { return m_Main; }
    const dynamic_array<ShadowLightRecord>& GetLightRecords() const { return m_Records; }

  private:
    void RenderForwardShadowMap(ShadowLightRecord& record, RenderLoopState* collectFor,
                                const dynamic_array<RenderQueueEntry>* list, bool clear);

    const Camera* m_Camera = nullptr;
    ShadowCullData m_Data;
    bool m_Enabled = false;
    bool m_AnyShadows = false;
    bool m_Soft = false;
    bool m_DualLightmaps = false;
    bool m_Collects = false;
    const ActiveLight* m_MainShadowLight = nullptr;
    MinMaxAABB m_MainReceiverBounds;
    // Entries inside the shadow range: they draw into the main light's screen-space collection.
    dynamic_array<uint32_t> m_MainReceivers;
    bool m_MainScreenSpace = false;
    // The main texture is the pre-pass's, which the render loop gives back.
    bool m_MainBorrowed = false;
    ShadowLightRecord m_Main;
    dynamic_array<ShadowLightRecord> m_Records;
};
