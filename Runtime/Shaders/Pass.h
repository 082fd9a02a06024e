#pragma once

// The run-time pass: a normal pass with its render state, texture stages and programs, or a grab
// pass that copies the screen into a texture. Shared between sub-shaders (a use-pass and a
// fallback copy share the passes they take over) with a plain reference count; main thread only.
// The pass-state operations (static members taking a PassRenderState) live in
// PassStateApplication.cpp.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/PassRenderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <string>
#include <vector>

class Shader;
struct TextureCombinersHandle;

namespace Shadeline
{
class PropertySheet;
class SubProgram;

// Values of a pass's "LIGHTMODE" tag.
enum LightMode : int
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount
};
// "ALWAYS" ... "SHADOWCOLLECTOR"; null outside 0-9.
const char* GetLightModeName(int lightMode);

enum PassKind : int
{
    kPassNormal = 0,
    kPassGrab = 2,
};

class Pass
{
  public:
    explicit Pass(int kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddRef() { ++m_RefCount; }
    // Destroys the pass at 0.
    void Release();
    int GetRefCount() const { return m_RefCount; }

    // Releases the programs and the texture combiners (both are rebuilt on demand).
    void ReleaseDeviceResources();
    // From the "LIGHTMODE" tag (or lighting), with the "REQUIREOPTIONS" options; logs a value
    // that names no light mode and uses 0.
    int ComputeLightMode();
    int GetLightMode() const { return m_LightModeAndOptions >> 16; }
    int GetLightModeOptions() const { return m_LightModeAndOptions & 0xFFFF; }
    // A grab pass needs render textures; a normal pass its state and its texture combiners,
    // made here on first use. Prints why a normal pass cannot be drawn.
    bool IsSupported(const PropertySheet* sheet);
    // Completes the channel bindings for the sheet; the mask of the source channels used.
    uint32_t PrepareChannelBindings(const PropertySheet* sheet);
    // Applies the pass for drawing; the bindings to draw with, or null (grab passes).
    const VertexChannelBindings* Apply(int stateKey, const PropertySheet* sheet, Shader* shader);
    // The key of the values every variant of this pass's programs reads from the sheet, with
    // the keywords.
    uint32_t ComputeStateKey(ShaderKeywordSet keywords, const PropertySheet* sheet, Shader* shader);

    // The pass-state operations.
    // A usable program is stored (with a reference) and its used channels returned; null and
    // unusable programs return 0, the latter marking the state.
    static uint32_t SetProgram(PassRenderState& state, int slot, Program* program, Shader* shader);
    // The IDs of the 28 device-state parameters into the state's list and the shader's list.
    static void CollectStateProperties(PassRenderState& state, const PropertySheet* defaultSheet,
                                       dynamic_array<int>& shaderStateProperties);
    // The set of the key, made from the sheet's values when absent.
    static const PassRenderState::DeviceStateSet& CreateDeviceStates(PassRenderState& state, int key,
                                                                     const PropertySheet* sheet);
    static bool IsStateSupported(const PassRenderState& state);
    // The sub-program of each slot for the active keywords (null for empty slots); a GLSL
    // fragment program without a vertex program takes the error shader's programs instead.
    static void ChooseSubPrograms(PassRenderState& state, Shader* shader, SubProgram* out[kShaderTypeCount]);
    static const VertexChannelBindings* ApplyFixedFunctionState(PassRenderState& state, int key,
                                                                const PropertySheet* sheet, Shader* shader);
    static bool HasShadowVariants(const PassRenderState& state);

    PassRenderState& GetState() { return m_State; }
    const PassRenderState& GetState() const { return m_State; }
    VertexChannelBindings& GetChannelBindings() { return m_ChannelBindings; }
    const VertexChannelBindings& GetChannelBindings() const { return m_ChannelBindings; }
    uint32_t GetUsedChannels() const { return m_UsedChannels; }
    void AddUsedChannels(uint32_t channels) { m_UsedChannels |= channels; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    int GetKind() const { return m_Kind; }
    int GetTextureStageCount() const { return (int)m_TextureStages.size(); }
    const TextureStage* GetTextureStages() const { return m_TextureStages.data(); }
    dynamic_array<TextureStage>& GetTextureStageArray() { return m_TextureStages; }
    TextureCombinersHandle* GetTextureCombiners() const { return m_TextureCombiners; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    int GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int nameID) { m_GrabTextureName = nameID; }
    // Ascending property IDs the pass's state and programs read.
    std::vector<int>& GetStateProperties() { return m_StateProperties; }
    const std::vector<int>& GetStateProperties() const { return m_StateProperties; }
    // Stable and distinct for every pass made in the process (the state keys hash it).
    uint32_t GetIdentity() const { return m_Identity; }

  private:
    ~Pass();
    void ComputeDefaultChannelBindings(const PropertySheet* sheet);
    void ApplyGrabPass();

    PassRenderState m_State;
    VertexChannelBindings m_ChannelBindings;
    uint32_t m_UsedChannels = 0;
    std::string m_Name;
    int m_Kind;
    dynamic_array<TextureStage> m_TextureStages;
    TextureCombinersHandle* m_TextureCombiners = nullptr;
    int m_RefCount = 1;
    int m_LightModeAndOptions = 0;
    ShaderTagMap m_Tags;
    int m_GrabTextureName = -1;
    std::vector<int> m_StateProperties;
    uint32_t m_Identity;
};

// Grab textures of the process: the default one changes at every default grab pass, named ones
// are got once per name and camera. Reset forgets them (shutdown); Release returns them all to
// the temporary render-texture pool (after each camera).
void ResetGrabTextures();
void ReleaseGrabTextures();
} // namespace Shadeline
