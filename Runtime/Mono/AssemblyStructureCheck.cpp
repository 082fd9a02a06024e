#include "Runtime/Mono/AssemblyStructureCheck.h"

#include "Runtime/Mono/MethodCodeCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr size_t kAssemblyTableCount = 0x2d;
constexpr uint32_t kAssemblyMetadataSignature = 0x424a5342;
constexpr uint32_t kAssemblyMaxRows = 0x00ffffff; // a token's row field

const char* const kAssemblyTableNames[kAssemblyTableCount] = {"Module",
                                                              "TypeRef",
                                                              "TypeDef",
                                                              "FieldPtr",
                                                              "Field",
                                                              "MethodPtr",
                                                              "MethodDef",
                                                              "ParamPtr",
                                                              "Param",
                                                              "InterfaceImpl",
                                                              "MemberRef",
                                                              "Constant",
                                                              "CustomAttribute",
                                                              "FieldMarshal",
                                                              "DeclSecurity",
                                                              "ClassLayout",
                                                              "FieldLayout",
                                                              "StandAloneSig",
                                                              "EventMap",
                                                              "EventPtr",
                                                              "Event",
                                                              "PropertyMap",
                                                              "PropertyPtr",
                                                              "Property",
                                                              "MethodSemantics",
                                                              "MethodImpl",
                                                              "ModuleRef",
                                                              "TypeSpec",
                                                              "ImplMap",
                                                              "FieldRVA",
                                                              "EncLog",
                                                              "EncMap",
                                                              "Assembly",
                                                              "AssemblyProcessor",
                                                              "AssemblyOS",
                                                              "AssemblyRef",
                                                              "AssemblyRefProcessor",
                                                              "AssemblyRefOS",
                                                              "File",
                                                              "ExportedType",
                                                              "ManifestResource",
                                                              "NestedClass",
                                                              "GenericParam",
                                                              "MethodSpec",
                                                              "GenericParamConstraint"};

// Column kinds. Values at or above kAssemblyColumnTable name a table index (kind - table base),
// values at or above kAssemblyColumnCoded a coded index.
enum AssemblyColumn : uint8_t
{
    kAssemblyU8x2, // one byte and its padding
    kAssemblyU16,
    kAssemblyU32,
    kAssemblyString,
    kAssemblyGuid,
    kAssemblyBlob,
    kAssemblyCodedTypeDefOrRef,
    kAssemblyCodedHasConstant,
    kAssemblyCodedHasCustomAttribute,
    kAssemblyCodedHasFieldMarshal,
    kAssemblyCodedHasDeclSecurity,
    kAssemblyCodedMemberRefParent,
    kAssemblyCodedHasSemantics,
    kAssemblyCodedMethodDefOrRef,
    kAssemblyCodedMemberForwarded,
    kAssemblyCodedImplementation,
    kAssemblyCodedCustomAttributeType,
    kAssemblyCodedResolutionScope,
    kAssemblyCodedTypeOrMethodDef,
    kAssemblyColumnTable = 0x40, // + table number
    kAssemblyColumnList = 0x80,  // + table number: the start of a run, may be one past the end
};

constexpr uint8_t AssemblyTableColumn(uint8_t table)
{
    return static_cast<uint8_t>(kAssemblyColumnTable + table);
}
constexpr uint8_t AssemblyListColumn(uint8_t table)
{
    return static_cast<uint8_t>(kAssemblyColumnList + table);
}

constexpr uint8_t kAssemblyNoTable = 0xff;
struct AssemblyCodedIndex
{
    const char* name;
    uint8_t tagBits;
    uint8_t tables[22];
    uint8_t count;
};

// Indexed by kind - kAssemblyCodedTypeDefOrRef.
const AssemblyCodedIndex kAssemblyCodedIndices[] = {
    {"TypeDefOrRef", 2, {2, 1, 0x1b}, 3},
    {"HasConstant", 2, {4, 8, 0x17}, 3},
    {"HasCustomAttribute",
     5,
     {6,    4,    1,    2,    8,    9,    0x0a, 0,    0x0e, 0x17, 0x14,
      0x11, 0x1a, 0x1b, 0x20, 0x23, 0x26, 0x27, 0x28, 0x2a, 0x2c, 0x2b},
     22},
    {"HasFieldMarshal", 1, {4, 8}, 2},
    {"HasDeclSecurity", 2, {2, 6, 0x20}, 3},
    {"MemberRefParent", 3, {2, 1, 0x1a, 6, 0x1b}, 5},
    {"HasSemantics", 1, {0x14, 0x17}, 2},
    {"MethodDefOrRef", 1, {6, 0x0a}, 2},
    {"MemberForwarded", 1, {4, 6}, 2},
    {"Implementation", 2, {0x26, 0x23, 0x27}, 3},
    {"CustomAttributeType", 3, {kAssemblyNoTable, kAssemblyNoTable, 6, 0x0a, kAssemblyNoTable}, 5},
    {"ResolutionScope", 2, {0, 0x1a, 0x23, 1}, 4},
    {"TypeOrMethodDef", 1, {2, 6}, 2},
};

struct AssemblyTableSchema
{
    uint8_t columns[9];
    uint8_t count;
};

