#pragma once
// The player's preferences file, standing in for the device's user defaults:
// <home>/Library/Preferences/<bundle identifier>.prefs. Installed at start-up, before the
// managers that read preferences load; written on every pause, resume and at shutdown.
#include <string>

class ModuleInstaller;

// Provides the file store as the preferences of the player for as long as the installer keeps
// it (the shell's record); uninstalling puts the in-memory preferences back and drops the file
// store (unsaved values are lost). The file is opened the first time a preference is used, under
// the bundle identifier of the player settings loaded by then.
void InstallPlayerPreferences(ModuleInstaller& installer);
// Writes the preferences to their file; false (with a log line) when that failed.
bool SyncPlayerPreferences();
// The file the installed store reads and writes; empty before its first use or without a home.
std::string GetPlayerPreferencesPath();
