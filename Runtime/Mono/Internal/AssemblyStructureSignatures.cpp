// The signatures of an assembly: every blob a table's column names parses as its kind of
// signature, and the call shapes of methods and stand-alone signatures that the body check asks
// for.

#include "Runtime/Mono/Internal/AssemblyStructureReader.h"

#include <cstdint>
#include <cstring>
#include <string>

// The low two bits of a coded index pick the type definition, type reference or type specification
// table, the rest is the 1-based row: 0x49 is tag 1, row 18 of table 0x01. On success arity is the
// generic parameter count, or -1 where it cannot be told.
bool AssemblyStructureReader::ReadSignatureType(uint32_t coded, int32_t& arity) const
{
    const uint32_t tag = coded & 3, row = coded >> 2;
    static const uint8_t kTables[] = {0x02, 0x01, 0x1b};
    if (tag > 2 || row == 0 || row > m_Rows[kTables[tag]])
        return false;
    arity = -1;
    if (tag == 0)
        arity = static_cast<int32_t>(m_TypeGenericParameters.size() > row ? m_TypeGenericParameters[row] : 0);
    else if (tag == 1)
    {
        const uint32_t name = Cell(0x01, row, 1);
        const char* text = reinterpret_cast<const char*>(m_Strings.data + name);
        const char* tick = strrchr(text, '`');
        // A reference shows its count only in the digits after the last backtick of its name: a
        // suffix of 12 gives 12, while 0, 1000 or no backtick leaves -1, unknown.
        if (tick != nullptr && tick[1] >= '1' && tick[1] <= '9' && strlen(tick + 1) <= 3)
            arity = atoi(tick + 1);
    }
    return true;
}

// Recursive descent over one type, which leaves at just past it. After a failure at may stand
// anywhere inside the type, so callers give up on the whole blob.
bool AssemblyStructureReader::ParseSignatureType(const uint8_t* data, uint32_t length, uint32_t& at,
                                                 int depth) const
{
    uint32_t value = 0;
    // The depth limit bounds the recursion: bytes such as 0x1d 0x1d 0x1d nest one level each, and
    // a long blob could otherwise exhaust the stack.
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
        // An arity of -1 or 0 passes; a positive one means a generic type named without its
        // arguments, which is refused.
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
        // Lower bounds are signed values, but their compressed form has the same length prefixes
        // as the unsigned one, so this reader steps over them correctly.
        for (uint32_t i = 0; i < bounds; ++i)
            if (!ReadCompressed(data, length, at, value))
                return false;
        return true;
    }
    case 0x15: // a generic instance
    {
        uint32_t count = 0;
        // The marker byte is consumed here and not by a nested call, because the class and value
        // type cases refuse the very generic types expected here.
        if (at >= length || (data[at] != 0x11 && data[at] != 0x12))
            return false;
        ++at;
        // With a known arity the argument count must match it, so a one-parameter type with two
        // arguments fails. With -1, any count but zero passes.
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

// Reads a convention byte, a generic parameter count if flagged, the parameter count, then the
// types. The bytes 20 01 01 08 give an instance method with one parameter, return type 0x01 and
// parameter type 0x08.
bool AssemblyStructureReader::ParseMethodSignature(const uint8_t* data, uint32_t length, uint32_t& at,
                                                   int depth) const
{
    uint32_t generics = 0, parameters = 0;
    if (at >= length)
        return false;
    const uint8_t convention = data[at++];
    // Kinds 0 to 5 in the low four bits are method calls; a field's 0x06 or a local list's 0x07
    // fails here, which keeps the kinds of blob apart.
    if ((convention & 0x0f) > 0x05 || (convention & 0x80) != 0 ||
        ((convention & 0x10) != 0 && !ReadCompressed(data, length, at, generics)))
        return false;
    if (!ReadCompressed(data, length, at, parameters))
        return false;
    // A huge count ends early, as each type takes at least one byte and the data runs out.
    for (uint32_t i = 0; i <= parameters; ++i) // the return type, then each parameter
    {
        if (at < length && data[at] == 0x41 && i > 0) // the start of a vararg call's extra arguments
            ++at;
        if (!ParseSignatureType(data, length, at, depth))
            return false;
    }
    return true;
}

// An empty blob is refused first, so that each case may read data[0]; the cases that set at to 1
// treat that byte as the signature's marker.
bool AssemblyStructureReader::SignatureParses(uint32_t index, uint8_t kind) const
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
        // The mask drops the instance flag, so 0x08 and 0x28 both pass.
        parsed = (data[0] & ~0x20) == 0x08 && ReadCompressed(data, length, at, count);
        // The property's own type comes first, then its index parameters, hence count plus one
        // types.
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

// Returns an empty string if all the listed columns parse, otherwise a message for the first row
// that fails. The generic parameter tally must come first, because ReadSignatureType takes arities
// from it.
std::string AssemblyStructureReader::CheckSignatures()
{
    m_TypeGenericParameters.assign(m_Rows[0x02] + 1ull, 0);
    for (uint32_t row = 1; row <= m_Rows[0x2a]; ++row)
    {
        const uint32_t owner = Cell(0x2a, row, 2);
        // The low bit of the owner tells a type (0) from a method (1): 0x0a is type row 5, while
        // 0x0b is method row 5 and is not counted.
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
                       kAssemblyTableNames[column.table] + " row " + std::to_string(row) + " is malformed";
        }
    }
    return {};
}

