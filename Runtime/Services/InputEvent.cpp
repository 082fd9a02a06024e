/*
 * Copies input events so that each owns its commandName, a heap string under the Input label that
 * the destructor frees; the other fields are copied member by member.
 */
#include "Runtime/Services/InputEvent.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>

namespace
{
char* DuplicateCommandName(const char* name)
{
    if (!name)
        return nullptr;
    // One extra byte for the terminator, which memcpy copies along: "Copy" takes 5.
    const size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(AllocateWithLabel(size, 16, MemoryLabel::Input));
    if (copy)
        std::memcpy(copy, name, size);
    return copy;
}
} // namespace

InputEvent::~InputEvent()
{
    FreeWithLabel(commandName, MemoryLabel::Input);
}

void InputEvent::CopyFields(const InputEvent& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
}

// For a target that owns no name yet: the old pointer is overwritten, not freed as in Assign.
void InputEvent::CopyFrom(const InputEvent& other)
{
    CopyFields(other);
    commandName = DuplicateCommandName(other.commandName);
}

void InputEvent::Assign(const InputEvent& other)
{
    CopyFields(other);
    // Duplicate before freeing so that assigning an event to itself through a copy is safe.
    char* copy = DuplicateCommandName(other.commandName);
    FreeWithLabel(commandName, MemoryLabel::Input);
    commandName = copy;
}

void InputEvent::SetCommandName(const char* name)
{
    // Copied before the free, so name may point into the current commandName.
    char* copy = DuplicateCommandName(name);
    FreeWithLabel(commandName, MemoryLabel::Input);
    commandName = copy;
}
