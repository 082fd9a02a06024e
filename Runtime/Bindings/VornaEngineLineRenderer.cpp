// Native side of the managed LineRenderer: scripts set its points, widths and colours.
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Every call below reaches its native renderer through this one conversion, so a change to how
// self is checked belongs here.
LineRenderer& SelfLineRenderer(MonoObject* self)
{
    return ScriptingToObjectChecked<LineRenderer>(self);
}

void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count)
{
    SelfLineRenderer(self).SetVertexCount(count);
}

// The index is passed on without a check against the vertex count, and position is read without a
// null test, so the caller must supply a real vector.
void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position)
{
    SelfLineRenderer(self).SetPosition(index, *position);
}

void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end)
{
    // Both widths go in one call, so a script changing one end has to send the other again.
    SelfLineRenderer(self).SetWidth(start, end);
}

void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    // Both colours are read through their pointers before the native call, so neither may be null.
    SelfLineRenderer(self).SetColors(*start, *end);
}

bool LineRenderer_get_useWorldSpace(MonoObject* self)
{
    return SelfLineRenderer(self).GetUseWorldSpace();
}

void LineRenderer_set_useWorldSpace(MonoObject* self, bool value)
{
    SelfLineRenderer(self).SetUseWorldSpace(value);
}

// The names must match the managed declarations exactly, including the INTERNAL_CALL_ prefix on
// the four setters that carry it.
const InternalCallBindingUnit s_LineRendererBindings(
    "LineRenderer",
    {
        {"VornaEngine.LineRenderer::INTERNAL_CALL_SetVertexCount",
         BindInternalCall<&LineRenderer_INTERNAL_CALL_SetVertexCount>()},
        {"VornaEngine.LineRenderer::INTERNAL_CALL_SetPosition",
         BindInternalCall<&LineRenderer_INTERNAL_CALL_SetPosition>()},
        {"VornaEngine.LineRenderer::INTERNAL_CALL_SetWidth",
         BindInternalCall<&LineRenderer_INTERNAL_CALL_SetWidth>()},
        {"VornaEngine.LineRenderer::INTERNAL_CALL_SetColors",
         BindInternalCall<&LineRenderer_INTERNAL_CALL_SetColors>()},
        {"VornaEngine.LineRenderer::get_useWorldSpace", BindInternalCall<&LineRenderer_get_useWorldSpace>()},
        {"VornaEngine.LineRenderer::set_useWorldSpace", BindInternalCall<&LineRenderer_set_useWorldSpace>()},
    });
} // namespace
