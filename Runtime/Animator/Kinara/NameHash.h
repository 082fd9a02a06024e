#pragma once
// Name hashes: the CRC-32 of a name's bytes (the engine's one, Runtime/Services/Web/CRC32.h).
// A transform path hash is the CRC-32 of the names from the top down joined by "/", computed
// incrementally on the uncomplemented register: the empty path's register is all ones (its
// hash 0), and appending a name to a non-empty path feeds "/" first.

#include <cstdint>
#include <string_view>

namespace kinara
{
constexpr uint32_t kEmptyPathRegister = 0xFFFFFFFFu;

uint32_t NameHash(std::string_view name);
// The register of the path extended by one name; its hash is PathHashOf(register).
uint32_t AppendPathHash(uint32_t pathRegister, std::string_view name);
inline uint32_t PathHashOf(uint32_t pathRegister)
{
    return ~pathRegister;
}
} // namespace kinara
