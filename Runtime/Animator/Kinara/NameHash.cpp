/*
 * NameHash finishes the CRC-32 at once, while AppendPathHash returns the open register, which can
 * serve as the prefix of several child paths.
 */
#include "Runtime/Animator/Kinara/NameHash.h"

#include "Runtime/Services/Web/CRC32.h"

namespace kinara
{
uint32_t NameHash(std::string_view name)
{
    return CRC32End(CRC32Update(CRC32Begin(), name.data(), name.size()));
}

uint32_t AppendPathHash(uint32_t pathRegister, std::string_view name)
{
    if (pathRegister != kEmptyPathRegister)
        pathRegister = CRC32Update(pathRegister, "/", 1);
    return CRC32Update(pathRegister, name.data(), name.size());
}
} // namespace kinara
