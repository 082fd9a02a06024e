/*
 * Walks the metadata tables of an image to tell whether a type definition could be loaded, without
 * asking the runtime for that definition itself. The check recurses between two helpers: one
 * validates a TypeDef row and hands on its base type and each interface, the other decodes such a
 * reference and either returns to the first for a row of the same image or asks the runtime to
 * resolve a type reference. The first failure ends the walk, and its text in `missing` passes up
 * unchanged.
 */
#include "Runtime/Mono/TypeDefinitionCheck.h"

#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/tokentype.h>
#include <mono/utils/mono-error.h>

namespace
{
// Deeper base chains than this are damage (a loop through the TypeDef table).
constexpr int kTypeDefinitionMaxDepth = 64;

bool TypeDefinitionChainLoads(ScriptingImagePtr image, uint32_t row, std::string& missing, int depth);

// `coded` is a TypeDefOrRef index. Type specifications (generic instances) are left to the runtime.
bool TypeDefinitionReferenceResolves(ScriptingImagePtr image, uint32_t coded, std::string& missing, int depth)
{
    // The low two bits choose the table and the rest is a row counted from 1: 13 is binary 1101,
    // so tag 1 (TypeRef) and row 3.
    const uint32_t row = coded >> MONO_TYPEDEFORREF_BITS;
    // Row 0 means no reference, as for an interface or the root object class, which have no base.
    if (row == 0)
        return true;
    switch (coded & MONO_TYPEDEFORREF_MASK)
    {
    case MONO_TYPEDEFORREF_TYPEDEF:
        // The depth grows on this path, so definitions that name each other in a circle end at the
        // limit instead of exhausting the stack.
        return TypeDefinitionChainLoads(image, row, missing, depth + 1);
    case MONO_TYPEDEFORREF_TYPEREF:
    {
        const MonoTableInfo* references = mono_image_get_table_info(image, MONO_TABLE_TYPEREF);
        if (references == nullptr || row > static_cast<uint32_t>(mono_table_info_get_rows(references)))
        {
            missing = "type reference row " + std::to_string(row) + " does not exist";
            return false;
        }
        MonoError error;
        ScriptingClassPtr klass = mono_class_from_typeref_checked(image, MONO_TOKEN_TYPE_REF | row, &error);
        // The error has to be read before the cleanup below releases it.
        const bool resolved = klass != nullptr && mono_error_ok(&error);
        mono_error_cleanup(&error);
        if (!resolved)
        {
            uint32_t columns[MONO_TYPEREF_SIZE];
            // Tokens count rows from 1 and the decoder counts from 0, hence row - 1.
            mono_metadata_decode_row(references, static_cast<int>(row - 1), columns, MONO_TYPEREF_SIZE);
            const char* nameSpace = mono_metadata_string_heap(image, columns[MONO_TYPEREF_NAMESPACE]);
            const char* name = mono_metadata_string_heap(image, columns[MONO_TYPEREF_NAME]);
            missing = "type reference row " + std::to_string(row) + " (" +
                      (nameSpace[0] != 0 ? std::string(nameSpace) + "." : std::string()) + name +
                      ") names a type that does not exist";
        }
        return resolved;
    }
    default:
        return true;
    }
}

bool TypeDefinitionChainLoads(ScriptingImagePtr image, uint32_t row, std::string& missing, int depth)
{
    const MonoTableInfo* definitions = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    if (definitions == nullptr || row == 0 ||
        row > static_cast<uint32_t>(mono_table_info_get_rows(definitions)))
    {
        missing = "type definition row " + std::to_string(row) + " does not exist";
        return false;
    }
    if (depth > kTypeDefinitionMaxDepth)
    {
        missing = "type definition row " + std::to_string(row) + " has base types that loop";
        return false;
    }
    const uint32_t extends =
        mono_metadata_decode_row_col(definitions, static_cast<int>(row - 1), MONO_TYPEDEF_EXTENDS);
    if (!TypeDefinitionReferenceResolves(image, extends, missing, depth))
        return false;
    // The runtime loads a class's interfaces with it.
    const MonoTableInfo* interfaces = mono_image_get_table_info(image, MONO_TABLE_INTERFACEIMPL);
    const int interfaceRows = interfaces != nullptr ? mono_table_info_get_rows(interfaces) : 0;
    for (int i = 0; i < interfaceRows; ++i)
    {
        // The whole table is scanned for each definition visited, so the cost grows with its row
        // count times the length of the chain.
        if (mono_metadata_decode_row_col(interfaces, i, MONO_INTERFACEIMPL_CLASS) != row)
            continue;
        const uint32_t implemented =
            mono_metadata_decode_row_col(interfaces, i, MONO_INTERFACEIMPL_INTERFACE);
        if (!TypeDefinitionReferenceResolves(image, implemented, missing, depth))
            return false;
    }
    return true;
}
} // namespace

bool TypeDefinitionLoads(ScriptingImagePtr image, int row, std::string& missing)
{
    // The sign is tested before the cast to unsigned, which would turn a negative row into a huge
    // one.
    if (image == nullptr || row <= 0)
    {
        missing = "no such type definition";
        return false;
    }
    return TypeDefinitionChainLoads(image, static_cast<uint32_t>(row), missing, 0);
}
