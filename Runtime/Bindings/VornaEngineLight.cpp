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
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Objects/Transform.h"

#include <bit>
#include <cstddef>
#include <cstdint>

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
constexpr int32_t kAmbientRead = 8;

// The arrays' entries, read in place: a frame reads a dozen samples, and a call an entry costs
// more than the reads themselves.
struct SampleArrays
{
    MonoObject* const* lights = nullptr;
    MonoObject* const* transforms = nullptr;
    LightSampleRecord* samples = nullptr;
};

// Black when the level has no render settings.
ColorRGBAf AmbientLight()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings ? settings->GetAmbientLight() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

// Checks the arrays hold count entries.
SampleArrays SampleRecords(MonoArray* lights, MonoArray* transforms, int count, MonoArray* samples)
{
    int length = 0;
    SampleArrays arrays;
    arrays.samples = static_cast<LightSampleRecord*>(
        const_cast<void*>(EngineValueArrayData(samples, sizeof(LightSampleRecord), length)));
    if (count < 0 || count > length || count > GetScriptingArrayLength(lights) ||
        count > GetScriptingArrayLength(transforms))
        RaiseArgumentException("%d samples asked of arrays shorter than that", count);
    if (count > 0)
    {
        arrays.lights =
            static_cast<MonoObject* const*>(GetScriptingArrayElementAddress(lights, 0, sizeof(void*)));
        arrays.transforms =
            static_cast<MonoObject* const*>(GetScriptingArrayElementAddress(transforms, 0, sizeof(void*)));
    }
    return arrays;
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A sample is worked out in a local record and stored and compared a field at a time: reading
// back as a block a record just written a float at a time stalls on every block.
LightSampleRecord Unread(const LightSampleRecord& entry)
{
    LightSampleRecord now = entry;
    now.read = 0;
    return now;
}

// Stores the values, marked Changed when they differ, bit for bit, from what the entry held.
bool StoreSample(LightSampleRecord& entry, const LightSampleRecord& now)
{
    const uint32_t differ =
        (Bits(entry.position.x) ^ Bits(now.position.x)) | (Bits(entry.position.y) ^ Bits(now.position.y)) |
        (Bits(entry.position.z) ^ Bits(now.position.z)) | (Bits(entry.rotation.x) ^ Bits(now.rotation.x)) |
        (Bits(entry.rotation.y) ^ Bits(now.rotation.y)) | (Bits(entry.rotation.z) ^ Bits(now.rotation.z)) |
        (Bits(entry.rotation.w) ^ Bits(now.rotation.w)) | (Bits(entry.color.r) ^ Bits(now.color.r)) |
        (Bits(entry.color.g) ^ Bits(now.color.g)) | (Bits(entry.color.b) ^ Bits(now.color.b)) |
        (Bits(entry.color.a) ^ Bits(now.color.a)) | (Bits(entry.intensity) ^ Bits(now.intensity)) |
        (Bits(entry.range) ^ Bits(now.range)) | (uint32_t(entry.read & ~kChanged) ^ uint32_t(now.read));
    entry.position = now.position;
    entry.rotation = now.rotation;
    entry.color = now.color;
    entry.intensity = now.intensity;
    entry.range = now.range;
    entry.read = differ != 0 ? now.read | kChanged : now.read;
    return differ != 0;
}

// The same values the single reads give (world pose through the parents, as the transform's own
// getters walk them, in one walk), so a caller may take a sample in place of them.
bool ReadSample(MonoObject* lightObject, MonoObject* transformObject, LightSampleRecord& entry)
{
    LightSampleRecord now = Unread(entry);
    if (const Light* light = ScriptingToObject<Light>(lightObject))
    {
        now.color = light->GetColor();
        now.intensity = light->GetIntensity();
        now.range = light->GetRange();
        now.read |= kLightRead;
    }
    if (const Transform* transform = ScriptingToObject<Transform>(transformObject))
    {
        transform->GetPositionAndRotation(now.position, now.rotation);
        now.read |= kTransformRead;
    }
    return StoreSample(entry, now);
}

// Each sample is compared with what the array held, bit for bit, so a caller can tell which are
// as it last read them.
int Light_ReadSamples(MonoArray* lights, MonoArray* transforms, int count, MonoArray* samples)
{
    const SampleArrays arrays = SampleRecords(lights, transforms, count, samples);
    int changedEnd = 0;
    for (int i = 0; i < count; ++i)
        if (ReadSample(arrays.lights[i], arrays.transforms[i], arrays.samples[i]))
            changedEnd = i + 1;
    return changedEnd;
}

// ReadSamples with what a frame's lighting reads besides, so that one call answers for all of it:
// the main camera's transform (the one Camera.main.transform gives) is put at cameraSlot before
// the read when there is a main camera, and the level's ambient colour (as
// RenderSettings.ambientLight gives it) goes to the colour of the sample at ambientSlot, whose
// array entries are not read. A slot outside the count is not used.
int Light_ReadFrame(MonoArray* lights, MonoArray* transforms, int count, MonoArray* samples, int cameraSlot,
                    int ambientSlot)
{
    const SampleArrays arrays = SampleRecords(lights, transforms, count, samples);
    if (cameraSlot >= 0 && cameraSlot < count)
        if (const Component* camera = FindMainCamera())
        {
            const GameObject* gameObject = camera->GetGameObject();
            MonoObject* transform =
                gameObject != nullptr ? ComponentToScriptingObject(gameObject->QueryTransform()) : nullptr;
            if (arrays.transforms[cameraSlot] != transform)
                SetScriptingArrayObject(transforms, size_t(cameraSlot), transform);
        }
    int changedEnd = 0;
    for (int i = 0; i < count; ++i)
    {
        bool changed;
        if (i == ambientSlot)
        {
            LightSampleRecord now = Unread(arrays.samples[i]);
            now.color = AmbientLight();
            now.read = kAmbientRead;
            changed = StoreSample(arrays.samples[i], now);
        }
        else
            changed = ReadSample(arrays.lights[i], arrays.transforms[i], arrays.samples[i]);
        if (changed)
            changedEnd = i + 1;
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
    // Negative values and NaN are stored as 0.
    ScriptingToObjectChecked<Light>(self).SetRange(value > 0.0f ? value : 0.0f);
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
    *value = AmbientLight();
}

const InternalCallBindingUnit s_LightBindings(
    "Light",
    {
        {"VornaEngine.Light::get_type", BindInternalCall<&Light_get_type>()},
        {"VornaEngine.Light::INTERNAL_get_color", BindInternalCall<&Light_INTERNAL_get_color>()},
        {"VornaEngine.Light::INTERNAL_set_color", BindInternalCall<&Light_INTERNAL_set_color>()},
        {"VornaEngine.Light::ReadSamples", BindInternalCall<&Light_ReadSamples>()},
        {"VornaEngine.Light::ReadFrame", BindInternalCall<&Light_ReadFrame>()},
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
