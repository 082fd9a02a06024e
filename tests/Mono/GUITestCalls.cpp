// Internal calls through which the C# GUI dispatch tests run the engine's GUI manager over real
// scripts: while started, scripts with OnGUI that join their update lists join the manager.
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/ScriptGUIService.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
ScriptGUIService s_ScriptGUI;
// The service that StartGUI replaced, kept so StopGUI can put it back. There is one slot, so
// starts and stops come in pairs.
IScriptGUI* s_PreviousScriptGUI = nullptr;

// Makes the dispatcher and routes script GUI calls to s_ScriptGUI, the state both dispatch calls
// below need.
void GUITestCalls_StartGUI()
{
    CreateGUIEventDispatcher();
    // This state is held apart from the dispatcher, so a new dispatcher does not clear it. A
    // control left hot by earlier code could otherwise claim the mouse events of this test.
    GetGUIPersistentState().hotControl = 0;
    s_PreviousScriptGUI = SetScriptGUI(&s_ScriptGUI);
}

// Undoes StartGUI, the service first and the dispatcher after it, then clears the hot control
// again so that nothing a test grabbed carries over.
void GUITestCalls_StopGUI()
{
    SetScriptGUI(s_PreviousScriptGUI);
    DestroyGUIEventDispatcher();
    GetGUIPersistentState().hotControl = 0;
}

// Input front to back, repaint back to front.
void GUITestCalls_Dispatch(int type, float x, float y)
{
    GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    // The raise must not come back, as the dispatcher is used below without another check.
    if (dispatcher == nullptr)
        RaiseArgumentException("no GUI manager: call GUITestCalls.StartGUI first");
    InputEvent event;
    event.type = (uint32_t)type;
    event.mousePosition = Vector2f(x, y);
    // Only the repaint type gives false, which is the back to front order; every other type value
    // gives true.
    dispatcher->DispatchEvent(event, type != kInputEventRepaint);
}

// The same dispatch as above with the remaining event fields filled in, for tests of keys, drags
// and modifiers.
void GUITestCalls_DispatchEvent(int type, float x, float y, float deltaX, float deltaY, int keyCode,
                                uint16_t character, int modifiers)
{
    GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    if (dispatcher == nullptr)
        RaiseArgumentException("no GUI manager: call GUITestCalls.StartGUI first");
    InputEvent event;
    event.type = (uint32_t)type;
    event.mousePosition = Vector2f(x, y);
    event.delta = Vector2f(deltaX, deltaY);
    // The field holds 16 bits, so a larger code from C# is cut: 65549 would arrive as 13.
    event.keyCode = (uint16_t)keyCode;
    event.character = character;
    event.modifiers = modifiers;
    dispatcher->DispatchEvent(event, type != kInputEventRepaint);
}

// Unlike the dispatch calls this does not raise without a dispatcher. It answers false, so a test
// may ask before StartGUI or after StopGUI.
MonoBoolean GUITestCalls_MouseUsed()
{
    const GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    return dispatcher != nullptr && dispatcher->GetMouseUsed() ? 1 : 0;
}

void GUITestCalls_SetCompositionString(MonoString* text)
{
    // Without an input manager the text is dropped and the call still returns normally.
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionString(ScriptingStringArgumentToString(text));
}

// Hands the whole string to the keyboard delegate at once. No input event is sent, so the call
// itself asks for no dispatcher.
void GUITestCalls_KeyboardType(MonoString* text)
{
    KeyboardDelegate::Instance().SetText(ScriptingStringArgumentToString(text));
}

// Ends the text input as accepted, where KeyboardCancel ends it as given up.
void GUITestCalls_KeyboardDone()
{
    KeyboardDelegate::Instance().TextInputDone();
}

void GUITestCalls_KeyboardCancel()
{
    KeyboardDelegate::Instance().TextInputCancel();
}

// Reads back the controls the delegate holds, so a test can see which kind of keyboard a text
// field asked for.
MonoBoolean GUITestCalls_KeyboardIsMultiLine()
{
    return KeyboardDelegate::Instance().GetControls().multiline ? 1 : 0;
}

// A dynamic font with Liberation Sans embedded, so text lays out whatever the system's folders
// hold; it and its texture live until the process ends.
MonoObject* GUITestCalls_CreateTestFont(int size)
{
    // The file is read before either object is created, so a missing font raises without leaving a
    // texture or a font behind.
    std::string bytes;
    if (!ReadFileToString("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", bytes))
        RaiseArgumentException("the test font file is missing");
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    // Glyphs are made from the font data on demand, which is why the file's bytes are embedded
    // below.
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(size);
    // The metrics scale with the size: at size 20 the ascent is 18.1 and the line spacing 23.
    font->SetAscent((float)size * 0.905f);
    font->SetLineSpacingField((float)size * 1.15f);
    font->SetFontNamesField({"Liberation Sans"});
    font->SetTexture(texture);
    font->GetFontDataForWriting().assign(bytes.begin(), bytes.end());
    // Comes after the fields, the texture and the font data are set, because loading works from
    // what the font holds by then.
    font->FinishLoading(kFinishLoadingFromCode);
    return GetOrCreateScriptingObject(font);
}

// A static object, so the table is there before any test runs. Each string has to match the C#
// namespace, class and method exactly; a renamed method needs its row changed on both sides.
const InternalCallBindingUnit s_GUITestCalls(
    "Tests.GUITestCalls",
    {
        {"VornaEngine.Tests.GUITestCalls::StartGUI", BindInternalCall<&GUITestCalls_StartGUI>()},
        {"VornaEngine.Tests.GUITestCalls::StopGUI", BindInternalCall<&GUITestCalls_StopGUI>()},
        {"VornaEngine.Tests.GUITestCalls::Dispatch", BindInternalCall<&GUITestCalls_Dispatch>()},
        {"VornaEngine.Tests.GUITestCalls::DispatchEvent", BindInternalCall<&GUITestCalls_DispatchEvent>()},
        {"VornaEngine.Tests.GUITestCalls::KeyboardType", BindInternalCall<&GUITestCalls_KeyboardType>()},
        {"VornaEngine.Tests.GUITestCalls::KeyboardDone", BindInternalCall<&GUITestCalls_KeyboardDone>()},
        {"VornaEngine.Tests.GUITestCalls::KeyboardCancel", BindInternalCall<&GUITestCalls_KeyboardCancel>()},
        {"VornaEngine.Tests.GUITestCalls::KeyboardIsMultiLine",
         BindInternalCall<&GUITestCalls_KeyboardIsMultiLine>()},
        {"VornaEngine.Tests.GUITestCalls::CreateTestFont", BindInternalCall<&GUITestCalls_CreateTestFont>()},
        {"VornaEngine.Tests.GUITestCalls::SetCompositionString",
         BindInternalCall<&GUITestCalls_SetCompositionString>()},
        {"VornaEngine.Tests.GUITestCalls::MouseUsed", BindInternalCall<&GUITestCalls_MouseUsed>()},
    });
} // namespace
