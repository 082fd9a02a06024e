#pragma once
// An asset's table of strings (m_TOS): the names behind the hashes its constants keep, at most
// one per hash. Serialized as a map of (hash, string) pairs in ascending hash order; reading
// starts from an empty table and keeps the first string of a hash that occurs twice.

#include <cstdint>
#include <map>
#include <string>

namespace kinara
{
typedef std::map<uint32_t, std::string> TOSMap;

// The name stored under the hash, or "" when there is none.
inline const std::string& StringFromID(const TOSMap& table, uint32_t id)
{
    static const std::string s_None;
    const auto found = table.find(id);
    return found != table.end() ? found->second : s_None;
}
} // namespace kinara
