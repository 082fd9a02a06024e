#pragma once

// The component that lights the scene: a spot, directional, point or area light with colour,
// intensity, range, cookie, shadow settings, halo and flare. While enabled on an active game
// object it is in the light manager's list; only listed lights are culled and drawn. Derived
// values (final colour, cone terms, light texture and keyword, world-to-light matrix) are kept
// up to date on every change so the per-frame code only reads them. Main thread only.

#include "Runtime/Core/Containers/ListElement.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Flare;
class Texture;
struct MessageData;

enum LightType : int
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode : int
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

enum LightmappingMode : int
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// How ComputeLightMatrix builds the cookie or attenuation matrix.
enum LightMatrixMode : int
{
    kLightMatrixSpot = 0,
    kLightMatrixPoint = 1,
    kLightMatrixDirectionalCookie = 2,
    kLightMatrixNone = 3,
};

// The light's shader keyword: index of "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT",
// "POINT_COOKIE" among the built-in keywords.
enum LightKeyword : int
{
    kLightKeywordSpot = 0,
    kLightKeywordDirectional = 1,
    kLightKeywordDirectionalCookie = 2,
    kLightKeywordPoint = 3,
    kLightKeywordPointCookie = 4,
    kLightKeywordCount = 5,
};

// The fixed-function light record handed to the device.
typedef VertexLightData VertexLightInfo;

struct ShadowSettings
{
    int m_Type = 0;        // 0 none, 1 hard, 2 soft
    int m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    void Reset() { *this = ShadowSettings(); }

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

class Light : public Behaviour, public ListElement
{
    VORNA_DECLARE_OBJECT_CLASS(Light, Behaviour, 108)
  public:
    Light(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Light)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Settings. The setters keep the derived values in step.
    int GetType() const { return m_Type; }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to [0, 8].
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    // Negative values store 0.
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    // Clamped to [1, 179].
    void SetSpotAngle(float degrees);
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size);
    Texture* GetCookie() const;
    void SetCookie(Texture* cookie);
    Flare* GetFlare() const;
    void SetFlare(Flare* flare);
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool value) { m_ActuallyLightmapped = value; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool value);
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    void SetShadowSettings(const ShadowSettings& shadows) { m_Shadows = shadows; }
    int GetShadowType() const { return m_Shadows.m_Type; }
    // m_Resolution, or the current quality level's shadow resolution when it is -1.
    int GetShadowResolution() const;

    // Derived values.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocalMatrix; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's forward axis (0, 0, 1) in world space.
    Vector3f GetWorldForward() const;
    // The position-and-rotation matrix of the transform (scale ignored).
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    // Instance ID of the texture bound as "_LightTexture0" (0: none).
    int32_t GetLightTextureID() const { return m_LightTexture.GetInstanceID(); }
    Texture* GetLightTexture() const;
    int GetLightMatrixMode() const { return m_LightMatrixMode; }
    int GetLightKeyword() const { return m_LightKeyword; }
    bool HasCookie() const;

    // False for a spot whose range or angle is below 0.001 and a point whose range is below 1e-8.
    bool IsValidToRender() const;
    // The cookie or attenuation matrix of a world-to-light matrix; mode 3 leaves out untouched.
    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    // 1 / (d2 * 25 / range^2 + 1), without the fade to 0 at the range.
    float AttenuationAtDistanceSq(float distanceSq) const;

    // Recomputes every derived value, then the halo and the flare.
    void Precalc();
    void SetupHalo();
    void SetupFlare();
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    // The halo manager went away: its handles mean nothing any more.
    void ForgetHaloHandle() { m_HaloHandle = 0; }

    // The fixed-function record, rebuilt when invalid (per-object light setup reads it).
    VertexLightInfo& GetCachedVertexLightInfo();
    void InvalidateVertexLightCache() { m_VertexLightCacheValid = false; }
    bool IsVertexLightCacheValid() const { return m_VertexLightCacheValid; }

  protected:
    ~Light() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void RefreshWorldMatrix();
    void PrecalcConeTerms();
    bool IsEnabledOnActiveGameObject() const;

    // Run time
    Matrix4x4f m_WorldToLocalMatrix;
    Vector3f m_WorldPosition;
    ColorRGBAf m_FinalColor;
    float m_CotanHalfSpotAngle = 3.7320508f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    PPtr<Texture> m_LightTexture;
    int m_LightMatrixMode = kLightMatrixPoint;
    int m_LightKeyword = kLightKeywordDirectional;
    int m_HaloHandle = 0;
    int m_FlareHandle = -1;
    VertexLightInfo m_VertexLightCache;
    bool m_VertexLightCacheValid = false;

    // Serialized
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    BitField m_CullingMask;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    int m_RenderMode = kLightRenderModeAuto;
    int m_Lightmapping = kLightmappingAuto;
    int m_Type = kLightPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(Light)

// The attenuation curve of a squared normalised distance x = d^2 / range^2: 1 / (25x + 1), faded
// linearly to 0 between 0.64 and 1.
float CalculateLightAttenuation(float x);
// The quadratic attenuation term handed to shaders: 25 / range^2.
float LightQuadAttenuation(float range);
// The light as the device's vertex lighting reads it (world position or direction, spot terms,
// attenuation, final colour, range).
void GetVertexLightInfo(const Light& light, VertexLightData& out);

template <class TransferFunction> void Light::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", 0x800);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", 0x800000);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}
