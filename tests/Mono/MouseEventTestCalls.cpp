// Internal calls through which the C# pointer-event tests stand in for the player: an input
// manager whose mouse they move, a 200 x 100 screen for the cameras, and the player loop's call
// of the scripts' mouse events once a frame.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Mono/CommonStaticMethodCalls.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"

namespace
{
InputManager* g_PointerTestInput = nullptr;
GameManager* g_PointerTestPreviousInput = nullptr;
Rectf g_PointerTestPreviousWindow;

void MouseEventTestCalls_StartPointer()
{
    g_PointerTestInput = CreateObjectFromCode<InputManager>();
    g_PointerTestPreviousInput = GetManagerFromTable(kInputManagerSlot);
    SetManagerInTable(kInputManagerSlot, g_PointerTestInput);
    g_PointerTestPreviousWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 200.0f, 100.0f));
}

void MouseEventTestCalls_StopPointer()
{
    GetRenderManager().SetWindowRect(g_PointerTestPreviousWindow);
    if (g_PointerTestInput == nullptr)
        return;
    SetManagerInTable(kInputManagerSlot, g_PointerTestPreviousInput);
    DestroyObjectImmediate(g_PointerTestInput);
    g_PointerTestInput = nullptr;
}

// One frame with the pointer at (x, y) in screen pixels and button 0 held or not.
MonoBoolean MouseEventTestCalls_Frame(float x, float y, MonoBoolean held, int mouseUsed)
{
    if (g_PointerTestInput == nullptr)
        return 0;
    g_PointerTestInput->SetMousePosition(Vector2f(x, y));
    g_PointerTestInput->SetKeyState(kFirstMouseButtonKey, held != 0);
    const bool called = InvokeSendMouseEvents(mouseUsed, 1);
    g_PointerTestInput->ResetInputAfterFrame();
    return called ? 1 : 0;
}

const InternalCallBindingUnit
    s_MouseEventTestCalls("MouseEventTestCalls", {
                                                     {"VornaEngine.Tests.MouseEventTestCalls::StartPointer",
                                                      BindInternalCall<&MouseEventTestCalls_StartPointer>()},
                                                     {"VornaEngine.Tests.MouseEventTestCalls::StopPointer",
                                                      BindInternalCall<&MouseEventTestCalls_StopPointer>()},
                                                     {"VornaEngine.Tests.MouseEventTestCalls::Frame",
                                                      BindInternalCall<&MouseEventTestCalls_Frame>()},
                                                 });
} // namespace
