#pragma once

// A named virtual axis: keys (or mouse buttons) with sensitivity, gravity and snap, mouse
// movement, or a joystick axis with a dead zone. Several axes may share one name. In memory its
// keys are key codes; the serialized form stores their names.

#include "Runtime/Services/KeyNames.h"

#include <cstdint>
#include <string>

class InputManager;

class InputAxis
{
  public:
    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;

    // Recomputes value and raw value; dt is the frame's delta time.
    virtual void Update(const InputManager& input, float dt);

    // Key names are looked up with StringToKey ("" for none).
    void MakeKeyAxis(const std::string& positive, const std::string& negative, const std::string& altPositive,
                     const std::string& altNegative);
    void MakeButtonAxis(const std::string& positive, const std::string& altPositive);
    void MakeMouseAxis(int mouseAxis);
    void MakeJoystickAxis(int joystickAxis);

    static const char* GetTypeString() { return "InputAxis"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

  private:
    template <class TransferFunction>
    static void TransferKey(TransferFunction& transfer, int& keyCode, const char* name);
};

template <class TransferFunction>
void InputAxis::TransferKey(TransferFunction& transfer, int& keyCode, const char* name)
{
    constexpr uint32_t kSettingMetaFlag = 2048;
    std::string keyName;
    if constexpr (!TransferFunction::kIsReading)
        keyName = KeyToString(keyCode);
    transfer.Transfer(keyName, name, kSettingMetaFlag);
    // A name the table does not hold reads as no key.
    if constexpr (TransferFunction::kIsReading)
        keyCode = StringToKey(keyName);
}

template <class TransferFunction> void InputAxis::SerializeFields(TransferFunction& transfer)
{
    constexpr uint32_t kSettingMetaFlag = 2048;
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKey(transfer, negativeButton, "negativeButton");
    TransferKey(transfer, positiveButton, "positiveButton");
    TransferKey(transfer, altNegativeButton, "altNegativeButton");
    TransferKey(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kSettingMetaFlag);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kSettingMetaFlag);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}
