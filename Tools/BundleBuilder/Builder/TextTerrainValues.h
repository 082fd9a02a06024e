#pragma once
// Reading the values of a terrain description (TextTerrain.h): its keys, numbers within a range
// and object references. Errors name where in the description they are.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

// False with the error when the object holds a key outside known.
bool CheckTerrainTextKeys(const nlohmann::ordered_json& value, std::initializer_list<const char*> known,
                          const std::string& where, std::string& error);
// A finite number from low to high.
bool IsTerrainNumberIn(const nlohmann::ordered_json& value, double low, double high);
// Reads count numbers from low to high: one number for count 1, else an array of count. A missing
// key leaves out as it is.
bool ReadTerrainNumbers(const nlohmann::ordered_json& owner, const char* key, int count, double low,
                        double high, float* out, const std::string& where, std::string& error);
// An object reference: {"m_FileID": integer, "m_PathID": integer} and nothing else.
bool IsTerrainReference(const nlohmann::ordered_json& value);
