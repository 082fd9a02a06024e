/*
 * Checks values of a terrain description and turns them into floats. A failing check that takes an
 * error string puts the place and key in it and returns false, so callers can chain checks with ||
 * and stop at the first failure. The two Is functions only answer and leave the message to the
 * caller.
 */
#include "Tools/BundleBuilder/Builder/TextTerrainValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using nlohmann::ordered_json;

bool CheckTerrainTextKeys(const ordered_json& value, std::initializer_list<const char*> known,
                          const std::string& where, std::string& error)
{
    // Expects an object, as key() throws on an array's iterator. The first unknown key in document
    // order is the one reported.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (std::find_if(known.begin(), known.end(), [&](const char* key) { return it.key() == key; }) ==
            known.end())
        {
            error = where + ": unknown key '" + it.key() + "'";
            return false;
        }
    return true;
}

bool IsTerrainNumberIn(const ordered_json& value, double low, double high)
{
    // is_number comes first because get throws on other kinds.
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= low &&
           value.get<double>() <= high;
}

// Reads count numbers from low to high: one number for count 1, else an array of count.
bool ReadTerrainNumbers(const ordered_json& owner, const char* key, int count, double low, double high,
                        float* out, const std::string& where, std::string& error)
{
    const auto found = owner.find(key);
    // Absence counts as success, so the caller puts its default into out beforehand.
    if (found == owner.end())
        return true;
    const bool fits =
        count == 1 ? IsTerrainNumberIn(*found, low, high)
                   : found->is_array() && found->size() == (size_t)count &&
                         std::all_of(found->begin(), found->end(),
                                     [&](const ordered_json& v) { return IsTerrainNumberIn(v, low, high); });
    if (!fits)
    {
        char range[96];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        error = where + ": '" + key + "' must be " +
                (count == 1 ? "a number" : std::to_string(count) + " numbers") + " from " + range;
        return false;
    }
    // Reached once all values have passed, so a failure leaves out untouched. It needs room for
    // count floats.
    for (int i = 0; i < count; ++i)
        out[i] = (float)(count == 1 ? found->get<double>() : (*found)[(size_t)i].get<double>());
    return true;
}

bool IsTerrainReference(const ordered_json& value)
{
    // Two entries plus both names rule out any third key. A number written as 1.0 is not an
    // integer here.
    return value.is_object() && value.size() == 2 && value.contains("m_FileID") &&
           value.contains("m_PathID") && value["m_FileID"].is_number_integer() &&
           value["m_PathID"].is_number_integer();
}
