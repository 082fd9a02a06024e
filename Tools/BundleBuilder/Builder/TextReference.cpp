/*
 * Checks a JSON object of two 32-bit ids and asks the PersistentManager for the instance ID they
 * stand for, refusing a pair that resolves to nothing.
 */
#include "Tools/BundleBuilder/Builder/TextReference.h"

#include "Runtime/Persistence/PersistentManager.h"

#include <climits>

using nlohmann::ordered_json;

bool ReadTextReference(const ordered_json& value, PersistentManager& manager, int32_t& instanceID,
                       const std::string& where, std::string& error)
{
    if (!value.is_object())
    {
        error = where + ": a reference is {\"m_FileID\", \"m_PathID\"}";
        return false;
    }
    // An id left out counts as 0, so {} is the null reference.
    int32_t ids[2] = {0, 0};
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        const int slot = it.key() == "m_FileID" ? 0 : (it.key() == "m_PathID" ? 1 : -1);
        if (slot < 0)
        {
            error = where + ": unknown key '" + it.key() + "'";
            return false;
        }
        // Compared in 64 bits before narrowing, so 2147483648 is refused instead of turning
        // negative.
        if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX)
        {
            error = where + ": '" + it.key() + "' must be a 32-bit integer";
            return false;
        }
        ids[slot] = it->get<int32_t>();
    }
    const int32_t file = ids[0], path = ids[1];
    // The null pair skips the lookup; for others, 0 means not found.
    instanceID = file == 0 && path == 0 ? 0 : manager.FileAndPathIDToInstanceID(file, path);
    if (instanceID == 0 && (file != 0 || path != 0))
    {
        error = where + ": the reference (" + std::to_string(file) + ", " + std::to_string(path) +
                ") names no object of this file or its externals";
        return false;
    }
    return true;
}
