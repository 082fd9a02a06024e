// Feeds arbitrary bytes to the script-assembly structure check, which runs before the scripting
// runtime sees a file: whatever the bytes, it answers (sound, or what is damaged and where) without
// reading outside them, recursing without end or hanging.

#include "Runtime/Mono/AssemblyStructureCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)CheckAssemblyStructure(data, size);
    return 0;
}