// Reads a big-endian number whose leading bits give its size: 0x03 is 3, 0x80 0x80 is 128, 0xc0
// 0x00 0x40 0x00 is 16384. The position moves only on success.
bool AssemblyStructureReader::ReadCompressed(const uint8_t* data, uint32_t length, uint32_t& at,
                                             uint32_t& value)
{
    if (at >= length)
        return false;
    const uint8_t first = data[at];
    const uint32_t size = (first & 0x80) == 0      ? 1
                          : (first & 0xc0) == 0x80 ? 2
                          : (first & 0xe0) == 0xc0 ? 4
                                                   : 0;
    // A first byte of 0xe0 or more has no valid size. The subtraction cannot wrap, since at is
    // below length by now.
    if (size == 0 || length - at < size)
        return false;
    value = size == 1   ? first
            : size == 2 ? (first & 0x3fu) << 8 | data[at + 1]
                        : (first & 0x1fu) << 24 | data[at + 1] << 16 | data[at + 2] << 8 |
                              static_cast<uint32_t>(data[at + 3]);
    at += size;
    return true;
}

// Success may leave at equal to length, so the callers test it before they read the type.
bool AssemblyStructureReader::SkipCustomModifiers(const uint8_t* data, uint32_t length, uint32_t& at)
{
    uint32_t type = 0;
    while (at < length && (data[at] == 0x1f || data[at] == 0x20))
    {
        ++at;
        if (!ReadCompressed(data, length, at, type))
            return false;
    }
    return true;
}

// Reads only up to the first byte of the return type; the parameters are not parsed. On failure
// shape may already hold the parameter count.
bool AssemblyStructureReader::ReadMethodShape(uint32_t blob, MethodCallShape& shape) const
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
    if (!SkipCustomModifiers(data, length, at))
        return false;
    if (at >= length)
        return false;
    // With the explicit flag 0x40 the instance is already listed among the parameters, so hasThis
    // would count it twice.
    shape.hasThis = (convention & 0x20) != 0 && (convention & 0x40) == 0;
    // Modifiers were skipped above, so a modified void still counts as returning nothing.
    shape.returns = data[at] != 0x01;
    return true;
}

bool AssemblyStructureReader::GetMethodShape(uint32_t token, MethodCallShape& shape) const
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
        // The low bit picks the table of the generic method: 0x0b is row 5 of table 0x0a, 0x0a is
        // row 5 of table 0x06.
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

// Tells whether a field, defined here or referenced, holds a structure. Primitive types have their
// own element codes and answer false; an enum shares the value type code and must be told apart by
// its base.
bool AssemblyStructureReader::IsStructureField(uint32_t token) const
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
    if (!SkipCustomModifiers(data, length, at))
        return false;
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
    // A base that is not a type reference, or no base, is not compared by name, so the type counts
    // as a structure.
    if ((extends & 3) != 1 || (extends >> 2) == 0 || (extends >> 2) > m_Rows[0x01])
        return true;
    const char* name = reinterpret_cast<const char*>(m_Strings.data + Cell(0x01, extends >> 2, 1));
    const char* space = reinterpret_cast<const char*>(m_Strings.data + Cell(0x01, extends >> 2, 2));
    return !(strcmp(name, "Enum") == 0 && strcmp(space, "System") == 0);
}

// The table test comes first, so the column is read only for stand-alone signatures; one that
// lists locals is refused by ReadMethodShape.
bool AssemblyStructureReader::GetSignatureShape(uint32_t token, MethodCallShape& shape) const
{
    return (token >> 24) == 0x11 && ReadMethodShape(Cell(0x11, token & 0xffffff, 0), shape);
}
