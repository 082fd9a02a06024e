#include "Runtime/Shaders/PassRenderState.h"

#include "Runtime/Shaders/Program.h"

namespace Shadeline
{
PassRenderState::PassRenderState()
    : stateSets(MemoryLabel::DynamicArray), usedProperties(MemoryLabel::DynamicArray)
{
}

PassRenderState::~PassRenderState()
{
    ReleasePrograms();
}

void PassRenderState::ReleasePrograms()
{
    for (Program*& program : programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
}

const PassRenderState::DeviceStateSet* PassRenderState::FindStateSet(int key) const
{
    for (const DeviceStateSet& set : stateSets)
        if (set.key == key)
            return &set;
    return nullptr;
}
} // namespace Shadeline
