// Native side of the scripts' Input class: the input manager's key sets, axes, mouse and text
// state, and the touch slots. Readers answer false, 0 or empty while no input manager is loaded.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/TouchInput.h"

namespace
{
// Key code 0 is "no key" and quietly false; anything else outside the table is a script error.
bool IsValidKeyCode(int key)
{
    if (key == 0)
        return false;
    // Valid codes run from 1 to kKeyCodeCount - 1, so kKeyCodeCount itself raises, and so does any
    // negative value.
    if (key < 1 || key >= kKeyCodeCount)
        RaiseVornaException("Invalid KeyCode enum.");
    // This line relies on the raise above not returning. If it did return, a code outside the
    // table would count as valid and reach the manager.
    return true;
}

// The key is tested before the manager, so a bad key code raises even while no manager is loaded.
// With the operands swapped, that script error would go unnoticed until a manager existed.
MonoBoolean Input_GetKeyInt(int key)
{
    const InputManager* input = GetInputManagerPtr();
    return IsValidKeyCode(key) && input && input->GetKey(key);
}

// Keeps the operand order of Input_GetKeyInt, so the three key queries raise for the same codes.
MonoBoolean Input_GetKeyUpInt(int key)
{
    const InputManager* input = GetInputManagerPtr();
    return IsValidKeyCode(key) && input && input->GetKeyUp(key);
}

MonoBoolean Input_GetKeyDownInt(int key)
{
    const InputManager* input = GetInputManagerPtr();
    return IsValidKeyCode(key) && input && input->GetKeyDown(key);
}

float Input_GetAxis(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    // The name is converted only when there is a manager to ask. Without one the answer is 0 and
    // the argument is not looked at.
    return input ? input->GetAxis(ScriptingStringArgumentToString(name)) : 0.0f;
}

// Buttons whose key code falls outside the table read false in the manager.
MonoBoolean Input_GetMouseButton(int button)
{
    const InputManager* input = GetInputManagerPtr();
    // The button is passed on without a range check here, so unlike the key queries this one has
    // no raise of its own.
    return input && input->GetMouseButton(button);
}

MonoBoolean Input_GetMouseButtonDown(int button)
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetMouseButtonDown(button);
}

MonoBoolean Input_GetMouseButtonUp(int button)
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetMouseButtonUp(button);
}

// Input.PointerFrame's layout: what a pointer pass reads of a frame, in one call.
struct PointerFrame
{
    int touchCount;
    // Holds an OR of the kButton flags below, for the one button the caller asked about.
    int buttons;
    Vector2f mousePosition;
};
// Each flag is a separate bit, so one int can carry all three states. The managed reader has to
// test the same values.
constexpr int kButtonHeld = 1, kButtonDown = 2, kButtonUp = 4;

void Input_INTERNAL_GetPointerFrame(int button, PointerFrame* frame)
{
    EnsureNotNull(frame);
    *frame = PointerFrame{GetTouchCount(), 0, Vector2f(0.0f, 0.0f)};
    // The frame is already filled by now: the touch count does not come from the manager, so it is
    // reported even when the function returns early with no buttons and a zero position.
    const InputManager* input = GetInputManagerPtr();
    if (!input)
        return;
    // The three states are asked separately and may overlap: a button reported as both held and
    // down, but not up, gives 1 | 2 = 3.
    frame->buttons = (input->GetMouseButton(button) ? kButtonHeld : 0) |
                     (input->GetMouseButtonDown(button) ? kButtonDown : 0) |
                     (input->GetMouseButtonUp(button) ? kButtonUp : 0);
    frame->mousePosition = input->GetMousePosition();
}

Vector3f Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    if (!input)
        return Vector3f(0.0f, 0.0f, 0.0f);
    const Vector2f& position = input->GetMousePosition();
    // Scripts get a three-component vector, while the manager keeps two, so z is filled with 0.
    return Vector3f(position.x, position.y, 0.0f);
}

MonoString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    // Without a manager an empty std::string takes the same conversion, so both cases return a
    // string made in the same way.
    return CreateScriptingStringFromStdString(input ? input->GetInputString() : std::string());
}

Vector3f Input_get_acceleration()
{
    return GetAcceleration();
}

Touch Input_GetTouch(int index)
{
    // With two touches, indexes 0 and 1 pass and 2 raises. With no touches every index raises.
    if (index < 0 || index >= GetTouchCount())
        RaiseVornaException("Index out of bounds.");
    Touch touch;
    // The index has passed the range check, so a failure here is reported with a different
    // message. The local touch is returned only after this call has succeeded in filling it.
    if (!GetTouchByIndex(index, touch))
        RaiseVornaException("Internal error.");
    return touch;
}

int Input_get_touchCount()
{
    return GetTouchCount();
}

MonoBoolean Input_get_multiTouchEnabled()
{
    return IsMultiTouchEnabled();
}

MonoString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return CreateScriptingStringFromStdString(input ? input->GetCompositionString() : std::string());
}

void Input_INTERNAL_set_compositionCursorPos(const Vector2f* position)
{
    // The pointer is checked before the manager is looked up, so the check runs whether or not a
    // manager is loaded.
    EnsureNotNull(position);
    // Without a manager the position is dropped, not kept for a manager that loads later.
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(*position);
}

// Each entry pairs a managed method's full name with its native function. A rename on either side
// must be matched here, because the name is only a string and the compiler cannot check it.
const InternalCallBindingUnit s_InputBindings(
    "Input",
    {
        {"VornaEngine.Input::GetKeyInt", BindInternalCall<&Input_GetKeyInt>()},
        {"VornaEngine.Input::GetKeyUpInt", BindInternalCall<&Input_GetKeyUpInt>()},
        {"VornaEngine.Input::GetKeyDownInt", BindInternalCall<&Input_GetKeyDownInt>()},
        {"VornaEngine.Input::GetAxis", BindInternalCall<&Input_GetAxis>()},
        {"VornaEngine.Input::GetMouseButton", BindInternalCall<&Input_GetMouseButton>()},
        {"VornaEngine.Input::GetMouseButtonDown", BindInternalCall<&Input_GetMouseButtonDown>()},
        {"VornaEngine.Input::GetMouseButtonUp", BindInternalCall<&Input_GetMouseButtonUp>()},
        {"VornaEngine.Input::get_mousePosition", BindInternalCall<&Input_get_mousePosition>()},
        {"VornaEngine.Input::INTERNAL_GetPointerFrame", BindInternalCall<&Input_INTERNAL_GetPointerFrame>()},
        {"VornaEngine.Input::get_inputString", BindInternalCall<&Input_get_inputString>()},
        {"VornaEngine.Input::get_acceleration", BindInternalCall<&Input_get_acceleration>()},
        {"VornaEngine.Input::GetTouch", BindInternalCall<&Input_GetTouch>()},
        {"VornaEngine.Input::get_touchCount", BindInternalCall<&Input_get_touchCount>()},
        {"VornaEngine.Input::get_multiTouchEnabled", BindInternalCall<&Input_get_multiTouchEnabled>()},
        {"VornaEngine.Input::get_compositionString", BindInternalCall<&Input_get_compositionString>()},
        {"VornaEngine.Input::INTERNAL_set_compositionCursorPos",
         BindInternalCall<&Input_INTERNAL_set_compositionCursorPos>()},
    });
} // namespace