const AssemblyTableSchema kAssemblyTableSchemas[kAssemblyTableCount] = {
    {{kAssemblyU16, kAssemblyString, kAssemblyGuid, kAssemblyGuid, kAssemblyGuid}, 5},
    {{kAssemblyCodedResolutionScope, kAssemblyString, kAssemblyString}, 3},
    {{kAssemblyU32, kAssemblyString, kAssemblyString, kAssemblyCodedTypeDefOrRef, AssemblyListColumn(4),
      AssemblyListColumn(6)},
     6},
    {{AssemblyTableColumn(4)}, 1},
    {{kAssemblyU16, kAssemblyString, kAssemblyBlob}, 3},
    {{AssemblyTableColumn(6)}, 1},
    {{kAssemblyU32, kAssemblyU16, kAssemblyU16, kAssemblyString, kAssemblyBlob, AssemblyListColumn(8)}, 6},
    {{AssemblyTableColumn(8)}, 1},
    {{kAssemblyU16, kAssemblyU16, kAssemblyString}, 3},
    {{AssemblyTableColumn(2), kAssemblyCodedTypeDefOrRef}, 2},
    {{kAssemblyCodedMemberRefParent, kAssemblyString, kAssemblyBlob}, 3},
    {{kAssemblyU8x2, kAssemblyCodedHasConstant, kAssemblyBlob}, 3},
    {{kAssemblyCodedHasCustomAttribute, kAssemblyCodedCustomAttributeType, kAssemblyBlob}, 3},
    {{kAssemblyCodedHasFieldMarshal, kAssemblyBlob}, 2},
    {{kAssemblyU16, kAssemblyCodedHasDeclSecurity, kAssemblyBlob}, 3},
    {{kAssemblyU16, kAssemblyU32, AssemblyTableColumn(2)}, 3},
    {{kAssemblyU32, AssemblyTableColumn(4)}, 2},
    {{kAssemblyBlob}, 1},
    {{AssemblyTableColumn(2), AssemblyListColumn(0x14)}, 2},
    {{AssemblyTableColumn(0x14)}, 1},
    {{kAssemblyU16, kAssemblyString, kAssemblyCodedTypeDefOrRef}, 3},
    {{AssemblyTableColumn(2), AssemblyListColumn(0x17)}, 2},
    {{AssemblyTableColumn(0x17)}, 1},
    {{kAssemblyU16, kAssemblyString, kAssemblyBlob}, 3},
    {{kAssemblyU16, AssemblyTableColumn(6), kAssemblyCodedHasSemantics}, 3},
    {{AssemblyTableColumn(2), kAssemblyCodedMethodDefOrRef, kAssemblyCodedMethodDefOrRef}, 3},
    {{kAssemblyString}, 1},
    {{kAssemblyBlob}, 1},
    {{kAssemblyU16, kAssemblyCodedMemberForwarded, kAssemblyString, AssemblyTableColumn(0x1a)}, 4},
    {{kAssemblyU32, AssemblyTableColumn(4)}, 2},
    {{kAssemblyU32, kAssemblyU32}, 2},
    {{kAssemblyU32}, 1},
    {{kAssemblyU32, kAssemblyU16, kAssemblyU16, kAssemblyU16, kAssemblyU16, kAssemblyU32, kAssemblyBlob,
      kAssemblyString, kAssemblyString},
     9},
    {{kAssemblyU32}, 1},
    {{kAssemblyU32, kAssemblyU32, kAssemblyU32}, 3},
    {{kAssemblyU16, kAssemblyU16, kAssemblyU16, kAssemblyU16, kAssemblyU32, kAssemblyBlob, kAssemblyString,
      kAssemblyString, kAssemblyBlob},
     9},
    {{kAssemblyU32, AssemblyTableColumn(0x23)}, 2},
    {{kAssemblyU32, kAssemblyU32, kAssemblyU32, AssemblyTableColumn(0x23)}, 4},
    {{kAssemblyU32, kAssemblyString, kAssemblyBlob}, 3},
    {{kAssemblyU32, kAssemblyU32, kAssemblyString, kAssemblyString, kAssemblyCodedImplementation}, 5},
    {{kAssemblyU32, kAssemblyU32, kAssemblyString, kAssemblyCodedImplementation}, 4},
    {{AssemblyTableColumn(2), AssemblyTableColumn(2)}, 2},
    {{kAssemblyU16, kAssemblyU16, kAssemblyCodedTypeOrMethodDef, kAssemblyString}, 4},
    {{kAssemblyCodedMethodDefOrRef, kAssemblyBlob}, 2},
    {{AssemblyTableColumn(0x2a), kAssemblyCodedTypeDefOrRef}, 2},
};

// References the runtime follows without looking for null, so a null one is refused. A TypeRef's
// scope may be null only as a Module scope (a type of this module).
struct AssemblyRequiredReference
{
    uint8_t table;
    uint8_t column;
};
const AssemblyRequiredReference kAssemblyRequiredReferences[] = {
    {0x01, 0}, {0x09, 0}, {0x09, 1}, {0x0a, 0}, {0x0b, 1}, {0x0c, 0}, {0x0c, 1},
    {0x19, 0}, {0x19, 1}, {0x19, 2}, {0x2a, 2}, {0x2b, 0}, {0x2c, 0}, {0x2c, 1},
};

bool IsAssemblyRequiredReference(size_t table, uint8_t column)
{
    for (const AssemblyRequiredReference& reference : kAssemblyRequiredReferences)
        if (reference.table == table && reference.column == column)
            return true;
    return false;
}

std::string AssemblyHex(uint64_t value)
{
    char text[24];
    snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// What an instruction's operand is: its size in bytes, or a token of one of these kinds.

struct AssemblySection
{
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawSize;
    uint32_t rawOffset;
};

struct AssemblyHeap
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    bool present = false;
};

class AssemblyStructureReader : private IMethodCodeMetadata
{
  public:
    AssemblyStructureReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    std::string Check()
    {
        std::string fault = CheckHeaders();
        if (fault.empty())
            fault = CheckMetadataRoot();
        if (fault.empty())
            fault = CheckTables();
        if (fault.empty())
            fault = CheckUserStrings();
        if (fault.empty())
            fault = CheckSignatures();
        if (fault.empty())
            fault = CheckMethodBodies();
        return fault;
    }

  private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    std::vector<AssemblySection> m_Sections;
    const uint8_t* m_Metadata = nullptr;
    uint32_t m_MetadataSize = 0;
    AssemblyHeap m_Tables, m_Strings, m_Blob, m_Guid, m_UserStrings;
    uint32_t m_Rows[kAssemblyTableCount] = {};
    uint32_t m_StringsLastNul = 0;
    std::vector<uint32_t> m_TypeGenericParameters; // by TypeDef row
    bool m_WideStrings = false, m_WideGuid = false, m_WideBlob = false;
    // Each table's rows, for the checks that follow the rows.
    const uint8_t* m_TableData[kAssemblyTableCount] = {};
    uint32_t m_RowSize[kAssemblyTableCount] = {};

    static uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
    static uint32_t U32(const uint8_t* at)
    {
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
               static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    }
    bool Fits(uint64_t offset, uint64_t length) const
    {
        return offset <= m_Size && length <= m_Size - offset;
    }

