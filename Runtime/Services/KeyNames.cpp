/*
 * Builds and serves the two maps between key codes and names. InitKeyNames fills the code-to-name
 * map from a fixed list and several computed ranges, then inverts it for lookups by name. Both
 * maps live in one heap block behind s_Maps, and a null pointer means the table is not built, in
 * which case lookups give an empty text or 0.
 */
#include "Runtime/Services/KeyNames.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstdio>
#include <map>
#include <new>

namespace
{
struct KeyNameMaps
{
    std::map<int, std::string> keyToName;
    std::map<std::string, int> nameToKey;
};

// Owned here; set by InitKeyNames and cleared by CleanupKeyNames.
KeyNameMaps* s_Maps = nullptr;

void FillKeyToName(std::map<int, std::string>& names)
{
    static const struct
    {
        int code;
        const char* name;
    } kNamedKeys[] = {
        {8, "backspace"},      {9, "tab"},          {12, "clear"},        {13, "return"},
        {19, "pause"},         {27, "escape"},      {32, "space"},        {127, "delete"},
        {266, "[.]"},          {267, "[/]"},        {268, "[*]"},         {269, "[-]"},
        {270, "[+]"},          {271, "enter"},      {272, "equals"},      {273, "up"},
        {274, "down"},         {275, "right"},      {276, "left"},        {277, "insert"},
        {278, "home"},         {279, "end"},        {280, "page up"},     {281, "page down"},
        {300, "numlock"},      {301, "caps lock"},  {302, "scroll lock"}, {303, "right shift"},
        {304, "left shift"},   {305, "right ctrl"}, {306, "left ctrl"},   {307, "right alt"},
        {308, "left alt"},     {309, "right cmd"},  {310, "left cmd"},    {311, "left super"},
        {312, "right super"},  {313, "alt gr"},     {314, "compose"},     {315, "help"},
        {316, "print screen"}, {317, "sys req"},    {318, "break"},       {319, "menu"},
        {320, "power"},        {321, "euro"},       {322, "undo"},
    };
    for (const auto& key : kNamedKeys)
        names[key.code] = key.name;

    // For these codes the name is the character itself: code 97 is named "a". Codes 65 to 90 get
    // no name, so letters are found only in lower case.
    auto addCharacter = [&](int code) { names[code] = std::string(1, static_cast<char>(code)); };
    for (int code = 33; code <= 36; ++code)
        addCharacter(code);
    for (int code = 38; code <= 64; ++code)
        addCharacter(code);
    for (int code = 91; code <= 96; ++code)
        addCharacter(code);
    for (int code = 97; code <= 122; ++code)
        addCharacter(code);

    char buffer[128];
    for (int i = 0; i < 96; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "world %d", i);
        // Codes 160 to 255, named "world 0" to "world 95".
        names[160 + i] = buffer;
    }
    for (int i = 0; i < 10; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "[%d]", i);
        names[256 + i] = buffer;
    }
    for (int i = 0; i < 15; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "f%d", i + 1);
        // The name counts from 1 but the code offset from 0: 282 is "f1" and 296 is "f15".
        names[282 + i] = buffer;
    }
    for (int i = 0; i < kMouseButtonKeyCount; ++i)
    {
        std::snprintf(buffer, sizeof(buffer), "mouse %d", i);
        names[kFirstMouseButtonKey + i] = buffer;
    }
    for (int row = 0; row < kJoystickRowCount; ++row)
    {
        for (int button = 0; button < kJoystickButtonsPerRow; ++button)
        {
            // Row 0 stands for any joystick, so its names carry no joystick number.
            if (row == 0)
                std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            else
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", row, button);
            // Row 3, button 5 gives 330 + 60 + 5 = 395, "joystick 3 button 5". The last one, row
            // 11, button 19, gives 569, just below kKeyCodeCount; changing the row or button
            // counts means changing that constant too.
            names[kFirstJoystickButtonKey + kJoystickButtonsPerRow * row + button] = buffer;
        }
    }
}
} // namespace

void InitKeyNames()
{
    // Both the class initializer and every InputManager constructor call this, so repeated calls
    // must keep the existing table.
    if (s_Maps)
        return;
    void* memory = LabelledNew(sizeof(KeyNameMaps), MemoryLabel::Input, alignof(KeyNameMaps));
    s_Maps = new (memory) KeyNameMaps();
    FillKeyToName(s_Maps->keyToName);
    // Ascending code order: a name given twice would keep its highest code.
    for (const auto& [code, name] : s_Maps->keyToName)
        s_Maps->nameToKey[name] = code;
}

void CleanupKeyNames()
{
    if (!s_Maps)
        return;
    // The maps were built by placement new in labelled memory, so the destructor is called by hand
    // and the block is freed under the same label.
    s_Maps->~KeyNameMaps();
    FreeWithLabel(s_Maps, MemoryLabel::Input);
    // The null lets InitKeyNames build again and makes a second clean-up harmless.
    s_Maps = nullptr;
}

const std::string& KeyToString(int keyCode)
{
    // Static, because the function returns a reference that must outlive the call. References to
    // real names last only until CleanupKeyNames.
    static const std::string kEmpty;
    if (!s_Maps)
        return kEmpty;
    auto found = s_Maps->keyToName.find(keyCode);
    return found == s_Maps->keyToName.end() ? kEmpty : found->second;
}

int StringToKey(const std::string& name)
{
    if (!s_Maps)
        return 0;
    // Uses find rather than operator[], which would insert unknown names and break the read-only
    // rule.
    auto found = s_Maps->nameToKey.find(name);
    return found == s_Maps->nameToKey.end() ? 0 : found->second;
}
