#pragma once

// How receivers sample a light's shadow: the shadow shader keywords, the fade constants and the
// cascade constants, and the receiver set-up a loop does before drawing with a shadow map.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

class Camera;
class Light;
class RenderTexture;
struct ShadowLightCullData;

// Registers the keywords (once; the first use does it as well).
void InitShadowKeywords();
// "SHADOWS_OFF" on, every other shadow keyword off.
void SetShadowsOffKeywords();
// lightType: the light's type; shadowType: its m_Type (1 forces hard shadows).
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softEnabled);

// Fade vector (1 - strength, far / D, 1 / (0.2 D), -start / (0.2 D)) and the fade centre with its
// type (w 1 for a sphere, 0 for a distance). Returns whether the sphere is in use.
bool CalculateShadowFadeParams(const Camera& camera, float strength, Vector4f& outFade,
                               Vector4f& outCenterAndType);
// The cascade matrices 1 to 3, split distances and spheres of the light just drawn.
void SetCascadeSplitParams(const Matrix4x4f matrices[4], const ShadowLightCullData& data);
// The world-to-shadow matrix, the map, the fade constants and the four sampling offsets for
// receivers of light (point lights also get their position and range). keepFade leaves the
// distance fade out of _LightShadowData.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* shadowMap,
                               const Matrix4x4f& worldToShadow, bool keepFade);