    // The file offset of `length` bytes at `rva`, or SIZE_MAX when they lie outside the sections' data.
    size_t RvaToOffset(uint32_t rva, uint32_t length) const
    {
        for (const AssemblySection& section : m_Sections)
        {
            if (rva < section.virtualAddress)
                continue;
            const uint64_t inSection = rva - section.virtualAddress;
            if (inSection + length > section.rawSize)
                continue;
            const uint64_t offset = section.rawOffset + inSection;
            if (Fits(offset, length))
                return static_cast<size_t>(offset);
        }
        return SIZE_MAX;
    }

    std::string CheckHeaders()
    {
        if (m_Size < 0x40 || m_Bytes[0] != 'M' || m_Bytes[1] != 'Z')
            return "no executable header (the file is " + std::to_string(m_Size) + " bytes)";
        const uint32_t peOffset = U32(m_Bytes + 0x3c);
        if (!Fits(peOffset, 24) || memcmp(m_Bytes + peOffset, "PE\0\0", 4) != 0)
            return "the PE signature offset " + AssemblyHex(peOffset) + " does not lead to a PE header";
        const uint8_t* coff = m_Bytes + peOffset + 4;
        const uint16_t sectionCount = U16(coff + 2);
        const uint16_t optionalSize = U16(coff + 16);
        const uint64_t optionalOffset = peOffset + 24ull;
        if (!Fits(optionalOffset, optionalSize) || optionalSize < 2)
            return "the optional header (" + std::to_string(optionalSize) + " bytes at " +
                   AssemblyHex(optionalOffset) + ") does not fit the file";
        const uint8_t* optional = m_Bytes + optionalOffset;
        const uint16_t magic = U16(optional);
        if (magic != 0x10b && magic != 0x20b)
            return "unknown optional header magic " + AssemblyHex(magic);
        const uint32_t directoriesAt = magic == 0x10b ? 96 : 112;
        if (optionalSize < directoriesAt)
            return "the optional header is too short for its data directories";
        const uint32_t directoryCount = U32(optional + directoriesAt - 4);
        if (directoryCount < 15 || directoriesAt + 8ull * directoryCount > optionalSize)
            return "the optional header lists " + std::to_string(directoryCount) +
                   " data directories, which do not fit it or lack the CLI header";
        const uint32_t cliRva = U32(optional + directoriesAt + 14 * 8);
        const uint32_t cliSize = U32(optional + directoriesAt + 14 * 8 + 4);

        const uint64_t sectionsOffset = optionalOffset + optionalSize;
        if (sectionCount == 0 || !Fits(sectionsOffset, 40ull * sectionCount))
            return "the section table (" + std::to_string(sectionCount) + " sections at " +
                   AssemblyHex(sectionsOffset) + ") does not fit the file";
        for (uint16_t i = 0; i < sectionCount; ++i)
        {
            const uint8_t* header = m_Bytes + sectionsOffset + 40ull * i;
            AssemblySection section{U32(header + 12), U32(header + 8), U32(header + 16), U32(header + 20)};
            if (section.rawSize != 0 && !Fits(section.rawOffset, section.rawSize))
                return "section " + std::to_string(i) + "'s data (" + AssemblyHex(section.rawSize) +
                       " bytes at " + AssemblyHex(section.rawOffset) + ") does not fit the file";
            m_Sections.push_back(section);
        }

        // The runtime follows the other directories without bounds, the debug directory's entries
        // included. The certificate table (a file offset) and bound imports (in the headers) are
        // not section data.
        for (uint32_t i = 0; i < std::min(directoryCount, 16u); ++i)
        {
            const uint32_t rva = U32(optional + directoriesAt + 8 * i);
            const uint32_t size = U32(optional + directoriesAt + 8 * i + 4);
            if (i == 4 || i == 11 || size == 0)
                continue;
            if (RvaToOffset(rva, size) == SIZE_MAX)
                return "data directory " + std::to_string(i) + " (" + AssemblyHex(size) + " bytes at RVA " +
                       AssemblyHex(rva) + ") lies outside the sections";
        }
        const uint32_t debugSize = U32(optional + directoriesAt + 6 * 8 + 4);
        if (debugSize != 0)
        {
            const size_t debug = RvaToOffset(U32(optional + directoriesAt + 6 * 8), debugSize);
            for (uint32_t entry = 0; entry + 28 <= debugSize; entry += 28)
            {
                const uint32_t dataSize = U32(m_Bytes + debug + entry + 16);
                const uint32_t dataOffset = U32(m_Bytes + debug + entry + 24);
                if (dataSize != 0 && !Fits(dataOffset, dataSize))
                    return "debug directory entry " + std::to_string(entry / 28) + "'s data (" +
                           AssemblyHex(dataSize) + " bytes at " + AssemblyHex(dataOffset) +
                           ") does not fit the file";
            }
        }

        if (cliSize < 72)
            return "the CLI header's size " + AssemblyHex(cliSize) + " is too small";
        const size_t cli = RvaToOffset(cliRva, 72);
        if (cli == SIZE_MAX)
            return "the CLI header at RVA " + AssemblyHex(cliRva) + " lies outside the sections";
        const uint32_t metadataRva = U32(m_Bytes + cli + 8);
        m_MetadataSize = U32(m_Bytes + cli + 12);
        const size_t metadata = RvaToOffset(metadataRva, m_MetadataSize);
        if (m_MetadataSize < 16 || metadata == SIZE_MAX)
            return "the metadata (" + AssemblyHex(m_MetadataSize) + " bytes at RVA " +
                   AssemblyHex(metadataRva) + ") lies outside the sections";
        m_Metadata = m_Bytes + metadata;
        return {};
    }

