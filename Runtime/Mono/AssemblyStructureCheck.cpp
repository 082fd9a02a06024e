/*
 * Walks the bytes of a .NET assembly and returns the first structural fault as text, or an empty
 * string when it finds none. Check runs its stages in a fixed order because later ones build on
 * state left by earlier ones: the headers yield m_Sections and m_Metadata, the metadata root
 * yields the heaps, and the table stage yields the row counts, row sizes and table addresses
 * through which method bodies are found. Offsets and lengths come from the file itself, which is
 * why many sums are taken in 64 bits or turned into subtractions that cannot wrap.
 */
#include "Runtime/Mono/AssemblyStructureCheck.h"

#include "Runtime/Mono/Internal/AssemblyStructureReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

std::string AssemblyHex(uint64_t value)
{
    // The prefix, sixteen digits and the terminator take 19 characters, so any 64-bit value fits.
    char text[24];
    snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string AssemblyStructureReader::Check()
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
    // Comes last because it needs the tables to resolve tokens, the #Blob heap for signatures and
    // the #US heap for string tokens.
    if (fault.empty())
        fault = CheckMethodBodies();
    return fault;
}

// Reads little-endian byte by byte, so the address needs no alignment and the host's byte order
// does not matter: bytes 34 12 give 0x1234. The caller makes sure the bytes exist.
uint16_t AssemblyStructureReader::U16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t AssemblyStructureReader::U32(const uint8_t* at)
{
    // The upper half is widened to unsigned before the shift; as a promoted int, 0x8000 shifted by
    // 16 would not fit.
    return static_cast<uint32_t>(U16(at)) | static_cast<uint32_t>(U16(at + 2)) << 16;
}

// Subtracts instead of adding, so a huge length cannot wrap around. With a size of 100, offset 90
// takes a length of 10 but not 11, and offset 100 takes only 0.
bool AssemblyStructureReader::Fits(uint64_t offset, uint64_t length) const
{
    return offset <= m_Size && length <= m_Size - offset;
}

// Turns an address in the loaded image into a file offset, using the first section whose raw data
// holds the whole range; SIZE_MAX means none does. For a section at address 0x2000 with 0x400 raw
// bytes at file offset 0x200, RVA 0x2010 becomes 0x210.
size_t AssemblyStructureReader::RvaToOffset(uint32_t rva, uint32_t length) const
{
    for (const AssemblySection& section : m_Sections)
    {
        if (rva < section.virtualAddress)
            continue;
        const uint64_t inSection = rva - section.virtualAddress;
        // Measured against the raw size, since the part of a section that exists only in memory
        // has no bytes in the file to read.
        if (inSection + length > section.rawSize)
            continue;
        const uint64_t offset = section.rawOffset + inSection;
        if (Fits(offset, length))
            return static_cast<size_t>(offset);
    }
    return SIZE_MAX;
}

