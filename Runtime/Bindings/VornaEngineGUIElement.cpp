// Native side of the managed GUIElement: the element's own rectangle test.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Against the camera's pixel rectangle, or the whole window without a camera; no viewport or
// layer test.
MonoBoolean GUIElement_HitTest(MonoObject* self, const Vector3f* position, MonoObject* camera)
{
    GUIElement& element = ScriptingToObjectChecked<GUIElement>(self);
    const Camera* native = ScriptingToObject<Camera>(camera);
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Rectf rect =
        native != nullptr ? native->GetPixelRect() : Rectf(0.0f, 0.0f, window.width, window.height);
    return element.HitTest(Vector2f(position->x, position->y), rect);
}

const InternalCallBindingUnit s_GUIElementBindings("GUIElement",
                                                   {
                                                       {"VornaEngine.GUIElement::INTERNAL_CALL_HitTest",
                                                        BindInternalCall<&GUIElement_HitTest>()},
                                                   });
} // namespace
