/*
 * Holds the scene's ambient, fog, halo, flare, skybox and spot cookie settings and passes on what
 * drawing needs. Fog setters store their field and run ApplyFog, which rewrites the whole fog
 * state from the members; FinishLoading does the same once data is loaded. Fog goes to the
 * device's built-in vectors and a file-level mode, the halo texture to the global property sheet,
 * and ambient light to the device when SetupAmbient is called. Class setup creates the light
 * manager, and class cleanup destroys it and clears the file-level state.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(RenderSettings, kConcreteClass, &RenderSettings::InitializeClass,
                                            &RenderSettings::PostInitializeClass,
                                            &RenderSettings::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(RenderSettings)

namespace
{
constexpr int kRenderSettingsTexture2DClassID = 28;
// The mode of whichever settings object applied its fog last, readable without an object through
// GetCurrentFogMode.
int s_RenderSettingsFogMode = kFogDisabled;
// The built-in "Soft.psd" once found.
int32_t s_RenderSettingsSoftCookieID = 0;

void SetRenderSettingsVector(const char* name, const Vector4f& value)
{
    int index = -1;
    // The device test comes first, so settings can be loaded or changed without a device; the
    // value is then dropped, as it is for a name that is not a built-in vector.
    if (HasGfxDevice() && IsBuiltinVectorParamName(name, &index))
        GetGfxDevice().GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetRenderSettingsGlobalTexture(const char* name, Texture* texture)
{
    Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    // A null texture leaves the earlier binding in place instead of clearing it.
    if (!sheet || !texture)
        return;
    sheet->SetTexture(FastPropertyName::GetID(name), texture);
}

ColorRGBAf RenderSettingsColorInActiveSpace(const ColorRGBAf& color)
{
    return IsActiveColorSpaceLinear() ? GammaToLinearSpace(color) : color;
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

RenderSettings::~RenderSettings() = default;

void RenderSettings::InitializeClass()
{
    RegisterRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight");
    CreateLightManager();
}

void RenderSettings::PostInitializeClass()
{
    InitializeBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    DestroyLightManager();
    // The ID is forgotten so that a later start looks the resource up again.
    s_RenderSettingsSoftCookieID = 0;
    s_RenderSettingsFogMode = kFogDisabled;
}

// Only the members change here; the device keeps its old fog until ApplyFog runs. Fog is off by
// default, but its mode, range and density already hold usable values for when it is turned on.
void RenderSettings::Reset()
{
    Super::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = kFogExp2;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Loaded data does not pass through the setters, so their ranges are enforced here as well: a
    // stored density of 1.5 becomes 1.
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    SetRenderSettingsGlobalTexture("_LightTextureB0", GetAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (HasGfxDevice())
        GetGfxDevice().DisableLights(0);
    // Bit 0 of the mode skips the light refresh: modes 0 and 2 run it, 1 and 3 do not.
    if ((mode & 1) == 0)
    {
        // Halos and flares pick up the new strengths.
        LightManager& lights = GetLightManager();
        for (Light* light = lights.First(); light; light = lights.Next(light))
        {
            light->SetupHalo();
            light->SetupFlare();
        }
    }
}

void RenderSettings::ApplyFog() const
{
    // With fog off the vectors are still written, with values that give no fog at ordinary
    // distances. By the usual linear formula (end - d) / (end - start), distance 100 gives 19900 /
    // 10000 = 1.99, above the 1 that means unfogged, and density 0 does the same for the
    // exponential modes.
    s_RenderSettingsFogMode = m_Fog ? m_FogMode : kFogDisabled;
    const float start = m_Fog ? m_LinearFogStart : 10000.0f;
    const float end = m_Fog ? m_LinearFogEnd : 20000.0f;
    const float density = m_Fog ? m_FogDensity : 0.0f;
    SetRenderSettingsVector("vorna_FogStart", Vector4f(start, start, start, start));
    SetRenderSettingsVector("vorna_FogEnd", Vector4f(end, end, end, end));
    SetRenderSettingsVector("vorna_FogDensity", Vector4f(density, density, density, density));
    // Converted at the moment of the call, so a change of colour space reaches the fog colour only
    // when ApplyFog runs again.
    const ColorRGBAf color = RenderSettingsColorInActiveSpace(m_FogColor);
    SetRenderSettingsVector("vorna_FogColor", Vector4f(color.r, color.g, color.b, color.a));
}

int RenderSettings::GetCurrentFogMode()
{
    return s_RenderSettingsFogMode;
}

void RenderSettings::ApplyHaloTexture() const
{
    // The fallback also undoes an earlier custom texture: passing null on would leave that one
    // bound.
    Texture* texture = GetHaloTexture();
    if (!texture)
        texture = GetAlphaFalloffTexture();
    SetRenderSettingsGlobalTexture("_HaloFalloff", texture);
}

ColorRGBAf RenderSettings::GetAmbientLightInActiveColorSpace() const
{
    return RenderSettingsColorInActiveSpace(m_AmbientLight);
}

void RenderSettings::SetupAmbient() const
{
    float ambient[4];
    GetDeviceAmbient(ambient);
    GetGfxDevice().SetAmbient(ambient);
}

void RenderSettings::GetDeviceAmbient(float ambient[4]) const
{
    const ColorRGBAf color = GetAmbientLightInActiveColorSpace();
    // The device gets half the colour, alpha included: the default 0.2 grey with alpha 1 becomes
    // 0.1 and 0.5 when no linear conversion applies.
    ambient[0] = color.r * 0.5f;
    ambient[1] = color.g * 0.5f;
    ambient[2] = color.b * 0.5f;
    ambient[3] = color.a * 0.5f;
}

float RenderSettings::CalculateFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Exponential-squared fog, from 0 (clear) towards 1 (fully fogged). Density 0.01 at distance
    // 100 gives 1 - exp(-1), about 0.63.
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    // The scene's own cookie wins, then the built-in one found earlier. That one is remembered by
    // instance ID, not by pointer, so a destroyed texture resolves to null and is looked up again.
    // A failed lookup stores 0, so the next call tries once more, and the result can be null.
    if (Texture2D* cookie = m_SpotCookie)
        return cookie;
    if (Texture2D* soft = PPtr<Texture2D>(s_RenderSettingsSoftCookieID))
        return soft;
    Object* resource = GetBuiltinResourceManager().GetResource(kRenderSettingsTexture2DClassID, "Soft.psd");
    Texture2D* soft = CastResolvedObject<Texture2D>(resource);
    s_RenderSettingsSoftCookieID = soft ? soft->GetInstanceID() : 0;
    return soft;
}

void RenderSettings::SetHaloStrength(float value)
{
    m_HaloStrength = std::clamp(value, 0.0f, 1.0f);
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float value)
{
    m_LinearFogStart = value;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float value)
{
    m_LinearFogEnd = value;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float value)
{
    m_FogDensity = std::clamp(value, 0.0f, 1.0f);
    ApplyFog();
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

void RenderSettings::SetSkyboxMaterial(Material* material)
{
    m_SkyboxMaterial = material;
}

Texture2D* RenderSettings::GetHaloTexture() const
{
    return m_HaloTexture;
}

void RenderSettings::SetHaloTexture(Texture2D* texture)
{
    m_HaloTexture = texture;
    ApplyHaloTexture();
}

void RenderSettings::SetSpotCookie(Texture2D* texture)
{
    m_SpotCookie = texture;
}

RenderSettings* GetRenderSettingsPtr()
{
    GameManager* manager = GetManagerFromTable(kRenderSettingsSlot);
    // The table hands back a base-class pointer, so the class ID must match exactly before the
    // static_cast is valid.
    if (!manager || manager->GetClassID() != RenderSettings::kClassID)
        return nullptr;
    return static_cast<RenderSettings*>(manager);
}

RenderSettings& GetRenderSettings()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    // The manager must already be in its slot; code that may run earlier should call
    // GetRenderSettingsPtr and test for null.
    Assert(settings != nullptr);
    return *settings;
}
