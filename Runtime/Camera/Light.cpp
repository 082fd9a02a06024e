/*
 * Keeps a light's derived state in step with its settings and its transform. Most setters store a
 * value, mark the vertex-light record invalid where it depends on that value, and call Precalc,
 * which picks texture, matrix mode and keyword, computes the final colour and cone terms, then
 * updates the halo and flare. Those two copy the cached world position, so RefreshWorldMatrix has
 * to run before them whenever the light has moved. The vertex-light record is rebuilt only when
 * GetCachedVertexLightInfo is next called.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Light, kConcreteClass, &Light::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(Light)

namespace
{
// CheckConsistency takes a cookie with this class ID for a cube texture and any other for a flat
// one.
constexpr int kLightCubemapClassID = 89;

// Gives the cached record defined contents, black and without range, before its first rebuild.
void SetDefaultVertexLightInfo(VertexLightInfo& info)
{
    info.position = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    info.spotDirection = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    info.color = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    info.range = 0.0f;
    info.quadAtten = 0.0f;
    info.spotAngle = 0.0f;
    info.type = kLightDirectional;
}
} // namespace

float CalculateLightAttenuation(float x)
{
    const float a = 1.0f / (25.0f * x + 1.0f);
    if (x < 0.64f)
        return a;
    if (x > 1.0f)
        return 0.0f;
    // The factor is 1 at 0.64 and 0 at 1, so the curve has no step at either end. At x = 0.82 it
    // is 0.5, which turns 1 / 21.5 into about 0.023.
    return a * (1.0f - (x - 0.64f) / 0.36f);
}

float LightQuadAttenuation(float range)
{
    // Multiplied by a squared distance this gives the 25x of the attenuation curve: range 10
    // yields 0.25, and at distance 4 the light is 1 / (16 * 0.25 + 1) = 0.2.
    return 25.0f / (range * range);
}

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    m_WorldToLocalMatrix.SetIdentity();
    SetDefaultVertexLightInfo(m_VertexLightCache);
}

Light::~Light()
{
    // The list element's destructor unlinks a light still listed.
}

void Light::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Light::OnTransformChangedMessage,
                                 kIntParameter);
}

void Light::OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    Light& light = *static_cast<Light*>(receiver);
    // An unlisted light skips this work because RegisterWithManager refreshes the matrix when it
    // is listed. The matrix comes before Precalc, whose halo and flare updates read the new
    // position.
    if (light.IsInList())
    {
        light.RefreshWorldMatrix();
        light.Precalc();
    }
    // Done for unlisted lights too, since the record holds a world position or direction.
    light.InvalidateVertexLightCache();
}

void Light::Reset()
{
    Super::Reset();
    m_Shadows.Reset();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_RenderMode = kLightRenderModeAuto;
    m_Lightmapping = kLightmappingAuto;
    m_Type = kLightPoint;
    m_DrawHalo = false;
    m_ActuallyLightmapped = false;
    PrecalcConeTerms();
}

// Brings stored values into the ranges the later maths relies on. It writes the fields directly
// and recomputes nothing, so derived values follow at the next Precalc.
void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = m_Cookie)
    {
        const bool isCube = cookie->GetClassID() == kLightCubemapClassID;
        // A point light needs a cube cookie and the other types a flat one. A point light with a
        // flat texture compares true with false and loses its cookie, as does a directional light
        // with a cube.
        if ((m_Type == kLightPoint) != isCube)
            m_Cookie = nullptr;
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)",
                              GetInstanceID());
            m_Cookie = nullptr;
        }
    }
    m_Range = std::max(m_Range, 0.0f);
    // Keeps the half angle between 0.5 and 89.5 degrees, where neither the sine nor the cosine
    // that PrecalcConeTerms divides by is 0.
    m_SpotAngle = std::clamp(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = std::clamp(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = std::clamp(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

void Light::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // With bit 0 of mode set, the cached position and matrix stay as they were.
    if ((mode & 1) == 0 && IsEnabledOnActiveGameObject())
    {
        RefreshWorldMatrix();
        SetupHalo();
        SetupFlare();
    }
    InvalidateVertexLightCache();
    // Runs last so that the halo and flare end up with the colour and settings just loaded; their
    // existing handles are reused, not added again.
    Precalc();
}

void Light::RegisterWithManager()
{
    // Transform changes were not followed while the light was unlisted, so the cached position may
    // be old, and the halo and flare copy it below.
    RefreshWorldMatrix();
    GetLightManager().AddLight(this);
    SetupHalo();
    SetupFlare();
}

// Each part is guarded by its own state. The handles go back to their "none" values, 0 for a halo
// and -1 for a flare, so a later setup adds new ones.
void Light::UnregisterFromManager()
{
    if (IsInList())
        GetLightManager().RemoveLight(this);
    if (m_HaloHandle != 0)
    {
        // The halo manager may already be gone; the handle is dropped either way.
        if (HaloManager* halos = GetHaloManagerPtr())
            halos->RemoveHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        GetFlareManager().RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

bool Light::IsEnabledOnActiveGameObject() const
{
    return GetEnabled() && IsActiveInHierarchy();
}

// Caches position and inverse matrix from position and rotation alone, so light space keeps world
// units and ranges can be applied to it directly. Without a transform the previous values stay.
void Light::RefreshWorldMatrix()
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (!transform)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_WorldPosition = position;
    m_WorldToLocalMatrix.SetTRInverse(position, rotation);
}

// Reads the transform directly, not the cached matrix, so it is current for an unlisted light as
// well. Without a transform the answer is the +Z axis.
Vector3f Light::GetWorldForward() const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (!transform)
        return Vector3f(0.0f, 0.0f, 1.0f);
    return transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
}

Matrix4x4f Light::GetLocalToWorldMatrixNoScale() const
{
    Matrix4x4f matrix;
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (!transform)
        return matrix.SetIdentity();
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    return matrix.SetTR(position, rotation);
}

void Light::PrecalcConeTerms()
{
    // Half the full cone angle in radians: 30 degrees gives 0.2618, a cotangent of about 3.732 and
    // an inverse cosine of about 1.035.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.14159265358979f;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
}

// Texture, matrix mode and keyword are chosen together, because each has to match the others when
// the light is drawn. Call it after changing a field that any of them, the colour or the cone
// terms depend on.
void Light::Precalc()
{
    switch (m_Type)
    {
    case kLightPoint:
        if (HasCookie())
        {
            m_LightTexture = m_Cookie;
            m_LightKeyword = kLightKeywordPointCookie;
        }
        else
        {
            // Without a cookie the texture slot carries the distance falloff instead.
            m_LightTexture = GetAttenuationTexture();
            m_LightKeyword = kLightKeywordPoint;
        }
        m_LightMatrixMode = kLightMatrixPoint;
        break;
    case kLightDirectional:
        if (HasCookie())
        {
            m_LightTexture = m_Cookie;
            m_LightMatrixMode = kLightMatrixDirectionalCookie;
            m_LightKeyword = kLightKeywordDirectionalCookie;
        }
        else
        {
            // No texture is bound, so there is no matrix to build either; ComputeLightMatrix
            // leaves its output alone in this mode.
            m_LightTexture = nullptr;
            m_LightMatrixMode = kLightMatrixNone;
            m_LightKeyword = kLightKeywordDirectional;
        }
        break;
    case kLightSpot:
        if (HasCookie())
            m_LightTexture = m_Cookie;
        else
        {
            // A spot samples a cookie in both cases, its own or the scene's default, which is why
            // one keyword serves both. Without render settings the texture is null.
            const RenderSettings* settings = GetRenderSettingsPtr();
            m_LightTexture = settings ? settings->GetSpotCookie() : nullptr;
        }
        m_LightMatrixMode = kLightMatrixSpot;
        m_LightKeyword = kLightKeywordSpot;
        break;
    default:
        break;
    }

    ColorRGBAf color = m_Color;
    // Converted before the intensity is applied, so intensity scales the linear colour; scaling
    // first would send the product through the curve.
    if (IsActiveColorSpaceLinear())
        color = GammaToLinearSpace(color);
    m_FinalColor = ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity);
    PrecalcConeTerms();
    SetupHalo();
    // Has to follow the colour step, because the flare is given m_FinalColor.
    SetupFlare();
}

void Light::SetType(int type)
{
    m_Type = type;
    InvalidateVertexLightCache();
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    InvalidateVertexLightCache();
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = std::clamp(intensity, 0.0f, 8.0f);
    // NaN fails both comparisons inside clamp and would pass through, so it is stored as 0 and the
    // light goes black.
    if (std::isnan(intensity))
        m_Intensity = 0.0f;
    InvalidateVertexLightCache();
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = std::max(range, 0.0f);
    InvalidateVertexLightCache();
    Precalc();
}

void Light::SetSpotAngle(float degrees)
{
    m_SpotAngle = std::clamp(degrees, 1.0f, 179.0f);
    InvalidateVertexLightCache();
    Precalc();
}

void Light::SetCookieSize(float size)
{
    // No Precalc is needed: ComputeLightMatrix reads the size directly and no cached value depends
    // on it.
    m_CookieSize = std::max(size, 0.0f);
}

Texture* Light::GetCookie() const
{
    return m_Cookie;
}

void Light::SetCookie(Texture* cookie)
{
    m_Cookie = cookie;
    // The vertex-light record stays valid, since it holds nothing taken from the cookie.
    Precalc();
}

bool Light::HasCookie() const
{
    return m_Cookie.Dereference() != nullptr;
}

Texture* Light::GetLightTexture() const
{
    return m_LightTexture;
}

Flare* Light::GetFlare() const
{
    return m_Flare;
}

void Light::SetFlare(Flare* flare)
{
    // Compares instance IDs, with 0 standing for no flare, so setting the same flare again leaves
    // its entry untouched.
    if (m_Flare.GetInstanceID() == (flare ? flare->GetInstanceID() : 0))
        return;
    m_Flare = flare;
    // On an inactive light the flare is only stored; RegisterWithManager sets it up later. Passing
    // null on an active one removes the entry.
    if (IsEnabledOnActiveGameObject())
        SetupFlare();
}

void Light::SetDrawHalo(bool value)
{
    m_DrawHalo = value;
    SetupHalo();
}

int Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().shadowResolution : 0;
}

// ComputeLightMatrix divides by the range without testing it, so ask this first for spot and point
// lights. Directional and area lights are not tested.
bool Light::IsValidToRender() const
{
    if (m_Type == kLightSpot)
        return !(m_Range < 0.001f || m_SpotAngle < 0.001f);
    if (m_Type == kLightPoint)
        return !(m_Range < 1e-8f);
    return true;
}

void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    switch (m_LightMatrixMode)
    {
    case kLightMatrixPoint:
    {
        Matrix4x4f scale;
        // Light-space offsets become fractions of the range: with range 10, a point 5 units away
        // has length 0.5, whose square is the x of the attenuation curve.
        const float s = 1.0f / m_Range;
        scale.SetScale(Vector3f(s, s, s));
        MultiplyMatrices4x4(&scale, &worldToLight, &out);
        break;
    }
    case kLightMatrixDirectionalCookie:
    {
        // A cookie size of 0 would divide by zero: such a cookie covers nothing.
        const float s = m_CookieSize > 0.0f ? 1.0f / m_CookieSize : 0.0f;
        Matrix4x4f scale;
        // Centres the cookie on the light's axis: with size 10, light-space x from -5 to 5 maps to
        // 0 to 1. The zero z scale drops depth, so the pattern is the same at any distance.
        scale.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        scale.Scale(Vector3f(s, s, 0.0f));
        MultiplyMatrices4x4(&scale, &worldToLight, &out);
        break;
    }
    case kLightMatrixSpot:
    {
        Matrix4x4f projection;
        projection.SetIdentity();
        // Makes w equal z times twice the tangent of the half angle, so x / w is 0.5 at the cone's
        // edge. At 30 degrees and z = 10 the edge is at x = 2.68 and w is 5.36.
        projection[11] = 2.0f / m_CotanHalfSpotAngle;
        projection[15] = 0.0f;
        const float s = 1.0f / m_Range;
        // Cancels out in x / w, but leaves x, y and z as fractions of the range for the distance
        // falloff.
        projection.Scale(Vector3f(s, s, s));
        MultiplyMatrices4x4(&projection, &worldToLight, &out);
        break;
    }
    default:
        break;
    }
}

float Light::AttenuationAtDistanceSq(float distanceSq) const
{
    // At the range itself this still gives 1 / 26, about 0.038, where CalculateLightAttenuation
    // has faded to 0.
    return 1.0f / (distanceSq * 25.0f / (m_Range * m_Range) + 1.0f);
}

// Brings the halo entry in line with the current state by adding, updating or removing it, so it
// can be called after any change. It reads the cached world position, not the transform.
void Light::SetupHalo()
{
    HaloManager* halos = GetHaloManagerPtr();
    const RenderSettings* settings = GetRenderSettingsPtr();
    if (m_DrawHalo && halos && IsEnabledOnActiveGameObject())
    {
        const float strength = settings ? settings->GetHaloStrength() : 0.5f;
        // A handle the manager does not know (it was made anew with the level) is given up.
        if (m_HaloHandle != 0 && !halos->HasHalo(m_HaloHandle))
            m_HaloHandle = 0;
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = halos->AddHalo();
            // No halo was given out; the handle stays 0 and the next call tries again.
            if (m_HaloHandle == 0)
                return;
        }
        // Built from the plain colour, not m_FinalColor, so intensity is applied here. Strength
        // 0.5, intensity 1 and alpha 1 halve the colour, and range 10 gives a halo size of 5.
        const float scale = strength * m_Intensity * m_Color.a;
        const ColorRGBA32 color(
            ColorRGBAf(m_Color.r * scale, m_Color.g * scale, m_Color.b * scale, m_Color.a * scale));
        const uint32_t layer = GetGameObject()->GetLayer();
        // Shifting a 32-bit value by 32 or more is undefined, so such a layer gets an empty mask.
        const uint32_t layerMask = layer < 32 ? (1u << layer) : 0u;
        halos->UpdateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range, layerMask);
    }
    else if (m_HaloHandle != 0)
    {
        if (halos)
            halos->RemoveHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

// Works like SetupHalo, but needs m_FinalColor as well as the world position to be current.
void Light::SetupFlare()
{
    Flare* flare = m_Flare;
    if (flare && IsEnabledOnActiveGameObject())
    {
        const RenderSettings* settings = GetRenderSettingsPtr();
        const bool infinite = m_Type == kLightDirectional;
        // A directional light has no place in the scene, so its direction goes in the position
        // argument and the infinite flag tells the two apart.
        const Vector3f position = infinite ? GetWorldForward() : m_WorldPosition;
        FlareManager& flares = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const uint32_t layer = GetGameObject()->GetLayer();
        flares.UpdateFlare(m_FlareHandle, flare, position, infinite,
                           settings ? settings->GetFlareStrength() : 1.0f, m_FinalColor,
                           settings ? settings->GetFlareFadeSpeed() : 3.0f, layer < 32 ? (1u << layer) : 0u,
                           6u);
    }
    else if (m_FlareHandle != -1)
    {
        GetFlareManager().RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

// The reference points at the light's own record, which a later call overwrites after an
// invalidation, so copy it if it must outlast a change.
VertexLightInfo& Light::GetCachedVertexLightInfo()
{
    if (!m_VertexLightCacheValid)
    {
        GetVertexLightInfo(*this, m_VertexLightCache);
        m_VertexLightCacheValid = true;
    }
    return m_VertexLightCache;
}

// The w of position tells the kinds apart: 1 for a point in the world, 0 for a direction. A spot
// angle of -1 marks a light without a cone. Position and colour come from the cached values, the
// direction from the transform.
void GetVertexLightInfo(const Light& light, VertexLightData& out)
{
    out.type = light.GetType();
    switch (light.GetType())
    {
    case kLightSpot:
    {
        const Vector3f& p = light.GetWorldPosition();
        const Vector3f d = light.GetWorldForward();
        out.position = Vector4f(p.x, p.y, p.z, 1.0f);
        out.spotDirection = Vector4f(d.x, d.y, d.z, 0.0f);
        out.spotAngle = light.GetSpotAngle();
        out.quadAtten = LightQuadAttenuation(light.GetRange());
        break;
    }
    case kLightDirectional:
    {
        const Vector3f d = light.GetWorldForward();
        out.position = Vector4f(d.x, d.y, d.z, 0.0f);
        out.spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
        out.quadAtten = 0.0f;
        out.spotAngle = -1.0f;
        break;
    }
    case kLightPoint:
    {
        const Vector3f& p = light.GetWorldPosition();
        out.position = Vector4f(p.x, p.y, p.z, 1.0f);
        out.spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
        out.quadAtten = LightQuadAttenuation(light.GetRange());
        out.spotAngle = -1.0f;
        break;
    }
    case kLightArea:
        break;
    default:
        ErrorStringObject("Unsupported light type", light.GetInstanceID());
        break;
    }
    // Already includes intensity and any linear conversion, so it must not be scaled again.
    const ColorRGBAf& color = light.GetFinalColor();
    out.color = Vector4f(color.r, color.g, color.b, color.a);
    out.range = light.GetRange();
}
