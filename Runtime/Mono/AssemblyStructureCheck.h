#pragma once

#include <cstddef>
#include <string>

// Checks the file layout of a managed assembly before the scripting runtime takes it: the PE and
// CLI headers, the metadata root and its streams, every table's row count and size, and every
// heap, table and coded index in every row. The runtime stops the process on its own assertion
// for several of these faults, so a damaged assembly must be refused first.
//
// Returns an empty string for a sound file, otherwise where it is damaged
// (e.g. "#Strings index 0x1234 in TypeDef row 3 is out of range").
std::string CheckAssemblyStructure(const void* bytes, size_t size);
