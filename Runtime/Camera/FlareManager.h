#pragma once

// The process-wide registry of lens flares: one slot per registered flare (handles are slot
// indices and are reused), and per camera with a flare layer a brightness per slot that fades
// toward 1 while the flare is in view and unhidden, toward 0 otherwise. Main thread only.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <map>

class Camera;
class Flare;
class Material;
class VertexChannelBindings;

struct FlareSlot
{
    ColorRGBAf color;
    Vector3f position;
    int32_t flareID = 0;
    uint32_t layerMask = 0xFFFFFFFFu;
    uint32_t ignoreMask = 0xFFFFFFFFu;
    float strength = 0.0f;
    float fadeSpeed = 3.0f;
    bool infinite = false;
    bool used = true;
};

struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};

class FlareManager
{
  public:
    FlareManager();
    ~FlareManager();
    FlareManager(const FlareManager&) = delete;
    FlareManager& operator=(const FlareManager&) = delete;

    int AddFlare();
    void UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool infinite, float strength,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask, uint32_t ignoreMask);
    void RemoveFlare(int handle);
    // Keyed by the camera's instance ID.
    void AddCamera(int32_t cameraID);
    void RemoveCamera(int32_t cameraID);
    bool HasCamera(int32_t cameraID) const { return m_Brightness.count(cameraID) != 0; }

    // Brightness update for a camera over a time step, then drawing; RenderFlares uses the render
    // manager's current camera and the frame's delta time.
    void UpdateVisibility(const Camera& camera, float deltaTime);
    void RenderFlares();
    void RenderFlares(const Camera& camera, float deltaTime);
    // One flare's quads at a camera-space position; returns the vertex count (4 per element).
    static int BuildFlareVertices(const Flare& flare, const Vector3f& cameraSpacePosition, float intensity,
                                  const ColorRGBAf& slotColor, float fogFactor, FlareVertex* out);

    const dynamic_array<FlareSlot>& GetSlots() const { return m_Slots; }
    // -1 when the camera has no entry or the slot does not exist.
    float GetBrightness(int32_t cameraID, int handle) const;
    // Empties slots and cameras (between tests).
    void Clear();

  private:
    void DrawFlare(const Flare& flare, const Vector3f& cameraSpacePosition, float intensity,
                   const ColorRGBAf& color);

    std::map<int32_t, dynamic_array<float>> m_Brightness;
    dynamic_array<FlareSlot> m_Slots;
    // The pass the flares of the current texture draw with (RenderFlares only).
    const VertexChannelBindings* m_CurrentChannels = nullptr;
};

FlareManager& GetFlareManager();
