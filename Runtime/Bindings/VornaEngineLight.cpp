// Native side of VornaEngine.Light and VornaEngine.RenderSettings.
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Transform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// VornaEngine.LightSample as the managed array holds it.
struct LightSampleRecord
{
    Vector3f position;
    Quaternionf rotation;
    ColorRGBAf color;
    float intensity;
    float range;
    int32_t read;
};
static_assert(sizeof(LightSampleRecord) == 56, "light samples cross to managed code as raw records");

constexpr int32_t kLightRead = 1;
constexpr int32_t kTransformRead = 2;
constexpr int32_t kChanged = 4;

// The same values the single reads give (world pose through the parents, as the transform's own
// getters walk them), so a caller may take a sample in place of them. Each sample is compared
// with what the array held, bit for bit, so a caller can tell which are as it last read them.
int Light_ReadSamples(MonoArray* lights, MonoArray* transforms, int count, MonoArray* samples)
{
    int length = 0;
    auto* out = static_cast<LightSampleRecord*>(
        const_cast<void*>(EngineValueArrayData(samples, sizeof(LightSampleRecord), length)));
    if (count < 0 || count > length || count > GetScriptingArrayLength(lights) ||
        count > GetScriptingArrayLength(transforms))
        RaiseArgumentException("%d samples asked of arrays shorter than that", count);
    int changedEnd = 0;
    for (int i = 0; i < count; ++i)
    {
        LightSampleRecord& sample = out[i];
        const LightSampleRecord before = sample;
        sample.read = 0;
        if (const Light* light = ScriptingToObject<Light>(GetScriptingArrayObject(lights, size_t(i))))
        {
            sample.color = light->GetColor();
            sample.intensity = light->GetIntensity();
            sample.range = light->GetRange();
            sample.read |= kLightRead;
        }
        if (const Transform* transform =
                ScriptingToObject<Transform>(GetScriptingArrayObject(transforms, size_t(i))))
        {
            sample.position = transform->GetPosition();
            sample.rotation = transform->GetRotation();
            sample.read |= kTransformRead;
        }
        if (std::memcmp(&before.position, &sample.position, offsetof(LightSampleRecord, read)) != 0 ||
            (before.read & ~kChanged) != sample.read)
        {
            sample.read |= kChanged;
            changedEnd = i + 1;
        }
    }
    return changedEnd;
}

int Light_get_type(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetType();
}

void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    *value = ScriptingToObjectChecked<Light>(self).GetColor();
}

void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    ScriptingToObjectChecked<Light>(self).SetColor(*value);
}

float Light_get_intensity(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetIntensity();
}

void Light_set_intensity(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Light>(self).SetIntensity(value);
}

float Light_get_range(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetRange();
}

void Light_set_range(MonoObject* self, float value)
{
    ScriptingToObjectChecked<Light>(self).SetRange(value);
}

MonoObject* Light_get_flare(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<Light>(self).GetFlare());
}

void Light_set_flare(MonoObject* self, MonoObject* flare)
{
    ScriptingToObjectChecked<Light>(self).SetFlare(ScriptingToObject<Flare>(flare));
}

int Light_get_renderMode(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetRenderMode();
}

MonoBoolean Light_get_alreadyLightmapped(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetActuallyLightmapped() ? 1 : 0;
}

void RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* value)
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    *value = settings ? settings->GetAmbientLight() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

const InternalCallBindingUnit s_LightBindings(
    "Light",
    {
        {"VornaEngine.Light::get_type", BindInternalCall<&Light_get_type>()},
        {"VornaEngine.Light::INTERNAL_get_color", BindInternalCall<&Light_INTERNAL_get_color>()},
        {"VornaEngine.Light::INTERNAL_set_color", BindInternalCall<&Light_INTERNAL_set_color>()},
        {"VornaEngine.Light::ReadSamples", BindInternalCall<&Light_ReadSamples>()},
        {"VornaEngine.Light::get_intensity", BindInternalCall<&Light_get_intensity>()},
        {"VornaEngine.Light::set_intensity", BindInternalCall<&Light_set_intensity>()},
        {"VornaEngine.Light::get_range", BindInternalCall<&Light_get_range>()},
        {"VornaEngine.Light::set_range", BindInternalCall<&Light_set_range>()},
        {"VornaEngine.Light::get_flare", BindInternalCall<&Light_get_flare>()},
        {"VornaEngine.Light::set_flare", BindInternalCall<&Light_set_flare>()},
        {"VornaEngine.Light::get_renderMode", BindInternalCall<&Light_get_renderMode>()},
        {"VornaEngine.Light::get_alreadyLightmapped", BindInternalCall<&Light_get_alreadyLightmapped>()},
        {"VornaEngine.RenderSettings::INTERNAL_get_ambientLight",
         BindInternalCall<&RenderSettings_INTERNAL_get_ambientLight>()},
    });
} // namespace
