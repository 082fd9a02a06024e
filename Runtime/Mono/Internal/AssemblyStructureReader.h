#pragma once
// The reader behind CheckAssemblyStructure: the headers, the metadata root and its streams, the
// tables and their cells and the method bodies (AssemblyStructureCheck.cpp), and the signatures
// and the call shapes the body check asks for (AssemblyStructureSignatures.cpp).

#include "Runtime/Mono/Internal/AssemblyMetadataSchema.h"
#include "Runtime/Mono/MethodCodeCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "0x" and the value in hexadecimal, for the messages.
std::string AssemblyHex(uint64_t value);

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

    std::string Check();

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

    static uint16_t U16(const uint8_t* at);
    static uint32_t U32(const uint8_t* at);
    bool Fits(uint64_t offset, uint64_t length) const;

    // The file offset of `length` bytes at `rva`, or SIZE_MAX when they lie outside the sections' data.
    size_t RvaToOffset(uint32_t rva, uint32_t length) const;

    std::string CheckHeaders();
    std::string CheckMetadataRoot();
    uint32_t IndexSize(uint8_t kind) const;
    std::string CheckTables();
    static bool IsNullReference(uint8_t kind, uint32_t value);
    static std::string ColumnName(uint8_t kind);
    std::string CheckCell(uint8_t kind, uint32_t value, uint32_t previousList) const;

    // A blob's compressed length and its bytes lie inside the heap.
    static bool BlobFits(const AssemblyHeap& heap, uint32_t index);

    // The bytes of the blob at `index`, when its length and bytes lie inside the heap.
    static bool ReadBlob(const AssemblyHeap& heap, uint32_t index, const uint8_t*& data, uint32_t& length);

    // The user-string heap is a run of blobs from its start to its end.
    std::string CheckUserStrings() const;

    bool TokenInTable(uint32_t token, uint8_t table) const;

    // Every instruction is known and every token it names lies in a table its kind allows.
    std::string CheckCode(const uint8_t* code, uint32_t size) const;

    // A TypeDefOrRef token coded in a signature: in range, and its generic parameter count when
    // it can be told (a type of this module, or a reference whose name ends in `N); -1 when not.
    bool ReadSignatureType(uint32_t coded, int32_t& arity) const;

    // One type of a signature, from `at`; false when it does not parse or names rows that do not exist.
    bool ParseSignatureType(const uint8_t* data, uint32_t length, uint32_t& at, int depth) const;
    bool ParseMethodSignature(const uint8_t* data, uint32_t length, uint32_t& at, int depth) const;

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
    bool SignatureParses(uint32_t index, uint8_t kind) const;

    // Every signature the runtime reads parses: it reads them without bounds.
    std::string CheckSignatures();

    // The value of a column of a row (1-based) the table checks have passed.
    uint32_t Cell(size_t table, uint32_t row, uint8_t column) const;

    static bool ReadCompressed(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t& value);
    // Past the custom modifiers at `at`; false when one does not parse.
    static bool SkipCustomModifiers(const uint8_t* data, uint32_t length, uint32_t& at);

    // A method signature blob's parameters, 'this' and return; false for a field or locals blob.
    bool ReadMethodShape(uint32_t blob, MethodCallShape& shape) const;

    bool GetMethodShape(uint32_t token, MethodCallShape& shape) const override;
    bool IsStructureField(uint32_t token) const override;
    bool GetSignatureShape(uint32_t token, MethodCallShape& shape) const override;

    // The bytes from `offset` to the end of the section holding it.
    uint32_t SectionBytesFrom(size_t offset) const;

    // The IL of a body whose bytes and tokens passed: branches, locals, arguments and the stack.
    std::string CheckBodyFlow(uint32_t row, size_t at, uint32_t headerSize, uint32_t codeSize) const;

    // A method with a body has its header and code inside the sections.
    std::string CheckMethodBodies() const;
};
