// Native side of the managed TrailRenderer: the lifetime of its points.
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Passes a trail's time between scripts and the native renderer. Both calls use the checked
// lookup, so an invalid managed object raises an exception before the renderer is reached.
float TrailRenderer_get_time(MonoObject* self)
{
    return ScriptingToObjectChecked<TrailRenderer>(self).GetTime();
}

// The value is handed on as it comes, with no range check here.
void TrailRenderer_set_time(MonoObject* self, float value)
{
    ScriptingToObjectChecked<TrailRenderer>(self).SetTime(value);
}

const InternalCallBindingUnit s_TrailRendererBindings(
    "TrailRenderer", {
                         {"VornaEngine.TrailRenderer::get_time", BindInternalCall<&TrailRenderer_get_time>()},
                         {"VornaEngine.TrailRenderer::set_time", BindInternalCall<&TrailRenderer_set_time>()},
                     });
} // namespace
