#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where things lie in a small managed assembly built by the tree's C# compiler (narrow heap and
// table indices, no pointer tables), for tests that damage one field of it.
struct ScriptAssemblyLayout
{
    size_t metadata = 0;      // file offset of the metadata root
    size_t tables = 0;        // file offset of the table stream
    size_t rowCounts = 0;     // file offset of the first row count
    size_t stringsHeader = 0; // file offset of the #Strings stream header
    size_t strings = 0;       // file offset of the #Strings heap
    uint32_t stringsSize = 0;
    uint32_t rows[0x2d] = {};
    bool narrow = false; // two-byte heap indices and no pointer tables: the row offsets hold

    // Reads the stream layout; false when the file has no table or string stream.
    bool Read(const std::string& bytes);
    // File offset of row `row` (1-based) of the TypeRef, TypeDef and Field tables.
    size_t TypeRefRow(uint32_t row) const;
    size_t TypeDefRow(uint32_t row) const;
    size_t FieldRow(uint32_t row) const;
    // The file offset of the row count of `table`.
    size_t RowCount(int table) const;
    // The #Strings index of `name`, or 0.
    uint32_t StringIndex(const std::string& bytes, const std::string& name) const;
};

void PutScriptAssemblyU16(std::string& bytes, size_t offset, uint16_t value);
void PutScriptAssemblyU32(std::string& bytes, size_t offset, uint32_t value);
uint16_t GetScriptAssemblyU16(const std::string& bytes, size_t offset);
