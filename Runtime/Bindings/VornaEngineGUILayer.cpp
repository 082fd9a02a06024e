// Native side of the managed GUILayer: which element lies under a screen point.
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
MonoObject* GUILayer_HitTest(MonoObject* self, const Vector3f* position)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<GUILayer>(self).HitTest(*position));
}

const InternalCallBindingUnit s_GUILayerBindings("GUILayer",
                                                 {
                                                     {"VornaEngine.GUILayer::INTERNAL_CALL_HitTest",
                                                      BindInternalCall<&GUILayer_HitTest>()},
                                                 });
} // namespace
