#pragma once

// The scene-wide look of a level: fog, ambient light, skybox material, halo and flare strengths,
// the halo falloff texture and the default spot cookie. It publishes its values to the shaders
// (built-in vectors, the current fog mode, global textures) when it finishes loading; the render
// loops apply the ambient for every camera. Main thread only.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class Material;
class Texture2D;

enum FogMode : int
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

class RenderSettings : public LevelGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104)
  public:
    RenderSettings(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(RenderSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Fog mode, start, end, density and colour to the current fog mode and built-in vectors.
    void ApplyFog() const;
    // "_HaloFalloff": the halo texture, else the built-in falloff texture.
    void ApplyHaloTexture() const;
    // The ambient (linear in the linear colour space) x 0.5 to the device.
    void SetupAmbient() const;
    // What SetupAmbient hands the device, for a loop that hands it once per draw.
    void GetDeviceAmbient(float ambient[4]) const;
    // 0 without fog, else 1 - exp(-(density^2 d^2)).
    float CalculateFogFactor(float distance) const;
    // The spot cookie, else the built-in "Soft.psd"; null when neither exists.
    Texture2D* GetSpotCookie() const;

    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }
    // The ambient with r, g, b in the active colour space (what shaders receive, before x 0.5).
    ColorRGBAf GetAmbientLightInActiveColorSpace() const;
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float value);
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float value) { m_FlareStrength = value; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    void SetFlareFadeSpeed(float value) { m_FlareFadeSpeed = value; }
    bool GetUseFog() const { return m_Fog; }
    void SetUseFog(bool fog);
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode);
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color);
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float value);
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float value);
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float value);
    Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(Material* material);
    Texture2D* GetHaloTexture() const;
    void SetHaloTexture(Texture2D* texture);
    void SetSpotCookie(Texture2D* texture);

    // The fog mode passes apply unless they name their own (0: off); published by ApplyFog.
    static int GetCurrentFogMode();

  protected:
    ~RenderSettings() override;

  private:
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    bool m_Fog = false;
    int m_FogMode = kFogExp2;
    ColorRGBAf m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};
VORNA_DECLARE_CLASS_REGISTRAR(RenderSettings)

// The current level's render settings; null when the level has none.
RenderSettings* GetRenderSettingsPtr();
// Asserts there is one.
RenderSettings& GetRenderSettings();

template <class TransferFunction> void RenderSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Fog, "m_Fog", 0x800);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", 0x800);
    transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", 0x800);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}
