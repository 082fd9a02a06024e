// Native side of the managed GUIClip: the clip stack and GUI matrix of the GUI state, applied to
// the state's current event. Without a GUI state (no GUI module) the stack is empty: pushes and
// pops report it, points map to (0, 0) and the matrix reads as the identity.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstring>

namespace
{
void GUIClip_Push(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
                  MonoBoolean resetOffset)
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
    {
        GUIClipStack empty;
        InputEvent event;
        empty.Push(event, *EnsureNotNull(screenRect), *EnsureNotNull(scrollOffset),
                   *EnsureNotNull(renderOffset), resetOffset != 0);
        return;
    }
    state->GetClipStack().Push(state->GetCurrentEvent(), *EnsureNotNull(screenRect),
                               *EnsureNotNull(scrollOffset), *EnsureNotNull(renderOffset), resetOffset != 0);
}

void GUIClip_Pop()
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
    {
        GUIClipStack empty;
        InputEvent event;
        empty.Pop(event);
        return;
    }
    state->GetClipStack().Pop(state->GetCurrentEvent());
}

void GUIClip_Unclip(Vector2f* point)
{
    const GUIState* state = GetGUIState();
    Vector2f& p = *EnsureNotNull(point);
    p = state != nullptr ? state->GetClipStack().Unclip(p) : Vector2f(0.0f, 0.0f);
}

void GUIClip_Clip(Vector2f* point)
{
    const GUIState* state = GetGUIState();
    Vector2f& p = *EnsureNotNull(point);
    p = state != nullptr ? state->GetClipStack().Clip(p) : Vector2f(0.0f, 0.0f);
}

Matrix4x4f GUIClip_GetMatrix()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->GetClipStack().GetMatrix() : Matrix4x4f::identity;
}

void GUIClip_SetMatrix(const Matrix4x4f* matrix)
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
    {
        GUIClipStack empty;
        InputEvent event;
        empty.SetMatrix(event, *EnsureNotNull(matrix));
        return;
    }
    state->GetClipStack().SetMatrix(state->GetCurrentEvent(), *EnsureNotNull(matrix));
}

const InternalCallBindingUnit s_GUIClipBindings(
    "GUIClip", {
                   {"VornaEngine.GUIClip::INTERNAL_CALL_Push", BindInternalCall<&GUIClip_Push>()},
                   {"VornaEngine.GUIClip::Pop", BindInternalCall<&GUIClip_Pop>()},
                   {"VornaEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2", BindInternalCall<&GUIClip_Unclip>()},
                   {"VornaEngine.GUIClip::INTERNAL_CALL_Clip_Vector2", BindInternalCall<&GUIClip_Clip>()},
                   {"VornaEngine.GUIClip::GetMatrix", BindInternalCall<&GUIClip_GetMatrix>()},
                   {"VornaEngine.GUIClip::INTERNAL_CALL_SetMatrix", BindInternalCall<&GUIClip_SetMatrix>()},
               });
} // namespace
