/*
 * Allocates one motion record from the caller's allocator and gives it back there; destroying a
 * null record does nothing.
 */
#include "Runtime/Animator/Kinara/MotionOutput.h"

namespace kinara
{
MotionOutput* CreateMotionOutput(memory::Allocator& allocator)
{
    return memory::Construct<MotionOutput>(allocator);
}

void DestroyMotionOutput(MotionOutput* output, memory::Allocator& allocator)
{
    if (output != nullptr)
        allocator.Deallocate(output);
}
} // namespace kinara
