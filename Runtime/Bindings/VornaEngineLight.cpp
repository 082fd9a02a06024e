// Native side of VornaEngine.Light and VornaEngine.RenderSettings.
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
int Light_get_type(MonoObject* self)
{
    return ScriptingToObjectChecked<Light>(self).GetType();
}

void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    *value = ScriptingToObjectChecked<Light>(self).GetColor();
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
