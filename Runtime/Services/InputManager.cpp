/*
 * Turns raw key, mouse and joystick state into per-frame answers and named axis values.
 * SetKeyState derives press and release edges from changes in the held set, and
 * ResetInputAfterFrame drops those edges while the held set lives on. UpdateAxes merges the
 * joysticks before it updates the axes, and GetAxis then picks the strongest value under a name,
 * whether from an axis or set by a script for the frame.
 */
#include "Runtime/Services/InputManager.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(InputManager, kConcreteClass, &InputManager::InitializeClass,
                                            nullptr, &InputManager::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(InputManager)

void InputManager::InitializeClass()
{
    InitKeyNames();
}

void InputManager::CleanupClass()
{
    CleanupKeyNames();
}

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Objects may be made before the class callbacks ran (tools, tests).
    InitKeyNames();
    // MakeDefaultAxes builds axes from key names, so the name table has to exist by now.
    MakeDefaultAxes();
}

InputManager::~InputManager() = default;

// Input gathered before the check is discarded, so every axis starts again from zero.
void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ResetInput();
}

void InputManager::Reset()
{
    Super::Reset();
    // MakeDefaultAxes only appends; without this clear, each reset would add another fifteen axes.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    auto keyAxis = [&](const char* name, const char* positive, const char* negative, const char* altPositive,
                       const char* altNegative)
    {
        InputAxis axis(name);
        axis.MakeKeyAxis(positive, negative, altPositive, altNegative);
        m_Axes.push_back(axis);
    };
    auto buttonAxis = [&](const char* name, const char* positive, const char* altPositive)
    {
        InputAxis axis(name);
        axis.MakeButtonAxis(positive, altPositive);
        m_Axes.push_back(axis);
    };
    auto mouseAxis = [&](const char* name, int mouse)
    {
        InputAxis axis(name);
        axis.MakeMouseAxis(mouse);
        m_Axes.push_back(axis);
    };
    auto joystickAxis = [&](const char* name, int joystick, bool invert)
    {
        InputAxis axis(name);
        axis.MakeJoystickAxis(joystick);
        axis.invert = invert;
        m_Axes.push_back(axis);
    };
    keyAxis("Horizontal", "right", "left", "d", "a");
    keyAxis("Vertical", "up", "down", "w", "s");
    buttonAxis("Fire1", "left ctrl", "mouse 0");
    buttonAxis("Fire2", "left alt", "mouse 1");
    buttonAxis("Fire3", "left cmd", "mouse 2");
    buttonAxis("Jump", "space", "");
    mouseAxis("Mouse X", 0);
    mouseAxis("Mouse Y", 1);
    mouseAxis("Mouse ScrollWheel", 2);
    // These names repeat earlier ones on purpose of lookup: GetAxis compares all axes of a name,
    // so keyboard and joystick both drive "Horizontal".
    joystickAxis("Horizontal", 0, false);
    joystickAxis("Vertical", 1, true);
    buttonAxis("Fire1", "joystick button 0", "");
    buttonAxis("Fire2", "joystick button 1", "");
    buttonAxis("Fire3", "joystick button 2", "");
    buttonAxis("Jump", "joystick button 3", "");
}

void InputManager::SetKeyState(int key, bool down)
{
    if (!IsKey(key))
        return;
    const size_t bit = static_cast<size_t>(key);
    // Only a change of state makes an edge, so a repeated down report for a held key does not
    // count as a new press.
    if (down && !m_KeysHeld[bit])
        m_KeysDown[bit] = true;
    if (!down && m_KeysHeld[bit])
        m_KeysUp[bit] = true;
    m_KeysHeld[bit] = down;
}

bool InputManager::GetKey(int key) const
{
    // The down set is tested too, so a key pressed and released within one frame still reads as
    // held for that frame, although its held bit is already false.
    return IsKey(key) && (m_KeysHeld[static_cast<size_t>(key)] || m_KeysDown[static_cast<size_t>(key)]);
}

bool InputManager::GetKeyDown(int key) const
{
    return IsKey(key) && m_KeysDown[static_cast<size_t>(key)];
}

bool InputManager::GetKeyUp(int key) const
{
    return IsKey(key) && m_KeysUp[static_cast<size_t>(key)];
}

void InputManager::SetJoystickPosition(int row, int column, float value)
{
    if (row < 0 || row >= kJoystickRowCount || column < 0 || column >= kJoystickButtonsPerRow)
        return;
    m_JoystickPositions[row][column] = value;
}

float InputManager::GetJoystickPosition(int row, int column) const
{
    if (row < 0 || row >= kJoystickRowCount || column < 0 || column >= kJoystickButtonsPerRow)
        return 0.0f;
    return m_JoystickPositions[row][column];
}

float InputManager::GetAxis(const std::string& name) const
{
    float result = 0.0f;
    // Magnitudes are compared but the signed value is returned: 0.4 and -0.9 give -0.9. The
    // comparison is strict, so on a tie the earlier axis wins, and an axis wins over a scripted
    // value.
    for (const InputAxis& axis : m_Axes)
        if (axis.m_Name == name && std::fabs(axis.value) > std::fabs(result))
            result = axis.value;
    for (const auto& [axisName, value] : m_FrameAxes)
        if (axisName == name && std::fabs(value) > std::fabs(result))
            result = value;
    return result;
}

void InputManager::SetAxisForFrame(const std::string& name, float value)
{
    // Keeps one entry per name; a second call in the same frame replaces the value instead of
    // adding to it.
    for (auto& entry : m_FrameAxes)
        if (entry.first == name)
        {
            entry.second = value;
            return;
        }
    m_FrameAxes.emplace_back(name, value);
}

void InputManager::UpdateAxes()
{
    const TimeManager* time = GetTimeManagerPtr();
    UpdateAxes(time ? time->GetDeltaTime() : 0.0f);
}

void InputManager::UpdateAxes(float deltaTime)
{
    // Row 0 is rebuilt from rows 1 to 11 on each call, so a value written straight into row 0 does
    // not survive. With 0.3 in row 1 and -0.7 in row 2, the merged column holds -0.7.
    float* merged = m_JoystickPositions[0];
    for (int column = 0; column < kJoystickButtonsPerRow; ++column)
        merged[column] = 0.0f;
    for (int row = 1; row < kJoystickRowCount; ++row)
        for (int column = 0; column < kJoystickButtonsPerRow; ++column)
            if (std::fabs(m_JoystickPositions[row][column]) > std::fabs(merged[column]))
                merged[column] = m_JoystickPositions[row][column];

    // Runs after the merge because each axis is handed this manager and would otherwise see the
    // previous frame's row 0.
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::ResetInputAfterFrame()
{
    // m_KeysHeld is left alone: a key that stays down must still read as held next frame, without
    // a new down edge.
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_InputString.clear();
    m_FrameAxes.clear();
}

void InputManager::ResetInput()
{
    m_FrameAxes.clear();
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    // Held keys are dropped without an up edge, and a later release report makes none either,
    // because SetKeyState finds the key not held.
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    for (auto& row : m_JoystickPositions)
        for (float& value : row)
            value = 0.0f;
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
}

InputManager* GetInputManagerPtr()
{
    // The slot may hold a stand-in of another class.
    return dynamic_cast<InputManager*>(GetManagerFromTable(kInputManagerSlot));
}

InputManager& GetInputManager()
{
    InputManager* manager = GetInputManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}