    std::string CheckMetadataRoot()
    {
        if (U32(m_Metadata) != kAssemblyMetadataSignature)
            return "the metadata root has no signature";
        const uint32_t versionLength = U32(m_Metadata + 12);
        if (versionLength > 255 || 16ull + versionLength + 4 > m_MetadataSize)
            return "the metadata version string's length " + AssemblyHex(versionLength) +
                   " does not fit the metadata";
        uint32_t at = 16 + ((versionLength + 3) & ~3u);
        const uint16_t streamCount = U16(m_Metadata + at + 2);
        at += 4;
        for (uint16_t i = 0; i < streamCount; ++i)
        {
            if (at + 8ull > m_MetadataSize)
                return "stream header " + std::to_string(i) + " does not fit the metadata";
            const uint32_t offset = U32(m_Metadata + at);
            const uint32_t size = U32(m_Metadata + at + 4);
            const uint32_t nameAt = at + 8;
            uint32_t nameLength = 0;
            while (nameAt + nameLength < m_MetadataSize && nameLength < 32 &&
                   m_Metadata[nameAt + nameLength] != 0)
                ++nameLength;
            if (nameAt + nameLength >= m_MetadataSize || nameLength == 32)
                return "stream header " + std::to_string(i) + "'s name is not terminated";
            const std::string_view name(reinterpret_cast<const char*>(m_Metadata + nameAt), nameLength);
            at = nameAt + ((nameLength + 4) & ~3u);
            if (offset > m_MetadataSize || size > m_MetadataSize - offset)
                return "stream " + std::string(name) + " (" + AssemblyHex(size) + " bytes at " +
                       AssemblyHex(offset) + ") does not fit the metadata (" + AssemblyHex(m_MetadataSize) +
                       " bytes)";
            AssemblyHeap* heap = name == "#~" || name == "#-" ? &m_Tables
                                 : name == "#Strings"         ? &m_Strings
                                 : name == "#Blob"            ? &m_Blob
                                 : name == "#GUID"            ? &m_Guid
                                 : name == "#US"              ? &m_UserStrings
                                                              : nullptr;
            if (heap == nullptr)
                continue;
            if (heap->present)
                return "stream " + std::string(name) + " is listed twice";
            *heap = AssemblyHeap{m_Metadata + offset, size, true};
        }
        if (!m_Tables.present)
            return "the metadata has no table stream";
        if (m_Strings.present && m_Strings.size > 0)
        {
            if (m_Strings.data[0] != 0)
                return "the #Strings heap does not start with an empty string";
            for (uint32_t i = m_Strings.size; i-- > 0;)
            {
                if (m_Strings.data[i] == 0)
                {
                    m_StringsLastNul = i;
                    break;
                }
            }
        }
        return {};
    }

