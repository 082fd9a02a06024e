#include "Runtime/Terrain/TreeLights.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>

Vector4f TreeLightDirection(const Quaternionf& rotation)
{
    const Vector3f d = RotateVectorByQuat(rotation, Vector3f(0, 0, 1));
    return Vector4f(-d.x, -d.y, -d.z, 0.0f);
}

Vector4f TreeLightColor(const ColorRGBAf& color, float intensity, bool linear)
{
    ColorRGBAf c(color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity);
    if (linear)
        c = GammaToLinearSpace(c);
    return Vector4f(c.r, c.g, c.b, c.a);
}

void SetTreeLights(Light* const* lights, int count)
{
    Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    if (sheet == nullptr)
        return;
    static const int directions[4] = {FastPropertyName::GetID("_TerrainTreeLightDirections0"),
                                      FastPropertyName::GetID("_TerrainTreeLightDirections1"),
                                      FastPropertyName::GetID("_TerrainTreeLightDirections2"),
                                      FastPropertyName::GetID("_TerrainTreeLightDirections3")};
    static const int colors[4] = {FastPropertyName::GetID("_TerrainTreeLightColors0"),
                                  FastPropertyName::GetID("_TerrainTreeLightColors1"),
                                  FastPropertyName::GetID("_TerrainTreeLightColors2"),
                                  FastPropertyName::GetID("_TerrainTreeLightColors3")};
    const int n = std::min(count, 4);
    const bool linear = IsActiveColorSpaceLinear();
    for (int i = 0; i < n; ++i)
    {
        const Light& light = *lights[i];
        const Transform* transform =
            light.GetGameObject() != nullptr ? light.GetGameObject()->QueryTransform() : nullptr;
        sheet->SetVector(directions[i], TreeLightDirection(transform != nullptr ? transform->GetRotation()
                                                                                : Quaternionf::identity));
        sheet->SetVector(colors[i], TreeLightColor(light.GetColor(), light.GetIntensity(), linear));
    }
    for (int i = n; i < 4; ++i)
        sheet->SetVector(colors[i], Vector4f(0, 0, 0, 0));
}
