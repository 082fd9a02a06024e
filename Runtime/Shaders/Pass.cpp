/*
 * Carries one shader pass from its parsed state to the device. ComputeLightMode derives its light
 * mode from tags, IsSupported checks the state and creates the texture combiners, and
 * PrepareChannelBindings settles the vertex inputs; Apply then uses the results of these steps to
 * set the device state. A grab pass instead copies screen pixels into a texture that later passes
 * sample, through a default texture and a list of named ones shared by the whole process.
 * ComputeStateKey hashes what a pass would send to its programs, so that draws can be grouped.
 */
#include "Runtime/Shaders/Pass.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Shaders/TexEnvState.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Shadeline
{
namespace
{
// The index is the light mode value that ComputeLightMode stores, so the order must match the
// kLightMode constants. The comparison ignores case.
constexpr const char* kLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR"};
constexpr uint32_t kPassStateKeySeed = 0x9747B28C;
constexpr size_t kPassStateKeyStackBytes = 1984;

// Incremented before use, so the first pass gets 1. The identity goes into the state key and keeps
// passes with equal values apart.
uint32_t s_PassIdentityCounter = 0;

// The process's grab textures.
struct GrabTextureEntry
{
    int nameID;
    RenderTexture* texture;
};
// Replaced by each unnamed grab, whereas a named texture stays in the list until ResetGrabTextures
// or ReleaseGrabTextures.
RenderTexture* s_DefaultGrabTexture = nullptr;
std::vector<GrabTextureEntry>& GetNamedGrabTextures()
{
    static std::vector<GrabTextureEntry> s_NamedGrabTextures;
    return s_NamedGrabTextures;
}

int GetGrabTextureNameID()
{
    static const int s_GrabTextureNameID = FastPropertyName::GetID("_GrabTexture");
    return s_GrabTextureNameID;
}

int RoundToPixels(float value)
{
    // Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2. The cast alone would cut
    // towards zero.
    return (int)std::floor(value + 0.5f);
}

// The message is a format: it needs two string placeholders when a pass name is given and one when
// it is null.
void PrintPassUnsupported(const char* message, const char* passName)
{
    PrintConsole("WARNING: Shader ");
    if (passName)
        PrintConsole(message, GetCurrentShaderName().c_str(), passName);
    else
        PrintConsole(message, GetCurrentShaderName().c_str());
}
} // namespace

const char* GetLightModeName(int lightMode)
{
    return lightMode >= 0 && lightMode < kLightModeCount ? kLightModeNames[lightMode] : nullptr;
}

Pass::Pass(int kind) : m_Kind(kind), m_TextureStages(MemoryLabel::Shader), m_Identity(++s_PassIdentityCounter)
{
}

Pass::~Pass()
{
    m_State.ReleasePrograms();
    // Peeked because the device may already be gone at shutdown; the combiners are then not handed
    // back.
    if (m_TextureCombiners)
        if (GfxDevice* device = PeekGfxDevice())
            device->DeleteTextureCombiners(m_TextureCombiners);
}

void Pass::Release()
{
    Assert(m_RefCount > 0);
    // The last release destroys the pass, so a caller must not touch it afterwards.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::ReleaseDeviceResources()
{
    m_State.ReleasePrograms();
    if (m_TextureCombiners)
        if (GfxDevice* device = PeekGfxDevice())
            device->DeleteTextureCombiners(m_TextureCombiners);
    // The pass lives on here, unlike in the destructor. Null keeps the combiners from being
    // deleted twice and makes IsSupported create them anew.
    m_TextureCombiners = nullptr;
}

int Pass::ComputeLightMode()
{
    // Used only when there is no LightMode tag; a tag overrides the lighting state.
    int lightMode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    const int value = FindShaderTag(m_Tags, GetWellKnownShaderTag(kShaderTagLightMode));
    if (value >= 0)
    {
        const char* text = ShaderTagToName(value);
        // -1 means not found yet and also keeps the loop running until the first match.
        lightMode = -1;
        for (int i = 0; i < kLightModeCount && lightMode < 0; ++i)
            if (CompareStringNoCase(text, kLightModeNames[i]) == 0)
                lightMode = i;
        if (lightMode < 0)
        {
            ErrorString(std::string("Invalid lightMode: ") + text);
            // An unknown tag ends as ALWAYS even if the pass has lighting on.
            lightMode = kLightModeAlways;
        }
    }
    int options = 0;
    const int required = FindShaderTag(m_Tags, GetWellKnownShaderTag(kShaderTagRequireOptions));
    if (required >= 0 && ToUpper(ShaderTagToName(required)).find("SOFTVEGETATION") != std::string::npos)
        options |= 1;
    // The mode sits above the low 16 bits and the options within them: SHADOWCASTER (8) with
    // option 1 gives 8 * 65536 + 1 = 524289.
    m_LightModeAndOptions = lightMode * 65536 + options;
    return lightMode;
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (m_Kind == kPassGrab)
        return GetShaderRenderServices().AreRenderTexturesEnabled() && caps.npotRenderTextures >= 1 &&
               caps.imageEffectsOption;
    if (!IsStateSupported(m_State))
    {
        PrintPassUnsupported("Unsupported: '%s' - Pass '%s' shader state not supported\n", m_Name.c_str());
        return false;
    }
    // Combiners from an earlier call are reused, so the sheet matters only to the call that
    // creates them.
    if (m_TextureCombiners)
        return true;
    GfxDevice* device = PeekGfxDevice();
    if (device)
    {
        const bool vertexColorOrLighting =
            m_State.lighting || m_State.programs[kShaderVertex] ||
            (m_ChannelBindings.GetTargetMask() & (1u << kVertexCompColor)) != 0 || m_State.colorMaterial != 0;
        m_TextureCombiners = device->CreateTextureCombiners(GetTextureStageCount(), GetTextureStages(), sheet,
                                                            vertexColorOrLighting, m_State.separateSpecular);
    }
    // Also reached without a device, where nothing was created and the pass counts as unsupported.
    if (m_TextureCombiners)
        return true;
    PrintPassUnsupported("Unsupported: '%s' - Invalid texture combiner\n", nullptr);
    return false;
}

void Pass::ComputeDefaultChannelBindings(const PropertySheet* sheet)
{
    m_ChannelBindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    if (m_State.lighting)
        m_ChannelBindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    if (m_State.colorMaterial != 0)
        m_ChannelBindings.Bind(kShaderChannelColor, kVertexCompColor);
    for (int i = 0; i < GetTextureStageCount(); ++i)
    {
        // Each stage's texture decides its coordinate source; zeros stand in until the lookup has
        // filled both values.
        int dimension = 0;
        int texGen = 0;
        PropertySheet::LookupTexEnvDimensionAndTexGen(sheet, m_TextureStages[(size_t)i].textureProperty,
                                                      dimension, texGen);
        BindTexGenChannel(m_ChannelBindings, texGen, i);
    }
    // Without a vertex program, the fragment program's textures also decide which coordinates must
    // be supplied.
    if (m_State.programs[kShaderFragment] && !m_State.programs[kShaderVertex])
        m_State.programs[kShaderFragment]->CollectTexGenChannels(m_ChannelBindings, sheet);
}

uint32_t Pass::PrepareChannelBindings(const PropertySheet* sheet)
{
    // No declared bindings: derive them from the state and textures. The defaults bind the
    // position, so a later call finds a non-empty mask and takes one of the other branches.
    if (m_ChannelBindings.GetTargetMask() == 0)
    {
        ComputeDefaultChannelBindings(sheet);
    }
    else if (m_State.programs[kShaderVertex])
    {
        m_ChannelBindings.Unbind(kVertexCompTexCoord);
    }
    else
    {
        // The binding for all coordinates is read before it is removed below; 255 means that it is
        // unbound.
        const uint8_t allCoords = m_ChannelBindings.GetSourceForTarget(kVertexCompTexCoord);
        if (allCoords != 255)
        {
            for (int i = 0; i < GetTextureStageCount(); ++i)
            {
                const TexEnvState* state =
                    sheet ? sheet->FindTexEnvState(m_TextureStages[(size_t)i].textureProperty) : nullptr;
                // Only stages whose texture generates no coordinates get the shared source. With
                // UV0 bound to all and three textures, the second of them generated, targets
                // TexCoord0 and TexCoord2 receive UV0. A stage without a texture state is skipped,
                // and the upper limit stops at the last coordinate target.
                if (state && state->GetTexGen() == kTexGenDisabled &&
                    kVertexCompTexCoord0 + i <= kVertexCompTexCoord7)
                    m_ChannelBindings.Bind(allCoords, kVertexCompTexCoord0 + i);
            }
        }
        m_ChannelBindings.Unbind(kVertexCompTexCoord);
        m_ChannelBindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    return m_ChannelBindings.GetSourceMask() | m_UsedChannels;
}

const VertexChannelBindings* Pass::Apply(int stateKey, const PropertySheet* sheet, Shader* shader)
{
    if (m_Kind == kPassGrab)
    {
        ApplyGrabPass();
        // Null tells the caller that a grab pass leaves no bindings to draw with.
        return nullptr;
    }
    const VertexChannelBindings* bindings = ApplyFixedFunctionState(m_State, stateKey, sheet, shader);
    GfxDevice& device = GetGfxDevice();
    // Asked after the state is applied, since that decides whether a fragment program is active.
    // The combiners serve only passes without one.
    if (!device.IsShaderActive(kShaderFragment) && m_TextureCombiners)
        device.SetTextureCombiners(m_TextureCombiners, sheet);
    // Bindings returned by the applied state take precedence over the pass's own.
    return bindings ? bindings : &m_ChannelBindings;
}

void Pass::ApplyGrabPass()
{
    IShaderRenderServices& services = GetShaderRenderServices();
    ShaderGrabCamera camera;
    if (!services.GetCurrentCamera(camera))
        return;
    int width = 0;
    int height = 0;
    // The grab has the size of the active render texture; without one, that of the camera's pixel
    // rectangle.
    if (!services.GetActiveRenderTextureSize(width, height))
    {
        width = RoundToPixels(camera.pixelRect[2]);
        height = RoundToPixels(camera.pixelRect[3]);
    }
    const int colorFormat = camera.hdr ? 9 : 7;
    RenderTexture* texture = nullptr;
    bool grab = true;
    const int nameID = m_GrabTextureName == -1 ? GetGrabTextureNameID() : m_GrabTextureName;
    if (m_GrabTextureName == -1)
    {
        // Only one default texture is held: the previous one goes back before the next is
        // requested, so each unnamed grab copies the screen anew.
        if (s_DefaultGrabTexture)
            services.ReleaseTemporaryTexture(s_DefaultGrabTexture);
        s_DefaultGrabTexture = texture = services.GetTemporaryTexture(width, height, 2, colorFormat);
    }
    else
    {
        // A name already in the list reuses its texture and skips the copy, so later passes see
        // the pixels of the first grab. An entry with a null texture is no match, so a failed
        // request is tried again next time.
        for (const GrabTextureEntry& entry : GetNamedGrabTextures())
            if (entry.nameID == m_GrabTextureName && entry.texture)
            {
                texture = entry.texture;
                grab = false;
            }
        if (!texture)
        {
            texture = services.GetTemporaryTexture(width, height, 2, colorFormat);
            GetNamedGrabTextures().push_back(GrabTextureEntry{m_GrabTextureName, texture});
        }
    }
    if (!texture)
        return;
    if (grab)
        services.GrabPixels(
            texture, RoundToPixels(camera.screenViewportRect[0]), RoundToPixels(camera.screenViewportRect[1]),
            RoundToPixels(camera.screenViewportRect[2]), RoundToPixels(camera.screenViewportRect[3]));
    services.SetGlobalGrabTexture(nameID, texture);

    PropertySheet* global = GetGlobalPropertySheet();
    TexEnvState* state = global ? global->FindTexEnvState(nameID) : nullptr;
    if (!state)
        return;
    GfxDevice* device = PeekGfxDevice();
    // The sign decides which way up the grab is sampled: with 0.5 clip y = 1 maps to 1, with -0.5
    // it maps to 0.
    const float s =
        device && (device->GetFlipProjectionY() || device->UsesOpenGLTextureCoords()) ? 0.5f : -0.5f;
    // Scales by a half and adds a half, taking clip range -1 to 1 to texture range 0 to 1: at w =
    // 1, x = -1 gives 0 and x = 1 gives 1.
    Matrix4x4f clipToTexture;
    clipToTexture.SetIdentity();
    clipToTexture.Get(0, 0) = 0.5f;
    clipToTexture.Get(1, 1) = s;
    clipToTexture.Get(2, 2) = 0.5f;
    clipToTexture.Get(0, 3) = 0.5f;
    clipToTexture.Get(1, 3) = 0.5f;
    clipToTexture.Get(2, 3) = 0.5f;
    Matrix4x4f matrix;
    MultiplyMatrices4x4(&clipToTexture, &camera.projection, &matrix);
    // Coordinates are generated from the eye-space position through projection and
    // clip-to-texture, so geometry samples the pixels behind it without needing UVs.
    state->SetTexGen(kTexGenEyeLinear);
    state->SetMatrix(matrix.GetPtr());
}

uint32_t Pass::ComputeStateKey(ShaderKeywordSet keywords, const PropertySheet* sheet, Shader*)
{
    // Every variant's values: the keywords at draw time are not known here, and draws grouped
    // by the key share the first one's values.
    std::vector<GpuProgramParamSet*> sets;
    // The 12 bytes are the three header words; two sets of 64 and 32 bytes would make 108.
    size_t total = 12;
    for (Program* program : m_State.programs)
    {
        if (!program)
            continue;
        for (size_t i = 0; i < program->GetSubProgramCount(); ++i)
        {
            GpuProgramParamSet& set = program->GetSubProgram(i)->GetParams(0);
            // Done before the size is read, because the size must be final when the buffer is
            // chosen.
            set.FinalizeIfNeeded();
            sets.push_back(&set);
            total += (size_t)set.GetValuesSize();
        }
    }
    alignas(16) uint8_t stackBytes[kPassStateKeyStackBytes];
    // Typical keys stay on the stack; a larger total takes a heap block, which must be freed after
    // hashing.
    uint8_t* bytes = total <= sizeof(stackBytes)
                         ? stackBytes
                         : (uint8_t*)AllocateWithLabel(total, 16, MemoryLabel::TempAlloc);
    // Bytes that PrepareValues leaves unwritten then hash as zero, not as leftover memory that
    // would give equal states different keys.
    std::memset(bytes, 0, total);
    const uint32_t header[3] = {m_Identity, keywords.GetLow(), keywords.GetHigh()};
    std::memcpy(bytes, header, sizeof(header));
    uint8_t* out = bytes + sizeof(header);
    for (GpuProgramParamSet* set : sets)
        out = set->PrepareValues(sheet, out, bytes, nullptr, nullptr);
    // Hashes only up to the last written byte, which may fall short of the reserved total.
    const uint32_t key = ComputeMurmurHash2(bytes, (size_t)(out - bytes), kPassStateKeySeed);
    if (bytes != stackBytes)
        FreeWithLabel(bytes, MemoryLabel::TempAlloc);
    return key;
}

void ResetGrabTextures()
{
    // Forgets the textures without returning them to the services, unlike ReleaseGrabTextures. The
    // swap below also frees the list's storage, which clear would keep.
    s_DefaultGrabTexture = nullptr;
    std::vector<GrabTextureEntry>().swap(GetNamedGrabTextures());
}

void ReleaseGrabTextures()
{
    IShaderRenderServices& services = GetShaderRenderServices();
    if (s_DefaultGrabTexture)
        services.ReleaseTemporaryTexture(s_DefaultGrabTexture);
    // Cleared so that the next unnamed grab does not release the same texture again.
    s_DefaultGrabTexture = nullptr;
    for (const GrabTextureEntry& entry : GetNamedGrabTextures())
        if (entry.texture)
            services.ReleaseTemporaryTexture(entry.texture);
    GetNamedGrabTextures().clear();
}
} // namespace Shadeline