    uint32_t IndexSize(uint8_t kind) const
    {
        switch (kind)
        {
        case kAssemblyU8x2:
        case kAssemblyU16:
            return 2;
        case kAssemblyU32:
            return 4;
        case kAssemblyString:
            return m_WideStrings ? 4 : 2;
        case kAssemblyGuid:
            return m_WideGuid ? 4 : 2;
        case kAssemblyBlob:
            return m_WideBlob ? 4 : 2;
        default:
            break;
        }
        if (kind >= kAssemblyColumnTable)
            return m_Rows[kind & 0x3f] > 0xffff ? 4 : 2;
        const AssemblyCodedIndex& coded = kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef];
        uint32_t most = 0;
        for (uint8_t i = 0; i < coded.count; ++i)
        {
            if (coded.tables[i] != kAssemblyNoTable && m_Rows[coded.tables[i]] > most)
                most = m_Rows[coded.tables[i]];
        }
        return most < (1u << (16 - coded.tagBits)) ? 2 : 4;
    }

    std::string CheckTables()
    {
        if (m_Tables.size < 24)
            return "the table stream (" + AssemblyHex(m_Tables.size) + " bytes) is too short for its header";
        const uint8_t* header = m_Tables.data;
        const uint8_t heapSizes = header[6];
        m_WideStrings = (heapSizes & 1) != 0;
        m_WideGuid = (heapSizes & 2) != 0;
        m_WideBlob = (heapSizes & 4) != 0;
        uint64_t valid = 0;
        for (int i = 0; i < 8; ++i)
            valid |= static_cast<uint64_t>(header[8 + i]) << (8 * i);
        if ((valid >> kAssemblyTableCount) != 0)
            return "the table stream lists unknown tables (mask " + AssemblyHex(valid) + ")";
        uint64_t at = 24;
        for (size_t table = 0; table < kAssemblyTableCount; ++table)
        {
            if ((valid & (1ull << table)) == 0)
                continue;
            if (at + 4 > m_Tables.size)
                return "the table stream's row counts do not fit it";
            m_Rows[table] = U32(header + at);
            at += 4;
            if (m_Rows[table] > kAssemblyMaxRows)
                return "the " + std::string(kAssemblyTableNames[table]) + " table's row count " +
                       AssemblyHex(m_Rows[table]) + " is out of range";
        }
        if ((heapSizes & 0x40) != 0)
            at += 4;
        if (m_Rows[0] == 0)
            return "the Module table is empty";

        for (size_t table = 0; table < kAssemblyTableCount; ++table)
        {
            const AssemblyTableSchema& schema = kAssemblyTableSchemas[table];
            uint32_t rowSize = 0;
            for (uint8_t c = 0; c < schema.count; ++c)
                rowSize += IndexSize(schema.columns[c]);
            m_RowSize[table] = rowSize;
            const uint64_t bytes = static_cast<uint64_t>(rowSize) * m_Rows[table];
            if (at + bytes > m_Tables.size)
                return "the " + std::string(kAssemblyTableNames[table]) + " table (" +
                       std::to_string(m_Rows[table]) + " rows of " + std::to_string(rowSize) +
                       " bytes) does not fit the table stream";
            m_TableData[table] = m_Tables.data + at;
            at += bytes;
        }

        for (size_t table = 0; table < kAssemblyTableCount; ++table)
        {
            const AssemblyTableSchema& schema = kAssemblyTableSchemas[table];
            uint32_t previousList[9] = {};
            for (uint32_t row = 0; row < m_Rows[table]; ++row)
            {
                const uint8_t* cell = m_TableData[table] + static_cast<uint64_t>(row) * m_RowSize[table];
                for (uint8_t c = 0; c < schema.count; ++c)
                {
                    const uint8_t kind = schema.columns[c];
                    const uint32_t width = IndexSize(kind);
                    const uint32_t value = width == 2 ? U16(cell) : U32(cell);
                    cell += width;
                    std::string fault = CheckCell(kind, value, previousList[c]);
                    if (!fault.empty())
                        return fault + " in " + kAssemblyTableNames[table] + " row " +
                               std::to_string(row + 1) + " is out of range";
                    if (kind >= kAssemblyColumnList)
                        previousList[c] = value;
                    else if (IsAssemblyRequiredReference(table, c) && IsNullReference(kind, value) &&
                             !(table == 0x01 && value == 0))
                        return "a null " + ColumnName(kind) + " in " + kAssemblyTableNames[table] + " row " +
                               std::to_string(row + 1);
                }
            }
        }
        return {};
    }

    static bool IsNullReference(uint8_t kind, uint32_t value)
    {
        if (kind >= kAssemblyColumnTable)
            return value == 0;
        if (kind >= kAssemblyCodedTypeDefOrRef)
            return (value >> kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef].tagBits) == 0;
        return false;
    }

    static std::string ColumnName(uint8_t kind)
    {
        if (kind >= kAssemblyColumnTable)
            return std::string(kAssemblyTableNames[kind & 0x3f]) + " index";
        return std::string(kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef].name) + " index";
    }

    std::string CheckCell(uint8_t kind, uint32_t value, uint32_t previousList) const
    {
        switch (kind)
        {
        case kAssemblyU8x2:
        case kAssemblyU16:
        case kAssemblyU32:
            return {};
        case kAssemblyString:
            if (value == 0 || (m_Strings.present && value < m_Strings.size && value <= m_StringsLastNul))
                return {};
            return "#Strings index " + AssemblyHex(value);
        case kAssemblyGuid:
            if (value == 0 || (m_Guid.present && value <= m_Guid.size / 16))
                return {};
            return "#GUID index " + AssemblyHex(value);
        case kAssemblyBlob:
            if (value == 0 || BlobFits(m_Blob, value))
                return {};
            return "#Blob index " + AssemblyHex(value);
        default:
            break;
        }
        if (kind >= kAssemblyColumnList)
        {
            const uint8_t table = kind & 0x3f;
            if (value <= m_Rows[table] + 1ull && value >= previousList)
                return {};
            return std::string(kAssemblyTableNames[table]) + " list index " + AssemblyHex(value);
        }
        if (kind >= kAssemblyColumnTable)
        {
            const uint8_t table = kind & 0x3f;
            if (value <= m_Rows[table])
                return {};
            return std::string(kAssemblyTableNames[table]) + " index " + AssemblyHex(value);
        }
        const AssemblyCodedIndex& coded = kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef];
        const uint32_t tag = value & ((1u << coded.tagBits) - 1);
        const uint32_t row = value >> coded.tagBits;
        if (row == 0 && tag < coded.count)
            return {};
        if (tag < coded.count && coded.tables[tag] != kAssemblyNoTable && row <= m_Rows[coded.tables[tag]])
            return {};
        return std::string(coded.name) + " index " + AssemblyHex(value);
    }

    // A blob's compressed length and its bytes lie inside the heap.
    static bool BlobFits(const AssemblyHeap& heap, uint32_t index)
    {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        return ReadBlob(heap, index, data, length);
    }

    // The bytes of the blob at `index`, when its length and bytes lie inside the heap.
    static bool ReadBlob(const AssemblyHeap& heap, uint32_t index, const uint8_t*& data, uint32_t& length)
    {
        if (!heap.present || index >= heap.size)
            return false;
        const uint8_t* at = heap.data + index;
        const uint32_t left = heap.size - index;
        uint32_t header = 0;
        if ((at[0] & 0x80) == 0)
        {
            length = at[0];
            header = 1;
        }
        else if ((at[0] & 0xc0) == 0x80)
        {
            if (left < 2)
                return false;
            length = static_cast<uint32_t>(at[0] & 0x3f) << 8 | at[1];
            header = 2;
        }
        else if ((at[0] & 0xe0) == 0xc0)
        {
            if (left < 4)
                return false;
            length = static_cast<uint32_t>(at[0] & 0x1f) << 24 | static_cast<uint32_t>(at[1]) << 16 |
                     static_cast<uint32_t>(at[2]) << 8 | at[3];
            header = 4;
        }
        else
        {
            return false;
        }
        if (header > left || length > left - header)
            return false;
        data = at + header;
        return true;
    }

    // The user-string heap is a run of blobs from its start to its end.
    std::string CheckUserStrings() const
    {
        if (!m_UserStrings.present || m_UserStrings.size == 0)
            return {};
        uint32_t at = 0;
        while (at < m_UserStrings.size)
        {
            if (m_UserStrings.data[at] == 0)
            {
                ++at;
                continue;
            }
            if (!BlobFits(m_UserStrings, at))
                return "the #US entry at " + AssemblyHex(at) + " runs past the heap's end (" +
                       AssemblyHex(m_UserStrings.size) + " bytes)";
            const uint8_t first = m_UserStrings.data[at];
            const uint32_t header = (first & 0x80) == 0 ? 1 : (first & 0xc0) == 0x80 ? 2 : 4;
            uint32_t length = first & 0x7f;
            if (header == 2)
                length = static_cast<uint32_t>(first & 0x3f) << 8 | m_UserStrings.data[at + 1];
            else if (header == 4)
                length = static_cast<uint32_t>(first & 0x1f) << 24 |
                         static_cast<uint32_t>(m_UserStrings.data[at + 1]) << 16 |
                         static_cast<uint32_t>(m_UserStrings.data[at + 2]) << 8 | m_UserStrings.data[at + 3];
            at += header + length;
        }
        return {};
    }

    bool TokenInTable(uint32_t token, uint8_t table) const
    {
        return (token >> 24) == table && (token & 0xffffff) != 0 && (token & 0xffffff) <= m_Rows[table];
    }

    // Every instruction is known and every token it names lies in a table its kind allows.
    std::string CheckCode(const uint8_t* code, uint32_t size) const
    {
        uint32_t at = 0;
        while (at < size)
        {
            const uint32_t start = at;
            AssemblyOperand operand = AssemblyOneByteOperand(code[at]);
            if (code[at] == 0xfe)
            {
                if (++at >= size)
                    return "a truncated instruction at IL_" + AssemblyHex(start);
                operand = AssemblyTwoByteOperand(code[at]);
            }
            ++at;
            if (operand == kAssemblyOperandInvalid)
                return "an unknown instruction at IL_" + AssemblyHex(start);
            uint64_t operandSize = operand < kAssemblyOperandSwitch ? operand : 4;
            if (at + operandSize > size)
                return "a truncated instruction at IL_" + AssemblyHex(start);
            if (operand == kAssemblyOperandSwitch)
                operandSize += 4ull * U32(code + at);
            if (at + operandSize > size)
                return "a truncated instruction at IL_" + AssemblyHex(start);
            if (operand > kAssemblyOperandSwitch)
            {
                const uint32_t token = U32(code + at);
                bool valid = false;
                switch (operand)
                {
                case kAssemblyOperandField:
                    valid = TokenInTable(token, 0x04) || TokenInTable(token, 0x0a);
                    break;
                case kAssemblyOperandMethod:
                    valid =
                        TokenInTable(token, 0x06) || TokenInTable(token, 0x0a) || TokenInTable(token, 0x2b);
                    break;
                case kAssemblyOperandType:
                    valid =
                        TokenInTable(token, 0x01) || TokenInTable(token, 0x02) || TokenInTable(token, 0x1b);
                    break;
                case kAssemblyOperandSignature:
                    valid = TokenInTable(token, 0x11);
                    break;
                case kAssemblyOperandAnyMember:
                    valid = TokenInTable(token, 0x01) || TokenInTable(token, 0x02) ||
                            TokenInTable(token, 0x1b) || TokenInTable(token, 0x04) ||
                            TokenInTable(token, 0x06) || TokenInTable(token, 0x0a) ||
                            TokenInTable(token, 0x2b);
                    break;
                default: // a user string
                    valid = (token >> 24) == 0x70 && (token & 0xffffff) != 0 &&
                            BlobFits(m_UserStrings, token & 0xffffff);
                    break;
                }
                if (!valid)
                    return "token " + AssemblyHex(token) + " at IL_" + AssemblyHex(start) +
                           " is out of range";
            }
            at += static_cast<uint32_t>(operandSize);
        }
        return {};
    }

    // A TypeDefOrRef token coded in a signature: in range, and its generic parameter count when
    // it can be told (a type of this module, or a reference whose name ends in `N); -1 when not.
    bool ReadSignatureType(uint32_t coded, int32_t& arity) const
    {
        const uint32_t tag = coded & 3, row = coded >> 2;
        static const uint8_t kTables[] = {0x02, 0x01, 0x1b};
        if (tag > 2 || row == 0 || row > m_Rows[kTables[tag]])
            return false;
        arity = -1;
        if (tag == 0)
            arity =
                static_cast<int32_t>(m_TypeGenericParameters.size() > row ? m_TypeGenericParameters[row] : 0);
        else if (tag == 1)
        {
            const uint32_t name = Cell(0x01, row, 1);
            const char* text = reinterpret_cast<const char*>(m_Strings.data + name);
            const char* tick = strrchr(text, '`');
            if (tick != nullptr && tick[1] >= '1' && tick[1] <= '9' && strlen(tick + 1) <= 3)
                arity = atoi(tick + 1);
        }
        return true;
    }

    // One type of a signature, from `at`; false when it does not parse or names rows that do not exist.
    bool ParseSignatureType(const uint8_t* data, uint32_t length, uint32_t& at, int depth) const
    {
        uint32_t value = 0;
        if (depth > 64 || at >= length)
            return false;
        const uint8_t element = data[at++];
        if ((element >= 0x01 && element <= 0x0e) || element == 0x16 || element == 0x18 || element == 0x19 ||
            element == 0x1c)
            return true;
        int32_t arity = -1;
        switch (element)
        {
        case 0x0f: // a pointer
        case 0x10: // by reference
        case 0x45: // pinned
            return ParseSignatureType(data, length, at, depth + 1);
        case 0x1d: // a vector
            return ParseSignatureType(data, length, at, depth + 1);
        case 0x11: // a value type
        case 0x12: // a class; a generic one only through an instance
            return ReadCompressed(data, length, at, value) && ReadSignatureType(value, arity) && arity <= 0;
        case 0x1f: // custom modifiers
        case 0x20:
            return ReadCompressed(data, length, at, value) && ReadSignatureType(value, arity) &&
                   ParseSignatureType(data, length, at, depth + 1);
        case 0x13: // generic parameters
        case 0x1e:
            return ReadCompressed(data, length, at, value);
        case 0x14: // an array: rank, sizes, lower bounds
        {
            uint32_t rank = 0, sizes = 0, bounds = 0;
            if (!ParseSignatureType(data, length, at, depth + 1) || !ReadCompressed(data, length, at, rank) ||
                !ReadCompressed(data, length, at, sizes) || sizes > rank)
                return false;
            for (uint32_t i = 0; i < sizes; ++i)
                if (!ReadCompressed(data, length, at, value))
                    return false;
            if (!ReadCompressed(data, length, at, bounds) || bounds > rank)
                return false;
            for (uint32_t i = 0; i < bounds; ++i)
                if (!ReadCompressed(data, length, at, value))
                    return false;
            return true;
        }
        case 0x15: // a generic instance
        {
            uint32_t count = 0;
            if (at >= length || (data[at] != 0x11 && data[at] != 0x12))
                return false;
            ++at;
            if (!ReadCompressed(data, length, at, value) || !ReadSignatureType(value, arity) ||
                !ReadCompressed(data, length, at, count) || count == 0 ||
                (arity >= 0 && count != static_cast<uint32_t>(arity)))
                return false;
            for (uint32_t i = 0; i < count; ++i)
                if (!ParseSignatureType(data, length, at, depth + 1))
                    return false;
            return true;
        }
        case 0x1b: // a function pointer
            return ParseMethodSignature(data, length, at, depth + 1);
        default:
            return false;
        }
    }

    bool ParseMethodSignature(const uint8_t* data, uint32_t length, uint32_t& at, int depth) const
    {
        uint32_t generics = 0, parameters = 0;
        if (at >= length)
            return false;
        const uint8_t convention = data[at++];
        if ((convention & 0x0f) > 0x05 || (convention & 0x80) != 0 ||
            ((convention & 0x10) != 0 && !ReadCompressed(data, length, at, generics)))
            return false;
        if (!ReadCompressed(data, length, at, parameters))
            return false;
        for (uint32_t i = 0; i <= parameters; ++i) // the return type, then each parameter
        {
            if (at < length && data[at] == 0x41 && i > 0) // the start of a vararg call's extra arguments
                ++at;
            if (!ParseSignatureType(data, length, at, depth))
                return false;
        }
        return true;
    }

    enum SignatureKind : uint8_t
    {
        kSignatureField,
        kSignatureMethod,
        kSignatureMember,
        kSignatureProperty,
        kSignatureStandAlone,
        kSignatureTypeSpec,
        kSignatureMethodSpec,
    };

    // Whether the blob at `index` parses as the kind of signature its column holds.
    bool SignatureParses(uint32_t index, uint8_t kind) const
    {
        const uint8_t* data = nullptr;
        uint32_t length = 0, at = 0, count = 0;
        if (!ReadBlob(m_Blob, index, data, length) || length == 0)
            return false;
        bool parsed = false;
        switch (kind)
        {
        case kSignatureField:
        case kSignatureMember: // a field or a method, as its first byte says
            if (data[0] == 0x06)
            {
                at = 1;
                parsed = ParseSignatureType(data, length, at, 0);
            }
            else if (kind == kSignatureMember)
            {
                parsed = ParseMethodSignature(data, length, at, 0);
            }
            break;
        case kSignatureProperty:
            at = 1;
            parsed = (data[0] & ~0x20) == 0x08 && ReadCompressed(data, length, at, count);
            for (uint32_t i = 0; parsed && i <= count; ++i)
                parsed = ParseSignatureType(data, length, at, 0);
            break;
        case kSignatureMethod:
            parsed = ParseMethodSignature(data, length, at, 0);
            break;
        case kSignatureStandAlone: // locals or a call site
            if (data[0] == 0x07)
            {
                at = 1;
                parsed = ReadCompressed(data, length, at, count);
                for (uint32_t i = 0; parsed && i < count; ++i)
                    parsed = ParseSignatureType(data, length, at, 0);
            }
            else
            {
                parsed = ParseMethodSignature(data, length, at, 0);
            }
            break;
        case kSignatureTypeSpec:
            parsed = ParseSignatureType(data, length, at, 0);
            break;
        default: // a method instantiation
            at = 1;
            parsed = data[0] == 0x0a && ReadCompressed(data, length, at, count) && count != 0;
            for (uint32_t i = 0; parsed && i < count; ++i)
                parsed = ParseSignatureType(data, length, at, 0);
            break;
        }
        return parsed;
    }

    // Every signature the runtime reads parses: it reads them without bounds.
    std::string CheckSignatures()
    {
        m_TypeGenericParameters.assign(m_Rows[0x02] + 1ull, 0);
        for (uint32_t row = 1; row <= m_Rows[0x2a]; ++row)
        {
            const uint32_t owner = Cell(0x2a, row, 2);
            if ((owner & 1) == 0 && (owner >> 1) <= m_Rows[0x02])
                ++m_TypeGenericParameters[owner >> 1];
        }
        struct SignatureColumn
        {
            uint8_t table, column, kind;
        };
        static const SignatureColumn kColumns[] = {
            {0x04, 2, kSignatureField},      {0x06, 4, kSignatureMethod},   {0x0a, 2, kSignatureMember},
            {0x11, 0, kSignatureStandAlone}, {0x17, 2, kSignatureProperty}, {0x1b, 0, kSignatureTypeSpec},
            {0x2b, 1, kSignatureMethodSpec}};
        for (const SignatureColumn& column : kColumns)
        {
            for (uint32_t row = 1; row <= m_Rows[column.table]; ++row)
            {
                const uint32_t blob = Cell(column.table, row, column.column);
                if (!SignatureParses(blob, column.kind))
                    return "the signature (#Blob " + AssemblyHex(blob) + ") of " +
                           kAssemblyTableNames[column.table] + " row " + std::to_string(row) +
                           " is malformed";
            }
        }
        return {};
    }

    // The value of a column of a row (1-based) the table checks have passed.
    uint32_t Cell(size_t table, uint32_t row, uint8_t column) const
    {
        const AssemblyTableSchema& schema = kAssemblyTableSchemas[table];
        const uint8_t* cell = m_TableData[table] + static_cast<uint64_t>(row - 1) * m_RowSize[table];
        for (uint8_t c = 0; c < column; ++c)
            cell += IndexSize(schema.columns[c]);
        return IndexSize(schema.columns[column]) == 2 ? U16(cell) : U32(cell);
    }

    static bool ReadCompressed(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t& value)
    {
        if (at >= length)
            return false;
        const uint8_t first = data[at];
        const uint32_t size = (first & 0x80) == 0      ? 1
                              : (first & 0xc0) == 0x80 ? 2
                              : (first & 0xe0) == 0xc0 ? 4
                                                       : 0;
        if (size == 0 || length - at < size)
            return false;
        value = size == 1   ? first
                : size == 2 ? (first & 0x3fu) << 8 | data[at + 1]
                            : (first & 0x1fu) << 24 | data[at + 1] << 16 | data[at + 2] << 8 |
                                  static_cast<uint32_t>(data[at + 3]);
        at += size;
        return true;
    }

    // A method signature blob's parameters, 'this' and return; false for a field or locals blob.
    bool ReadMethodShape(uint32_t blob, MethodCallShape& shape) const
    {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!ReadBlob(m_Blob, blob, data, length) || length < 2)
            return false;
        const uint8_t convention = data[0];
        if ((convention & 0x0f) == 0x06 || (convention & 0x0f) == 0x07 || (convention & 0x0f) > 0x0a)
            return false;
        uint32_t at = 1, value = 0;
        if ((convention & 0x10) != 0 && !ReadCompressed(data, length, at, value))
            return false;
        if (!ReadCompressed(data, length, at, shape.parameters))
            return false;
        while (at < length && (data[at] == 0x1f || data[at] == 0x20)) // custom modifiers
        {
            ++at;
            if (!ReadCompressed(data, length, at, value))
                return false;
        }
        if (at >= length)
            return false;
        shape.hasThis = (convention & 0x20) != 0 && (convention & 0x40) == 0;
        shape.returns = data[at] != 0x01;
        return true;
    }

    bool GetMethodShape(uint32_t token, MethodCallShape& shape) const override
    {
        const uint32_t row = token & 0xffffff;
        switch (token >> 24)
        {
        case 0x06:
            return ReadMethodShape(Cell(0x06, row, 4), shape);
        case 0x0a:
            return ReadMethodShape(Cell(0x0a, row, 2), shape);
        case 0x2b:
        {
            const uint32_t method = Cell(0x2b, row, 0);
            const uint32_t target = method >> 1;
            if (target == 0)
                return false;
            return GetMethodShape(((method & 1) != 0 ? 0x0a000000u : 0x06000000u) | target, shape);
        }
        default:
            return false;
        }
    }

    bool IsStructureField(uint32_t token) const override
    {
        const uint32_t row = token & 0xffffff;
        uint32_t blob = 0;
        if ((token >> 24) == 0x04)
            blob = Cell(0x04, row, 2);
        else if ((token >> 24) == 0x0a)
            blob = Cell(0x0a, row, 2);
        else
            return false;
        const uint8_t* data = nullptr;
        uint32_t length = 0, at = 1, value = 0;
        if (!ReadBlob(m_Blob, blob, data, length) || length < 2 || data[0] != 0x06)
            return false;
        while (at < length && (data[at] == 0x1f || data[at] == 0x20)) // custom modifiers
        {
            ++at;
            if (!ReadCompressed(data, length, at, value))
                return false;
        }
        if (at >= length || data[at] != 0x11) // a value type
            return false;
        ++at;
        if (!ReadCompressed(data, length, at, value))
            return false;
        const uint32_t tag = value & 3, type = value >> 2;
        if (tag == 1)
            return true; // another module's: its enums are not told apart, and scripts size no array by one
        if (tag != 0 || type == 0 || type > m_Rows[0x02])
            return false;
        // This module's: a structure unless it extends System.Enum.
        const uint32_t extends = Cell(0x02, type, 3);
        if ((extends & 3) != 1 || (extends >> 2) == 0 || (extends >> 2) > m_Rows[0x01])
            return true;
        const char* name = reinterpret_cast<const char*>(m_Strings.data + Cell(0x01, extends >> 2, 1));
        const char* space = reinterpret_cast<const char*>(m_Strings.data + Cell(0x01, extends >> 2, 2));
        return !(strcmp(name, "Enum") == 0 && strcmp(space, "System") == 0);
    }

    bool GetSignatureShape(uint32_t token, MethodCallShape& shape) const override
    {
        return (token >> 24) == 0x11 && ReadMethodShape(Cell(0x11, token & 0xffffff, 0), shape);
    }

    // The bytes from `offset` to the end of the section holding it.
    uint32_t SectionBytesFrom(size_t offset) const
    {
        for (const AssemblySection& section : m_Sections)
            if (offset >= section.rawOffset && offset - section.rawOffset < section.rawSize)
                return static_cast<uint32_t>(section.rawSize - (offset - section.rawOffset));
        return 0;
    }

    // The IL of a body whose bytes and tokens passed: branches, locals, arguments and the stack.
    std::string CheckBodyFlow(uint32_t row, size_t at, uint32_t headerSize, uint32_t codeSize) const
    {
        MethodCallShape own;
        if (!ReadMethodShape(Cell(0x06, row, 4), own))
            return "the signature is not a method's";
        MethodCodeBody body;
        body.code = m_Bytes + at + headerSize;
        body.codeSize = codeSize;
        body.arguments = own.parameters + (own.hasThis ? 1 : 0);
        body.returns = own.returns;
        if ((m_Bytes[at] & 3) == 3) // a fat header
        {
            body.moreSections = (m_Bytes[at] & 0x08) != 0;
            const size_t codeEnd = at + headerSize + codeSize;
            body.after = m_Bytes + codeEnd;
            body.afterSize = codeEnd < m_Size ? SectionBytesFrom(codeEnd) : 0;
            const uint32_t localsToken = U32(m_Bytes + at + 8);
            if (localsToken != 0)
            {
                const uint8_t* data = nullptr;
                uint32_t length = 0, position = 1;
                if (!TokenInTable(localsToken, 0x11) ||
                    !ReadBlob(m_Blob, Cell(0x11, localsToken & 0xffffff, 0), data, length) || length < 2 ||
                    data[0] != 0x07 || !ReadCompressed(data, length, position, body.locals))
                    return "the locals signature " + AssemblyHex(localsToken) + " is not one";
            }
        }
        return CheckMethodCode(body, *this);
    }

    // A method with a body has its header and code inside the sections.
    std::string CheckMethodBodies() const
    {
        const uint8_t* rows = m_TableData[6];
        for (uint32_t row = 0; row < m_Rows[6]; ++row)
        {
            const uint32_t rva = U32(rows + static_cast<uint64_t>(row) * m_RowSize[6]);
            if (rva == 0)
                continue;
            const size_t at = RvaToOffset(rva, 1);
            if (at == SIZE_MAX)
                return "the body of MethodDef row " + std::to_string(row + 1) + " at RVA " +
                       AssemblyHex(rva) + " lies outside the sections";
            const uint8_t first = m_Bytes[at];
            uint64_t size = 0;
            if ((first & 3) == 2)
            {
                size = 1ull + (first >> 2);
            }
            else if ((first & 3) == 3)
            {
                if (RvaToOffset(rva, 12) == SIZE_MAX)
                    return "the body header of MethodDef row " + std::to_string(row + 1) +
                           " runs past its section";
                size = 12ull + U32(m_Bytes + at + 4);
            }
            else
            {
                return "the body of MethodDef row " + std::to_string(row + 1) + " has no valid header";
            }
            if (size > UINT32_MAX || RvaToOffset(rva, static_cast<uint32_t>(size)) == SIZE_MAX)
                return "the body of MethodDef row " + std::to_string(row + 1) + " (" + AssemblyHex(size) +
                       " bytes at RVA " + AssemblyHex(rva) + ") runs past its section";
            const uint32_t headerSize = (first & 3) == 2 ? 1 : 4u * (U16(m_Bytes + at) >> 12);
            if (headerSize > size)
                return "the body header of MethodDef row " + std::to_string(row + 1) + " is malformed";
            std::string fault =
                CheckCode(m_Bytes + at + headerSize, static_cast<uint32_t>(size - headerSize));
            if (fault.empty())
                fault = CheckBodyFlow(row + 1, at, headerSize, static_cast<uint32_t>(size - headerSize));
            if (!fault.empty())
                return fault + " in the code of MethodDef row " + std::to_string(row + 1);
        }
        return {};
    }
};
} // namespace

std::string CheckAssemblyStructure(const void* bytes, size_t size)
{
    if (bytes == nullptr)
        return "the file is empty";
    return AssemblyStructureReader(static_cast<const uint8_t*>(bytes), size).Check();
}
