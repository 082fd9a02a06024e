#pragma once

// Yes/no flags kept as the texts "yes" and "no" in the player preferences (the engine's own
// once-only markers use them).

#include <string>

// The stored string; empty when absent or not a string.
std::string GetStringPreference(const std::string& key);
void SetStringPreference(const std::string& key, const std::string& value);
// True for exactly "yes", false for exactly "no", the default for anything else.
bool GetBoolPreference(const std::string& key, bool defaultValue);
void SetBoolPreference(const std::string& key, bool value);
