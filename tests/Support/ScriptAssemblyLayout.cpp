/*
 * Finds the file offsets of metadata rows and strings inside a managed assembly held as a byte
 * string. Read goes from the PE header through the CLI header to the metadata root, then records
 * where the streams lie and how many rows each table has. The row and string lookups work from
 * those recorded values, so Read has to return true first. The bytes must be a complete,
 * well-formed assembly, since offsets are followed as they stand.
 */
#include "tests/Support/ScriptAssemblyLayout.h"

#include <cstring>

namespace
{
uint32_t ScriptAssemblyU32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Row sizes with two-byte indices.
constexpr size_t kScriptAssemblyModuleRow = 10;
constexpr size_t kScriptAssemblyTypeRefRow = 6;
constexpr size_t kScriptAssemblyTypeDefRow = 14;
constexpr size_t kScriptAssemblyFieldRow = 6;
} // namespace

void PutScriptAssemblyU16(std::string& bytes, size_t offset, uint16_t value)
{
    memcpy(bytes.data() + offset, &value, 2);
}

void PutScriptAssemblyU32(std::string& bytes, size_t offset, uint32_t value)
{
    memcpy(bytes.data() + offset, &value, 4);
}

uint16_t GetScriptAssemblyU16(const std::string& bytes, size_t offset)
{
    uint16_t value = 0;
    memcpy(&value, bytes.data() + offset, 2);
    return value;
}

bool ScriptAssemblyLayout::Read(const std::string& bytes)
{
    const size_t pe = ScriptAssemblyU32(bytes, 0x3c);
    const size_t optional = pe + 24;
    const bool wide = GetScriptAssemblyU16(bytes, optional) == 0x20b;
    const uint32_t cliRva = ScriptAssemblyU32(bytes, optional + (wide ? 112 : 96) + 14 * 8);
    const size_t sections = optional + GetScriptAssemblyU16(bytes, pe + 20);
    // Turns a virtual address into a file offset through the section that holds it: with a section
    // at 0x2000 whose data lies at 0x200, address 0x2008 gives 0x208. An address in no section
    // gives 0.
    auto toOffset = [&](uint32_t rva) -> size_t
    {
        for (size_t i = 0; i < GetScriptAssemblyU16(bytes, pe + 6); ++i)
        {
            const size_t header = sections + 40 * i;
            const uint32_t va = ScriptAssemblyU32(bytes, header + 12);
            if (rva >= va && rva < va + ScriptAssemblyU32(bytes, header + 16))
                return rva - va + ScriptAssemblyU32(bytes, header + 20);
        }
        return 0;
    };
    const size_t cli = toOffset(cliRva);
    metadata = toOffset(ScriptAssemblyU32(bytes, cli + 8));
    size_t at = metadata + 16 + ((ScriptAssemblyU32(bytes, metadata + 12) + 3) & ~3u);
    const uint16_t streams = GetScriptAssemblyU16(bytes, at + 2);
    at += 4;
    for (uint16_t i = 0; i < streams; ++i)
    {
        const std::string name = bytes.c_str() + at + 8;
        if (name == "#~")
            tables = metadata + ScriptAssemblyU32(bytes, at);
        if (name == "#Strings")
        {
            stringsHeader = at;
            strings = metadata + ScriptAssemblyU32(bytes, at);
            stringsSize = ScriptAssemblyU32(bytes, at + 4);
        }
        // The name is stored with its terminator and padded to four bytes: "#~" takes 4 and
        // "#Strings" takes 12, after the 8 bytes of offset and size.
        at += 8 + ((name.size() + 4) & ~size_t(3));
    }
    if (tables == 0 || strings == 0)
        return false;
    uint64_t valid = 0;
    memcpy(&valid, bytes.data() + tables + 8, 8);
    narrow = bytes[tables + 6] == 0 && (valid & ((1u << 3) | (1u << 5))) == 0;
    rowCounts = tables + 24;
    size_t count = rowCounts;
    for (int table = 0; table < 0x2d; ++table)
    {
        // Row counts are stored only for tables whose bit is set, so the read position moves on
        // only for those.
        if ((valid >> table) & 1)
        {
            rows[table] = ScriptAssemblyU32(bytes, count);
            count += 4;
        }
    }
    return true;
}

size_t ScriptAssemblyLayout::RowCount(int table) const
{
    // Skips four bytes for each earlier table that has rows. Passing 0x2d therefore gives the end
    // of the counts, where the row data begins.
    size_t count = rowCounts;
    for (int t = 0; t < table; ++t)
        count += rows[t] != 0 ? 4 : 0;
    return count;
}

size_t ScriptAssemblyLayout::TypeRefRow(uint32_t row) const
{
    size_t rowsAt = RowCount(0x2d);
    return rowsAt + kScriptAssemblyModuleRow * rows[0] + kScriptAssemblyTypeRefRow * (row - 1);
}

size_t ScriptAssemblyLayout::TypeDefRow(uint32_t row) const
{
    // Tables lie one after another in number order, so one row past the last TypeRef is the first
    // TypeDef.
    return TypeRefRow(rows[1] + 1) + kScriptAssemblyTypeDefRow * (row - 1);
}

size_t ScriptAssemblyLayout::FieldRow(uint32_t row) const
{
    return TypeDefRow(rows[2] + 1) + kScriptAssemblyFieldRow * (row - 1);
}

uint32_t ScriptAssemblyLayout::StringIndex(const std::string& bytes, const std::string& name) const
{
    const std::string heap = bytes.substr(strings, stringsSize);
    // The zero bytes on both sides make the match a whole string: in "\0Foo\0Bar\0", "Bar" is
    // found at 4 and its index is 5.
    const size_t found = heap.find(std::string(1, '\0') + name + std::string(1, '\0'));
    return found == std::string::npos ? 0 : static_cast<uint32_t>(found + 1);
}
