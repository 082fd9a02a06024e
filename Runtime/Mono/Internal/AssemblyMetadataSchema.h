#pragma once
// The metadata tables of a managed assembly as the structure check reads them: each table's
// columns, the coded indices and the references that may not be null.

#include <cstddef>
#include <cstdint>

inline constexpr size_t kAssemblyTableCount = 0x2d;
inline constexpr uint32_t kAssemblyMetadataSignature = 0x424a5342;
inline constexpr uint32_t kAssemblyMaxRows = 0x00ffffff; // a token's row field

inline constexpr const char* kAssemblyTableNames[kAssemblyTableCount] = {"Module",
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

inline constexpr uint8_t kAssemblyNoTable = 0xff;
struct AssemblyCodedIndex
{
    const char* name;
    uint8_t tagBits;
    uint8_t tables[22];
    uint8_t count;
};

// Indexed by kind - kAssemblyCodedTypeDefOrRef.
inline constexpr AssemblyCodedIndex kAssemblyCodedIndices[] = {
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

inline constexpr AssemblyTableSchema kAssemblyTableSchemas[kAssemblyTableCount] = {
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
inline constexpr AssemblyRequiredReference kAssemblyRequiredReferences[] = {
    {0x01, 0}, {0x09, 0}, {0x09, 1}, {0x0a, 0}, {0x0b, 1}, {0x0c, 0}, {0x0c, 1},
    {0x19, 0}, {0x19, 1}, {0x19, 2}, {0x2a, 2}, {0x2b, 0}, {0x2c, 0}, {0x2c, 1},
};

constexpr bool IsAssemblyRequiredReference(size_t table, uint8_t column)
{
    for (const AssemblyRequiredReference& reference : kAssemblyRequiredReferences)
        if (reference.table == table && reference.column == column)
            return true;
    return false;
}
