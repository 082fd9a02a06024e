#pragma once
// The device's identity as the engine reports it: a stable identifier (32 hexadecimal digits,
// made once from random bytes and kept in a file of the user's library folder, so it stays the
// same across runs) and the generation code of a hardware model name. Main thread.
#include <string>

// The identifier kept in the file; a new one is made and stored when the file is missing or does
// not hold one. When it cannot be stored, the new one serves this run (logged once).
std::string LoadOrCreateDeviceIdentifier(const std::string& path);
// "<library>/DeviceIdentifier".
std::string GetDeviceIdentifierPath();
// The generation code of a hardware model name (0 for one the table does not know).
int DeviceGenerationFromMachine(const std::string& machine);
