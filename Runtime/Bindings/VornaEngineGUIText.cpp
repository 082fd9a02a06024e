// Native side of the managed GUIText: its text and font size, drawn from the next frame.
#include "Runtime/GUI/GUIText.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
void GUIText_set_text(MonoObject* self, MonoString* text)
{
    GUIText& element = ScriptingToObjectChecked<GUIText>(self);
    element.SetText(ScriptingStringArgumentToString(text));
}

// Any size is stored; the text layout refuses what a font cannot do.
void GUIText_set_fontSize(MonoObject* self, int size)
{
    ScriptingToObjectChecked<GUIText>(self).SetFontSize(size);
}

const InternalCallBindingUnit
    s_GUITextBindings("GUIText",
                      {
                          {"VornaEngine.GUIText::set_text", BindInternalCall<&GUIText_set_text>()},
                          {"VornaEngine.GUIText::set_fontSize", BindInternalCall<&GUIText_set_fontSize>()},
                      });
} // namespace
