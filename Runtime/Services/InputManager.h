#pragma once

// The engine's input state: held, pressed and released state of every key code (keys, mouse
// buttons, joystick buttons), the mouse position and movement, joystick axis values, typed and
// composed text, and the named virtual axes scripts read. The platform layer writes the raw
// state before the loop step, UpdateAxes runs early in the step, ResetInputAfterFrame at its
// end. Global manager in table slot 1. Main thread only.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Services/InputAxis.h"
#include "Runtime/Services/KeyNames.h"

#include <bitset>
#include <string>
#include <utility>
#include <vector>

class InputManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13)
  public:
    InputManager(MemoryLabel label, ObjectCreationMode mode);

    // Builds the key-name table; the class initializer runs it before any axis is made.
    static void InitializeClass();
    static void CleanupClass();

    void CheckConsistency() override;
    void Reset() override;

    // Key codes outside 0..569 are ignored by the setter and read as not held.
    void SetKeyState(int key, bool down);
    // Held, or went down this frame.
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    bool GetMouseButton(int button) const
    {
        return IsMouseButton(button) && GetKey(kFirstMouseButtonKey + button);
    }
    bool GetMouseButtonDown(int button) const
    {
        return IsMouseButton(button) && GetKeyDown(kFirstMouseButtonKey + button);
    }
    bool GetMouseButtonUp(int button) const
    {
        return IsMouseButton(button) && GetKeyUp(kFirstMouseButtonKey + button);
    }

    // Writes outside the 12 x 20 table are ignored; reads outside it give 0.
    void SetJoystickPosition(int row, int column, float value);
    float GetJoystickPosition(int row, int column) const;

    // Screen pixels, origin bottom left.
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    // x, y and scroll wheel since the previous frame.
    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector3f& delta) { m_MouseDelta = delta; }

    const std::string& GetInputString() const { return m_InputString; }
    void SetInputString(const std::string& text) { m_InputString = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }

    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool input) { m_TextFieldInput = input; }
    bool ShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }
    bool GetMouseButtonsFromTouches() const { return m_MouseButtonsFromTouches; }
    void SetMouseButtonsFromTouches(bool fromTouches) { m_MouseButtonsFromTouches = fromTouches; }

    // The value of the matching axis with the largest magnitude, scripted ones included; 0 when
    // no axis has the name.
    float GetAxis(const std::string& name) const;
    // A scripted value of a named axis (a scroll wheel tick) for this frame only: it stands
    // beside the axes of that name until the end-of-frame reset.
    void SetAxisForFrame(const std::string& name, float value);
    // Once per frame, after the time update: merges the joysticks into row 0, updates each axis
    // with the time manager's delta time (0 without a time manager).
    void UpdateAxes();
    void UpdateAxes(float deltaTime);
    // End of every frame: clears the per-frame key sets, the mouse delta and the input string.
    void ResetInputAfterFrame();
    // Zeroes every axis, key set, joystick value and the mouse delta (not the position).
    void ResetInput();
    void MakeDefaultAxes();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    VORNA_DECLARE_SERIALIZE(InputManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Axes, "m_Axes", 2048);
    }

  protected:
    ~InputManager() override;

  private:
    static bool IsKey(int key) { return key >= 0 && key < kKeyCodeCount; }
    // Buttons past 6 reach the joystick keys, as scripts have always seen them; negative ones
    // and those past the last key read false.
    static bool IsMouseButton(int button)
    {
        return button >= 0 && button < kKeyCodeCount - kFirstMouseButtonKey;
    }

    std::vector<InputAxis> m_Axes;
    std::bitset<kKeyCodeCount> m_KeysHeld;
    std::bitset<kKeyCodeCount> m_KeysDown;
    std::bitset<kKeyCodeCount> m_KeysUp;
    Vector3f m_MouseDelta;
    Vector2f m_MousePosition;
    float m_JoystickPositions[kJoystickRowCount][kJoystickButtonsPerRow] = {};
    std::string m_InputString;
    std::vector<std::pair<std::string, float>> m_FrameAxes;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    bool m_TextFieldInput = false;
    bool m_ShouldQuit = false;
    bool m_MouseButtonsFromTouches = true;
};

// The manager in slot 1; the Ptr form is null while there is none.
InputManager& GetInputManager();
InputManager* GetInputManagerPtr();

VORNA_DECLARE_CLASS_REGISTRAR(InputManager)
