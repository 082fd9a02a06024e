#pragma once
// An object reference in bundle text: {"m_FileID", "m_PathID"} of the file being built or one
// of its externals.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class PersistentManager;

// The instance ID it names (0 for the null reference); false with the reason (after where) when
// it is not a reference or names nothing.
bool ReadTextReference(const nlohmann::ordered_json& value, PersistentManager& manager, int32_t& instanceID,
                       const std::string& where, std::string& error);