std::string AssemblyStructureReader::CheckHeaders()
{
    // The size test comes first: it covers the two letters and also the header offset at 0x3c,
    // which is read next.
    if (m_Size < 0x40 || m_Bytes[0] != 'M' || m_Bytes[1] != 'Z')
        return "no executable header (the file is " + std::to_string(m_Size) + " bytes)";
    const uint32_t peOffset = U32(m_Bytes + 0x3c);
    // The 24 bytes are the 4-byte signature and the 20-byte COFF header, so the fields read
    // through coff below lie in the file.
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
    // PE32 (0x10b) and PE32+ (0x20b) differ in the width of some fields, which moves the data
    // directories from 96 to 112.
    const uint32_t directoriesAt = magic == 0x10b ? 96 : 112;
    if (optionalSize < directoriesAt)
        return "the optional header is too short for its data directories";
    // The directory count is the four bytes just before the first directory, in both formats.
    const uint32_t directoryCount = U32(optional + directoriesAt - 4);
    // The CLI header is directory 14, so at least 15 must be listed. A PE32 header with 16
    // directories needs 96 + 128 = 224 bytes.
    if (directoryCount < 15 || directoriesAt + 8ull * directoryCount > optionalSize)
        return "the optional header lists " + std::to_string(directoryCount) +
               " data directories, which do not fit it or lack the CLI header";
    const uint32_t cliRva = U32(optional + directoriesAt + 14 * 8);
    const uint32_t cliSize = U32(optional + directoriesAt + 14 * 8 + 4);

    // The section headers, 40 bytes each, follow directly after the optional header, so its
    // declared size decides where they start.
    const uint64_t sectionsOffset = optionalOffset + optionalSize;
    if (sectionCount == 0 || !Fits(sectionsOffset, 40ull * sectionCount))
        return "the section table (" + std::to_string(sectionCount) + " sections at " +
               AssemblyHex(sectionsOffset) + ") does not fit the file";
    for (uint16_t i = 0; i < sectionCount; ++i)
    {
        const uint8_t* header = m_Bytes + sectionsOffset + 40ull * i;
        // In the file the virtual size (8) comes before the virtual address (12); the initialiser
        // takes the address first.
        AssemblySection section{U32(header + 12), U32(header + 8), U32(header + 16), U32(header + 20)};
        // A section without raw data may carry any offset, because RvaToOffset never maps a range
        // of nonzero length into it.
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
        // A size of zero means the directory is absent, whatever its address says.
        if (i == 4 || i == 11 || size == 0)
            continue;
        if (RvaToOffset(rva, size) == SIZE_MAX)
            return "data directory " + std::to_string(i) + " (" + AssemblyHex(size) + " bytes at RVA " +
                   AssemblyHex(rva) + ") lies outside the sections";
    }
    const uint32_t debugSize = U32(optional + directoriesAt + 6 * 8 + 4);
    if (debugSize != 0)
    {
        // Cannot be SIZE_MAX: at least 15 directories exist, so the loop above has already mapped
        // this one with the same size.
        const size_t debug = RvaToOffset(U32(optional + directoriesAt + 6 * 8), debugSize);
        // Entries are 28 bytes and a shorter tail is ignored: 60 bytes hold two entries.
        for (uint32_t entry = 0; entry + 28 <= debugSize; entry += 28)
        {
            const uint32_t dataSize = U32(m_Bytes + debug + entry + 16);
            const uint32_t dataOffset = U32(m_Bytes + debug + entry + 24);
            // The field at 24 is a file offset, not an RVA, so it is tested with Fits and needs no
            // section.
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
    // The next stage reads the signature at 0 and the version length at 12 straight away, which
    // takes these 16 bytes. m_Metadata is set only once the whole range is known to lie in a
    // section.
    if (m_MetadataSize < 16 || metadata == SIZE_MAX)
        return "the metadata (" + AssemblyHex(m_MetadataSize) + " bytes at RVA " + AssemblyHex(metadataRva) +
               ") lies outside the sections";
    m_Metadata = m_Bytes + metadata;
    return {};
}

std::string AssemblyStructureReader::CheckMetadataRoot()
{
    if (U32(m_Metadata) != kAssemblyMetadataSignature)
        return "the metadata root has no signature";
    const uint32_t versionLength = U32(m_Metadata + 12);
    if (versionLength > 255 || 16ull + versionLength + 4 > m_MetadataSize)
        return "the metadata version string's length " + AssemblyHex(versionLength) +
               " does not fit the metadata";
    // The version string is padded to a multiple of four: a length of 10 takes 12 bytes, so what
    // follows starts at 28.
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
        // Stops at the metadata's end or after 32 characters, so an unterminated name cannot run
        // on. The longest accepted name has 31 characters.
        while (nameAt + nameLength < m_MetadataSize && nameLength < 32 &&
               m_Metadata[nameAt + nameLength] != 0)
            ++nameLength;
        if (nameAt + nameLength >= m_MetadataSize || nameLength == 32)
            return "stream header " + std::to_string(i) + "'s name is not terminated";
        const std::string_view name(reinterpret_cast<const char*>(m_Metadata + nameAt), nameLength);
        // The name and its terminator are padded to four bytes: "#~" takes 4 and "#Strings" takes
        // 12.
        at = nameAt + ((nameLength + 4) & ~3u);
        // Stream offsets count from the metadata root. This runs before the name is looked up, so
        // streams ignored below must fit too.
        if (offset > m_MetadataSize || size > m_MetadataSize - offset)
            return "stream " + std::string(name) + " (" + AssemblyHex(size) + " bytes at " +
                   AssemblyHex(offset) + ") does not fit the metadata (" + AssemblyHex(m_MetadataSize) +
                   " bytes)";
        // Both spellings of the table stream share m_Tables, so a file that lists the two is
        // refused as a duplicate.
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
        // Finds the heap's last terminator. CheckCell accepts string indices only up to it, so a
        // string read from an accepted index ends inside the heap. The zero byte at the start
        // guarantees a match.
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

// Gives the width in bytes of one column's cells. The answer depends on the heap flags and on
// other tables' row counts, so CheckTables calls it only after reading all of them.
uint32_t AssemblyStructureReader::IndexSize(uint8_t kind) const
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
    // The low six bits of the kind are the table's number. Rows count from 1, so 65535 rows still
    // fit two bytes.
    if (kind >= kAssemblyColumnTable)
        return m_Rows[kind & 0x3f] > 0xffff ? 4 : 2;
    const AssemblyCodedIndex& coded = kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef];
    uint32_t most = 0;
    for (uint8_t i = 0; i < coded.count; ++i)
    {
        if (coded.tables[i] != kAssemblyNoTable && m_Rows[coded.tables[i]] > most)
            most = m_Rows[coded.tables[i]];
    }
    // The tag uses up low bits and leaves fewer for the row. With 2 tag bits, 16383 rows still fit
    // a 2-byte cell and 16384 need 4.
    return most < (1u << (16 - coded.tagBits)) ? 2 : 4;
}

std::string AssemblyStructureReader::CheckTables()
{
    // The row counts begin at byte 24, after the heap flags at 6 and the 64-bit table mask at 8.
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
    // An unknown table has no schema, so its size, and with it the position of what follows, could
    // not be worked out.
    if ((valid >> kAssemblyTableCount) != 0)
        return "the table stream lists unknown tables (mask " + AssemblyHex(valid) + ")";
    uint64_t at = 24;
    for (size_t table = 0; table < kAssemblyTableCount; ++table)
    {
        // Only tables marked in the mask have a row count, so the position must not move for the
        // others.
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
    // This flag announces four extra bytes after the row counts; without the skip every table
    // would be read from the wrong place.
    if ((heapSizes & 0x40) != 0)
        at += 4;
    if (m_Rows[0] == 0)
        return "the Module table is empty";

    // A second pass, because a row's size depends on the row counts of the tables it refers to,
    // and those may come later in the list.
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

    // A third pass, now that all tables are placed and counted. Cells are read here for the first
    // time, at the widths used to lay them out.
    for (size_t table = 0; table < kAssemblyTableCount; ++table)
    {
        const AssemblyTableSchema& schema = kAssemblyTableSchemas[table];
        // The latest list index of each column. Starting at zero leaves the first row of a table
        // without a lower bound.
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
                    return fault + " in " + kAssemblyTableNames[table] + " row " + std::to_string(row + 1) +
                           " is out of range";
                // A list column is remembered for the next row's comparison. Other columns are
                // tested for a null where a reference is required, with one exception: a TypeRef
                // cell of exactly zero passes. With 2 tag bits, a cell of 2 is also row 0 but has
                // a tag, so it is refused.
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

// A coded index is null when its row part is zero, whatever its tag: with 2 tag bits, 3 is null
// and 4 is row 1. Heap and plain number columns never count as null.
bool AssemblyStructureReader::IsNullReference(uint8_t kind, uint32_t value)
{
    if (kind >= kAssemblyColumnTable)
        return value == 0;
    if (kind >= kAssemblyCodedTypeDefOrRef)
        return (value >> kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef].tagBits) == 0;
    return false;
}

// Valid for table and coded kinds only, as a lower kind would index before the array. CheckTables
// calls it after IsNullReference has returned true, which rules the lower kinds out.
std::string AssemblyStructureReader::ColumnName(uint8_t kind)
{
    if (kind >= kAssemblyColumnTable)
        return std::string(kAssemblyTableNames[kind & 0x3f]) + " index";
    return std::string(kAssemblyCodedIndices[kind - kAssemblyCodedTypeDefOrRef].name) + " index";
}

// Returns the name and value of a bad index, or an empty string; CheckTables adds the table and
// row. Null references pass here, because whether a column may be null depends on the table.
std::string AssemblyStructureReader::CheckCell(uint8_t kind, uint32_t value, uint32_t previousList) const
{
    switch (kind)
    {
    case kAssemblyU8x2:
    case kAssemblyU16:
    case kAssemblyU32:
        return {};
    case kAssemblyString:
        // An index past the last terminator would start a string that never ends within the heap.
        if (value == 0 || (m_Strings.present && value < m_Strings.size && value <= m_StringsLastNul))
            return {};
        return "#Strings index " + AssemblyHex(value);
    case kAssemblyGuid:
        // GUIDs are 16 bytes and numbered from 1, so a 32-byte heap allows indices 1 and 2.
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
    // Tested before plain table kinds, because list kinds would satisfy that comparison as well.
    if (kind >= kAssemblyColumnList)
    {
        const uint8_t table = kind & 0x3f;
        // A row's list runs up to where the next row's begins, so the indices may repeat but not
        // fall: 1, 4, 4 passes and 1, 4, 3 does not. One past the last row is allowed and stands
        // for an empty list at the end.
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
    // The tag picks the table and the remaining bits are the row: with 2 tag bits, 0x0d is tag 1,
    // row 3.
    const uint32_t tag = value & ((1u << coded.tagBits) - 1);
    const uint32_t row = value >> coded.tagBits;
    if (row == 0 && tag < coded.count)
        return {};
    if (tag < coded.count && coded.tables[tag] != kAssemblyNoTable && row <= m_Rows[coded.tables[tag]])
        return {};
    return std::string(coded.name) + " index " + AssemblyHex(value);
}

bool AssemblyStructureReader::BlobFits(const AssemblyHeap& heap, uint32_t index)
{
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    return ReadBlob(heap, index, data, length);
}

// Decodes the length prefix, whose leading bits tell whether it takes 1, 2 or 4 bytes, and points
// data at the content behind it. Byte 03 means 3 bytes, and 81 02 means 258. On failure data is
// left alone, but length may already have been overwritten.
bool AssemblyStructureReader::ReadBlob(const AssemblyHeap& heap, uint32_t index, const uint8_t*& data,
                                       uint32_t& length)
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
    // The prefix is compared first so that the subtraction cannot wrap.
    if (header > left || length > left - header)
        return false;
    data = at + header;
    return true;
}

// Walks the heap from entry to entry, as each start is known only from the length before it. Every
// round advances by at least one byte, so the loop ends.
std::string AssemblyStructureReader::CheckUserStrings() const
{
    if (!m_UserStrings.present || m_UserStrings.size == 0)
        return {};
    uint32_t at = 0;
    while (at < m_UserStrings.size)
    {
        // A zero byte is an entry of length zero or padding, and is stepped over singly.
        if (m_UserStrings.data[at] == 0)
        {
            ++at;
            continue;
        }
        if (!BlobFits(m_UserStrings, at))
            return "the #US entry at " + AssemblyHex(at) + " runs past the heap's end (" +
                   AssemblyHex(m_UserStrings.size) + " bytes)";
        const uint8_t first = m_UserStrings.data[at];
        // BlobFits has ruled out the invalid prefixes and made sure the prefix bytes exist, so
        // anything that is not 1 or 2 bytes long must be 4.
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

// The top byte of a token is the table and the low 24 bits a row counted from 1: 0x06000002 is row
// 2 of table 0x06. Row 0 is refused, so a null token is never valid here.
bool AssemblyStructureReader::TokenInTable(uint32_t token, uint8_t table) const
{
    return (token >> 24) == table && (token & 0xffffff) != 0 && (token & 0xffffff) <= m_Rows[table];
}

// Decodes the instructions one after another, without following branches, and checks that each is
// complete and that its token leads to an existing row or string.
std::string AssemblyStructureReader::CheckCode(const uint8_t* code, uint32_t size) const
{
    uint32_t at = 0;
    while (at < size)
    {
        const uint32_t start = at;
        AssemblyOperand operand = AssemblyOneByteOperand(code[at]);
        // 0xfe introduces a two-byte instruction, so the operand kind looked up for the first byte
        // is replaced.
        if (code[at] == 0xfe)
        {
            if (++at >= size)
                return "a truncated instruction at IL_" + AssemblyHex(start);
            operand = AssemblyTwoByteOperand(code[at]);
        }
        ++at;
        if (operand == kAssemblyOperandInvalid)
            return "an unknown instruction at IL_" + AssemblyHex(start);
        // Kinds below the switch kind are equal to their operand's size in bytes; the switch and
        // all token kinds start with four bytes.
        uint64_t operandSize = operand < kAssemblyOperandSwitch ? operand : 4;
        if (at + operandSize > size)
            return "a truncated instruction at IL_" + AssemblyHex(start);
        // The target count may be read only after the test above. Three targets make 4 + 12 = 16
        // bytes, and the enlarged size is tested again, in 64 bits so that a huge count cannot
        // wrap.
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
                // A MemberRef (0x0a) can name a field or a method, so both operand kinds accept
                // that table.
                valid = TokenInTable(token, 0x04) || TokenInTable(token, 0x0a);
                break;
            case kAssemblyOperandMethod:
                valid = TokenInTable(token, 0x06) || TokenInTable(token, 0x0a) || TokenInTable(token, 0x2b);
                break;
            case kAssemblyOperandType:
                valid = TokenInTable(token, 0x01) || TokenInTable(token, 0x02) || TokenInTable(token, 0x1b);
                break;
            case kAssemblyOperandSignature:
                valid = TokenInTable(token, 0x11);
                break;
            case kAssemblyOperandAnyMember:
                valid = TokenInTable(token, 0x01) || TokenInTable(token, 0x02) || TokenInTable(token, 0x1b) ||
                        TokenInTable(token, 0x04) || TokenInTable(token, 0x06) || TokenInTable(token, 0x0a) ||
                        TokenInTable(token, 0x2b);
                break;
            default: // a user string
                // The low bits are an offset into the #US heap instead of a row, so the entry is
                // tested there.
                valid = (token >> 24) == 0x70 && (token & 0xffffff) != 0 &&
                        BlobFits(m_UserStrings, token & 0xffffff);
                break;
            }
            if (!valid)
                return "token " + AssemblyHex(token) + " at IL_" + AssemblyHex(start) + " is out of range";
        }
        at += static_cast<uint32_t>(operandSize);
    }
    return {};
}

// Adds up the widths of the columns before the wanted one. Rows count from 1, and the caller
// passes one that exists, as row 0 would point before the table.
uint32_t AssemblyStructureReader::Cell(size_t table, uint32_t row, uint8_t column) const
{
    const AssemblyTableSchema& schema = kAssemblyTableSchemas[table];
    const uint8_t* cell = m_TableData[table] + static_cast<uint64_t>(row - 1) * m_RowSize[table];
    for (uint8_t c = 0; c < column; ++c)
        cell += IndexSize(schema.columns[c]);
    return IndexSize(schema.columns[column]) == 2 ? U16(cell) : U32(cell);
}

// Counts the raw bytes from a file offset to its section's end, or 0 outside all sections. With
// 0x400 bytes at 0x200, offset 0x500 leaves 0x100.
uint32_t AssemblyStructureReader::SectionBytesFrom(size_t offset) const
{
    for (const AssemblySection& section : m_Sections)
        if (offset >= section.rawOffset && offset - section.rawOffset < section.rawSize)
            return static_cast<uint32_t>(section.rawSize - (offset - section.rawOffset));
    return 0;
}

// Collects what CheckMethodCode needs to know about one body: its code, arguments, locals and the
// bytes behind it. CheckMethodBodies has already placed the header and code inside a section.
std::string AssemblyStructureReader::CheckBodyFlow(uint32_t row, size_t at, uint32_t headerSize,
                                                   uint32_t codeSize) const
{
    MethodCallShape own;
    if (!ReadMethodShape(Cell(0x06, row, 4), own))
        return "the signature is not a method's";
    MethodCodeBody body;
    body.code = m_Bytes + at + headerSize;
    body.codeSize = codeSize;
    // An instance method receives its object as an extra argument, so two parameters make three.
    body.arguments = own.parameters + (own.hasThis ? 1 : 0);
    body.returns = own.returns;
    if ((m_Bytes[at] & 3) == 3) // a fat header
    {
        // Bit 0x08 says that further sections, such as exception tables, follow the code. A tiny
        // header has neither these nor locals.
        body.moreSections = (m_Bytes[at] & 0x08) != 0;
        const size_t codeEnd = at + headerSize + codeSize;
        body.after = m_Bytes + codeEnd;
        // The code may end exactly at the end of the file, which leaves nothing behind it.
        body.afterSize = codeEnd < m_Size ? SectionBytesFrom(codeEnd) : 0;
        const uint32_t localsToken = U32(m_Bytes + at + 8);
        if (localsToken != 0)
        {
            const uint8_t* data = nullptr;
            // Position starts at 1 to skip the 0x07 that marks a locals signature; the compressed
            // number after it is the count of locals.
            uint32_t length = 0, position = 1;
            if (!TokenInTable(localsToken, 0x11) ||
                !ReadBlob(m_Blob, Cell(0x11, localsToken & 0xffffff, 0), data, length) || length < 2 ||
                data[0] != 0x07 || !ReadCompressed(data, length, position, body.locals))
                return "the locals signature " + AssemblyHex(localsToken) + " is not one";
        }
    }
    return CheckMethodCode(body, *this);
}

std::string AssemblyStructureReader::CheckMethodBodies() const
{
    // The RVA is the first column of MethodDef (table 6) and always four bytes wide, so it is read
    // directly from the row's start.
    const uint8_t* rows = m_TableData[6];
    for (uint32_t row = 0; row < m_Rows[6]; ++row)
    {
        const uint32_t rva = U32(rows + static_cast<uint64_t>(row) * m_RowSize[6]);
        // A method without a body, such as an abstract one, has an RVA of zero.
        if (rva == 0)
            continue;
        // One byte is enough to tell the header's kind; the full extent is mapped once the size is
        // known.
        const size_t at = RvaToOffset(rva, 1);
        if (at == SIZE_MAX)
            return "the body of MethodDef row " + std::to_string(row + 1) + " at RVA " + AssemblyHex(rva) +
                   " lies outside the sections";
        const uint8_t first = m_Bytes[at];
        uint64_t size = 0;
        if ((first & 3) == 2)
        {
            // A tiny header is one byte with the code size in its upper six bits: 0x2a means 10
            // bytes of code, 11 in all.
            size = 1ull + (first >> 2);
        }
        else if ((first & 3) == 3)
        {
            // The size field at byte 4 may be read only once all 12 header bytes are known to be
            // there.
            if (RvaToOffset(rva, 12) == SIZE_MAX)
                return "the body header of MethodDef row " + std::to_string(row + 1) +
                       " runs past its section";
            size = 12ull + U32(m_Bytes + at + 4);
        }
        else
        {
            return "the body of MethodDef row " + std::to_string(row + 1) + " has no valid header";
        }
        // The limit is tested before the cast, which would otherwise cut a large size down to a
        // small one that fits.
        if (size > UINT32_MAX || RvaToOffset(rva, static_cast<uint32_t>(size)) == SIZE_MAX)
            return "the body of MethodDef row " + std::to_string(row + 1) + " (" + AssemblyHex(size) +
                   " bytes at RVA " + AssemblyHex(rva) + ") runs past its section";
        // A fat header gives its own length in four-byte units in the top four bits of its first
        // word: 0x3013 gives 3, so 12 bytes.
        const uint32_t headerSize = (first & 3) == 2 ? 1 : 4u * (U16(m_Bytes + at) >> 12);
        if (headerSize > size)
            return "the body header of MethodDef row " + std::to_string(row + 1) + " is malformed";
        // The flow check runs only on code whose instructions and tokens have passed this one.
        std::string fault = CheckCode(m_Bytes + at + headerSize, static_cast<uint32_t>(size - headerSize));
        if (fault.empty())
            fault = CheckBodyFlow(row + 1, at, headerSize, static_cast<uint32_t>(size - headerSize));
        if (!fault.empty())
            return fault + " in the code of MethodDef row " + std::to_string(row + 1);
    }
    return {};
}

// The result is an independent string, so the bytes are needed only during the call. A null
// pointer is answered here, while a size of zero is caught by the first test in CheckHeaders.
std::string CheckAssemblyStructure(const void* bytes, size_t size)
{
    if (bytes == nullptr)
        return "the file is empty";
    return AssemblyStructureReader(static_cast<const uint8_t*>(bytes), size).Check();
}
