#pragma once

#include <set>
#include <string>

// How fields of older layouts map onto current ones: type names that were renamed and field
// names a class renamed. Filled by class registration; only a reader that uses type trees
// would consult them, which this player does not.

void RegisterTypeNameConversion(const char* oldTypeName, const char* newTypeName);
// Example: ("Camera", "is ortho graphic", "orthographic").
void RegisterRenamedField(const char* className, const char* oldFieldName, const char* newFieldName);

// The new type names registered for an old one.
std::set<std::string> GetTypeNameConversions(const std::string& oldTypeName);
// The old names of a class's current field.
std::set<std::string> GetRenamedFieldOldNames(const std::string& className, const std::string& newFieldName);

// The conversions every persistent manager registers when it is created.
void RegisterBuiltinTypeNameConversions();
// Empties both registries (when the persistent manager is destroyed).
void ClearSerializationRegistries();
