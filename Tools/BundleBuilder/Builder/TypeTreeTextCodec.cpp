/*
 * Converts an object's serialized bytes to JSON fields and back, guided by a type tree. Reader and
 * Writer walk the tree in the same order and sort each node into the same shapes: basic value,
 * string, array, raw bytes or nested object. A change to one walk therefore needs its match in the
 * other. Both keep a path such as "m_Items[3].name" to name the failing field, and the first
 * failure ends the walk. Padding is counted from the object's first byte in both directions.
 */
#include "Tools/BundleBuilder/Builder/TypeTreeTextCodec.h"

#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using nlohmann::ordered_json;

namespace
{
// The leaf values that are copied as plain bytes. None marks any other type, which is handled
// through its children.
enum class Basic
{
    None,
    Bool,
    Char,
    SInt8,
    UInt8,
    SInt16,
    UInt16,
    SInt32,
    UInt32,
    SInt64,
    UInt64,
    Float,
    Double,
};

// Matches the type name exactly; "int" and "SInt32" are two names of one kind. A name not in the
// table gives None, which is no error here.
Basic BasicKind(const std::string& type)
{
    static const std::pair<const char*, Basic> kKinds[] = {
        {"bool", Basic::Bool},     {"char", Basic::Char},     {"SInt8", Basic::SInt8},
        {"UInt8", Basic::UInt8},   {"SInt16", Basic::SInt16}, {"UInt16", Basic::UInt16},
        {"int", Basic::SInt32},    {"SInt32", Basic::SInt32}, {"unsigned int", Basic::UInt32},
        {"UInt32", Basic::UInt32}, {"SInt64", Basic::SInt64}, {"UInt64", Basic::UInt64},
        {"float", Basic::Float},   {"double", Basic::Double},
    };
    for (const auto& [name, kind] : kKinds)
        if (type == name)
            return kind;
    return Basic::None;
}

// The size in the serialized bytes. None has no size and gives 0, so ReadArray tests for it before
// asking.
size_t BasicSize(Basic kind)
{
    switch (kind)
    {
    case Basic::Bool:
    case Basic::Char:
    case Basic::SInt8:
    case Basic::UInt8:
        return 1;
    case Basic::SInt16:
    case Basic::UInt16:
        return 2;
    case Basic::SInt32:
    case Basic::UInt32:
    case Basic::Float:
        return 4;
    case Basic::SInt64:
    case Basic::UInt64:
    case Basic::Double:
        return 8;
    case Basic::None:
        break;
    }
    return 0;
}

// Steps an iterator to the child; index must be below the number of children. Callers check that
// an array node has two children and then ask for child 1, the element type.
const TypeTree& ChildAt(const TypeTree& node, size_t index)
{
    auto it = node.m_Children.begin();
    std::advance(it, index);
    return *it;
}

// A field whose single child is the "Array" node: vector, map, set, string.
const TypeTree* ArrayChild(const TypeTree& node)
{
    // The node must not be an array itself, so a bare array node is left to its own branch in the
    // walks.
    if (node.m_IsArray == 0 && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray != 0)
        return &node.m_Children.front();
    return nullptr;
}

// A string also has the shape ArrayChild accepts, so the walks must test for it first; otherwise
// its text would become a list of numbers. The name alone is not enough: the elements must be
// char.
bool IsString(const TypeTree& node)
{
    const TypeTree* array = ArrayChild(node);
    return node.m_Type == "string" && array != nullptr && array->m_Children.size() == 2 &&
           ChildAt(*array, 1).m_Type == "char";
}

// A raw byte block ("TypelessData", such as a texture's pixels) travels as hex digits.
bool IsTypelessData(const TypeTree& node)
{
    return node.m_IsArray != 0 && node.m_Type == "TypelessData";
}

std::string TypelessBytesToHex(const uint8_t* data, size_t size)
{
    static const char kTypelessHexDigits[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (size_t i = 0; i < size; ++i)
    {
        // The high half of the byte comes first: 0x3f becomes "3f".
        text[2 * i] = kTypelessHexDigits[data[i] >> 4];
        text[2 * i + 1] = kTypelessHexDigits[data[i] & 15];
    }
    return text;
}

// Takes capitals too, although TypelessBytesToHex writes small letters, so text edited by hand
// also reads. Gives -1 for any other character.
int TypelessHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A cursor over the bytes of one object. m_Position never passes m_Size: each step checks what is
// left before it moves on, so the subtraction of the two cannot wrap. It borrows the data and the
// error string, which must outlive it.
class Reader
{
  public:
    Reader(const uint8_t* data, size_t size, std::string& error) : m_Data(data), m_Size(size), m_Error(error)
    {
    }

    // Reads the root's children in tree order; the root's own type and alignment flag play no
    // part. After a failure, out may hold the fields read up to then.
    bool ReadFields(const TypeTree& root, ordered_json& out)
    {
        out = ordered_json::object();
        for (const TypeTree& child : root.m_Children)
        {
            ordered_json value;
            if (!ReadNode(child, value, child.m_Name))
                return false;
            out[child.m_Name] = std::move(value);
        }
        // Bytes left over mean that the tree does not describe this data, even if each field could
        // be read.
        if (m_Position != m_Size)
            return Fail("", std::to_string(m_Size - m_Position) + " bytes left over after the last field");
        return true;
    }

  private:
    // Returns false so that callers can report and leave in one statement. An empty path stands
    // for the object as a whole.
    bool Fail(const std::string& where, const std::string& what)
    {
        m_Error = where.empty() ? what : "field '" + where + "': " + what;
        return false;
    }

    bool Take(void* out, size_t count, const std::string& where)
    {
        // Compares with what is left instead of adding count to the position, a sum that could
        // overflow.
        if (m_Size - m_Position < count)
            return Fail(where, "the object's bytes end early");
        // Bytes are copied as they stand, so numbers are taken in the machine's own byte order.
        std::memcpy(out, m_Data + m_Position, count);
        m_Position += count;
        return true;
    }

    bool Align(const TypeTree& node, const std::string& where)
    {
        if ((node.m_MetaFlag & kAlignBytesMetaFlag) == 0)
            return true;
        // Rounds up to the next multiple of 4: 5 becomes 8, while 8 stays 8. The skipped bytes are
        // not looked at.
        const size_t aligned = (m_Position + 3) & ~size_t(3);
        if (aligned > m_Size)
            return Fail(where, "the object's bytes end early");
        m_Position = aligned;
        return true;
    }

    // Reads a four-byte element count and refuses one that the remaining bytes cannot hold.
    // minimumElementSize is the least an element can take: its size for basic types, else 1.
    bool ReadCount(int32_t& count, size_t minimumElementSize, const std::string& where)
    {
        if (!Take(&count, 4, where))
            return false;
        // The sign is tested before the cast, which would turn -1 into a huge number. With 100
        // bytes left, 25 elements of 4 bytes pass and 26 fail. This keeps a corrupt count from
        // causing a huge allocation, and in 64 bits the product cannot overflow.
        if (count < 0 || static_cast<uint64_t>(count) * minimumElementSize > m_Size - m_Position)
            return Fail(where, "impossible element count " + std::to_string(count));
        return true;
    }

    bool ReadBasic(Basic kind, ordered_json& out, const std::string& where)
    {
        // Room for the widest kind, 8 bytes.
        uint8_t bytes[8] = {};
        if (!Take(bytes, BasicSize(kind), where))
            return false;
        // The argument serves only to choose the type; its value is overwritten. Copying avoids
        // reading a number through a pointer of another type.
        auto as = [&](auto value)
        {
            std::memcpy(&value, bytes, sizeof(value));
            return value;
        };
        switch (kind)
        {
        case Basic::Bool:
            // Any nonzero byte reads as true, which the Writer puts back as 1.
            out = bytes[0] != 0;
            break;
        case Basic::Char:
        case Basic::SInt8:
            // A lone char travels as a signed number from -128 to 127, not as a letter; only
            // strings become text.
            out = static_cast<int>(as(int8_t()));
            break;
        case Basic::UInt8:
            out = static_cast<unsigned>(bytes[0]);
            break;
        case Basic::SInt16:
            out = as(int16_t());
            break;
        case Basic::UInt16:
            out = as(uint16_t());
            break;
        case Basic::SInt32:
            out = as(int32_t());
            break;
        case Basic::UInt32:
            out = as(uint32_t());
            break;
        case Basic::SInt64:
            out = as(int64_t());
            break;
        case Basic::UInt64:
            out = as(uint64_t());
            break;
        case Basic::Float:
            out = FloatText(as(float()));
            break;
        case Basic::Double:
            out = FloatText(as(double()));
            break;
        case Basic::None:
            break;
        }
        return true;
    }

    // The shortest text that reads back as the same value; JSON has no NaN or infinities, so
    // those become the strings "nan", "inf" and "-inf".
    template <class T> static ordered_json FloatText(T value)
    {
        if (std::isnan(value))
            return "nan";
        if (std::isinf(value))
            return value > 0 ? "inf" : "-inf";
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        // Going through text keeps float noise out of the JSON: 0.1f widened directly would show
        // as 0.10000000149011612, but its shortest text "0.1" parses to the double 0.1, which
        // narrows to the same float. to_chars writes no terminating zero, hence the std::string.
        return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    }

    bool ReadArray(const TypeTree& array, ordered_json& out, const std::string& where)
    {
        if (array.m_Children.size() != 2)
            return Fail(where, "array without an element type");
        const TypeTree& element = ChildAt(array, 1);
        const Basic kind = BasicKind(element.m_Type);
        int32_t count = 0;
        // Elements that are not basic count as at least one byte each, so the limit is looser for
        // them.
        if (!ReadCount(count, kind != Basic::None ? BasicSize(kind) : 1, where))
            return false;
        out = ordered_json::array();
        for (int32_t i = 0; i < count; ++i)
        {
            ordered_json value;
            if (!ReadNode(element, value, where + "[" + std::to_string(i) + "]"))
                return false;
            out.push_back(std::move(value));
        }
        // Padding follows the last element as the array node's own flag asks. The field around the
        // array may carry a flag too, which ReadNode applies afterwards.
        return Align(array, where);
    }

    // Reads one value of any shape and calls itself for elements and children. The order of the
    // tests matters: strings before other fields with an array child, and raw bytes before bare
    // arrays, as the later test would accept the earlier shape as well. WriteNode uses the same
    // order.
    bool ReadNode(const TypeTree& node, ordered_json& out, const std::string& where)
    {
        const Basic kind = BasicKind(node.m_Type);
        // A node with a basic name but with children is read through the children instead.
        if (kind != Basic::None && node.m_Children.empty())
        {
            if (!ReadBasic(kind, out, where))
                return false;
        }
        else if (IsString(node))
        {
            const TypeTree& array = *ArrayChild(node);
            int32_t length = 0;
            if (!ReadCount(length, 1, where))
                return false;
            // ReadCount has already held the length to the bytes left, so a corrupt one cannot ask
            // for a huge string.
            std::string text(static_cast<size_t>(length), '\0');
            if (!Take(text.data(), text.size(), where) || !Align(array, where))
                return false;
            out = std::move(text);
        }
        else if (const TypeTree* array = ArrayChild(node))
        {
            if (!ReadArray(*array, out, where))
                return false;
        }
        else if (IsTypelessData(node))
        {
            int32_t count = 0;
            if (!ReadCount(count, 1, where))
                return false;
            // Reads straight from the data without Take; this relies on ReadCount having made sure
            // that count bytes remain.
            out = TypelessBytesToHex(m_Data + m_Position, static_cast<size_t>(count));
            m_Position += static_cast<size_t>(count);
        }
        else if (node.m_IsArray != 0)
        {
            if (!ReadArray(node, out, where))
                return false;
            return true; // the array's own flag was applied
        }
        else
        {
            out = ordered_json::object();
            for (const TypeTree& child : node.m_Children)
            {
                ordered_json value;
                if (!ReadNode(child, value, where + "." + child.m_Name))
                    return false;
                out[child.m_Name] = std::move(value);
            }
        }
        // Applies the node's own flag after its value. Where an inner array was aligned already, a
        // second rounding changes nothing.
        return Align(node, where);
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    std::string& m_Error;
};

// The counterpart of Reader: appends an object's bytes to m_Out in tree order. Padding is worked
// out from the vector's size, so the vector must be empty at the start. It borrows the vector and
// the error string.
class Writer
{
  public:
    Writer(std::vector<uint8_t>& out, int32_t externalCount, std::string& error)
        : m_Out(out), m_ExternalCount(externalCount), m_Error(error)
    {
    }

    // The tree decides the order of the bytes, so the keys of the JSON may come in any order. Each
    // child of the root must be given; no default is filled in.
    bool WriteFields(const TypeTree& root, const ordered_json& fields)
    {
        if (!fields.is_object())
            return Fail("", "the fields must be an object");
        for (const TypeTree& child : root.m_Children)
        {
            auto it = fields.find(child.m_Name);
            if (it == fields.end())
                return Fail(child.m_Name, "missing");
            if (!WriteNode(child, *it, child.m_Name))
                return false;
        }
        // With every child found above, this makes the keys match the tree exactly, so a misspelt
        // key is reported and not dropped.
        return CheckNoExtraKeys(root, fields, "");
    }

  private:
    bool Fail(const std::string& where, const std::string& what)
    {
        m_Error = where.empty() ? what : "field '" + where + "': " + what;
        return false;
    }

    bool CheckNoExtraKeys(const TypeTree& node, const ordered_json& value, const std::string& where)
    {
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            bool known = false;
            for (const TypeTree& child : node.m_Children)
                known = known || child.m_Name == it.key();
            if (!known)
                return Fail(where.empty() ? it.key() : where + "." + it.key(),
                            "not a field of " + node.m_Type);
        }
        return true;
    }

    void Put(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Out.insert(m_Out.end(), bytes, bytes + size);
    }

    void Align(const TypeTree& node)
    {
        // Pads with zeros to a multiple of 4, matching the rounding in Reader::Align: 10 bytes
        // grow to 12.
        if ((node.m_MetaFlag & kAlignBytesMetaFlag) != 0)
            while (m_Out.size() % 4 != 0)
                m_Out.push_back(0);
    }

    // Writes an integer as T after checking that it fits; nothing is cut off or wrapped. For
    // UInt8, 255 passes, while 256 and -1 are refused.
    template <class T> bool PutInteger(const ordered_json& value, const std::string& where)
    {
        // A number written with a fraction or exponent, even 3.0, is a floating one in JSON and is
        // refused.
        if (!value.is_number_integer())
            return Fail(where, "expected an integer");
        if constexpr (std::is_signed_v<T>)
        {
            // JSON keeps large positive numbers as unsigned. Read as int64_t, 18446744073709551615
            // would turn into -1 and pass the range check below, so it is caught here.
            if (value.is_number_unsigned() &&
                value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return Fail(where, "out of range");
            const int64_t v = value.get<int64_t>();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Fail(where, "out of range");
            const T narrow = static_cast<T>(v);
            Put(&narrow, sizeof(T));
        }
        else
        {
            // The reverse case: -1 read as uint64_t would become 18446744073709551615, which a
            // UInt64 field would accept.
            if (!value.is_number_unsigned() && value.get<int64_t>() < 0)
                return Fail(where, "out of range");
            const uint64_t v = value.get<uint64_t>();
            if (v > std::numeric_limits<T>::max())
                return Fail(where, "out of range");
            const T narrow = static_cast<T>(v);
            Put(&narrow, sizeof(T));
        }
        return true;
    }

    bool WriteBasic(Basic kind, const ordered_json& value, const std::string& where)
    {
        switch (kind)
        {
        case Basic::Bool:
        {
            // The numbers 0 and 1 are not taken for a bool.
            if (!value.is_boolean())
                return Fail(where, "expected true or false");
            const uint8_t byte = value.get<bool>() ? 1 : 0;
            Put(&byte, 1);
            return true;
        }
        case Basic::Char:
        case Basic::SInt8:
            return PutInteger<int8_t>(value, where);
        case Basic::UInt8:
            return PutInteger<uint8_t>(value, where);
        case Basic::SInt16:
            return PutInteger<int16_t>(value, where);
        case Basic::UInt16:
            return PutInteger<uint16_t>(value, where);
        case Basic::SInt32:
            return PutInteger<int32_t>(value, where);
        case Basic::UInt32:
            return PutInteger<uint32_t>(value, where);
        case Basic::SInt64:
            return PutInteger<int64_t>(value, where);
        case Basic::UInt64:
            return PutInteger<uint64_t>(value, where);
        case Basic::Float:
        case Basic::Double:
        {
            // Besides numbers, takes the three strings that FloatText writes for values JSON
            // cannot hold.
            double d;
            if (value.is_number())
                d = value.get<double>();
            else if (value == "nan")
                d = std::numeric_limits<double>::quiet_NaN();
            else if (value == "inf")
                d = std::numeric_limits<double>::infinity();
            else if (value == "-inf")
                d = -std::numeric_limits<double>::infinity();
            else
                return Fail(where, "expected a number");
            if (kind == Basic::Float)
            {
                // A finite number past a float's range would be written as an infinity.
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                    return Fail(where, value.dump() + " does not fit a float (\"inf\" writes an infinity)");
                const float f = static_cast<float>(d);
                Put(&f, 4);
            }
            else
                Put(&d, 8);
            return true;
        }
        case Basic::None:
            break;
        }
        // Reached for None alone, as the other cases return from the switch.
        return Fail(where, "unknown type");
    }

    bool WriteArray(const TypeTree& array, const ordered_json& value, const std::string& where)
    {
        if (array.m_Children.size() != 2)
            return Fail(where, "array without an element type");
        if (!value.is_array())
            return Fail(where, "expected an array");
        const int32_t count = static_cast<int32_t>(value.size());
        // The count goes ahead of the elements in four bytes, where ReadCount looks for it.
        Put(&count, 4);
        const TypeTree& element = ChildAt(array, 1);
        for (size_t i = 0; i < value.size(); ++i)
            if (!WriteNode(element, value[i], where + "[" + std::to_string(i) + "]"))
                return false;
        Align(array);
        return true;
    }

    // Writes one value, testing the node's shape in the same order as ReadNode so that the bytes
    // read back. Values of the wrong JSON kind are refused, not converted.
    bool WriteNode(const TypeTree& node, const ordered_json& value, const std::string& where)
    {
        const Basic kind = BasicKind(node.m_Type);
        if (kind != Basic::None && node.m_Children.empty())
        {
            if (!WriteBasic(kind, value, where))
                return false;
        }
        else if (IsString(node))
        {
            if (!value.is_string())
                return Fail(where, "expected a string");
            const std::string& text = value.get_ref<const std::string&>();
            // The length counts bytes, not characters, and no terminating zero is written.
            // "Ground" takes 4 + 6 = 10 bytes, or 12 when the array asks for alignment.
            const int32_t length = static_cast<int32_t>(text.size());
            Put(&length, 4);
            Put(text.data(), text.size());
            Align(*ArrayChild(node));
        }
        else if (const TypeTree* array = ArrayChild(node))
        {
            if (!WriteArray(*array, value, where))
                return false;
        }
        else if (IsTypelessData(node) && value.is_string())
        {
            // Each pair of digits makes one byte: "3fa0" gives the count 2 and the bytes 0x3f and
            // 0xa0.
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() % 2 != 0)
                return Fail(where, "expected an even number of hex digits");
            const int32_t count = static_cast<int32_t>(text.size() / 2);
            Put(&count, 4);
            for (size_t i = 0; i < text.size(); i += 2)
            {
                const int high = TypelessHexDigit(text[i]), low = TypelessHexDigit(text[i + 1]);
                if (high < 0 || low < 0)
                    return Fail(where, "expected hex digits");
                const uint8_t byte = static_cast<uint8_t>(high << 4 | low);
                Put(&byte, 1);
            }
        }
        else if (node.m_IsArray != 0)
        {
            // Raw bytes given as a list of numbers instead of hex text also come here. WriteArray
            // has applied this node's flag, so the Align at the end is not needed.
            return WriteArray(node, value, where);
        }
        else
        {
            if (!value.is_object())
                return Fail(where, "expected an object of " + node.m_Type);
            // As at the root, children are written in tree order and each must be given.
            for (const TypeTree& child : node.m_Children)
            {
                auto it = value.find(child.m_Name);
                if (it == value.end())
                    return Fail(where + "." + child.m_Name, "missing");
                if (!WriteNode(child, *it, where + "." + child.m_Name))
                    return false;
            }
            if (!CheckNoExtraKeys(node, value, where))
                return false;
            // Matches any type whose name begins with "PPtr<", whatever it points to. Its children
            // were written above, so a declared m_FileID is known to be there and to have passed
            // its own check.
            if (node.m_Type.rfind("PPtr<", 0) == 0)
            {
                const ordered_json& fileID = value["m_FileID"];
                // With two externals, 0, 1 and 2 pass while 3 and negative numbers are refused.
                // Otherwise the reference would point past the file's list of externals.
                if (fileID.get<int64_t>() < 0 || fileID.get<int64_t>() > m_ExternalCount)
                    return Fail(where, "m_FileID " + fileID.dump() + " names no external (the file has " +
                                           std::to_string(m_ExternalCount) + ")");
            }
        }
        Align(node);
        return true;
    }

    std::vector<uint8_t>& m_Out;
    int32_t m_ExternalCount;
    std::string& m_Error;
};
} // namespace

bool BytesToFields(const TypeTree& root, const uint8_t* data, size_t size, ordered_json& fields,
                   std::string& error)
{
    // The reader lives for this call only and writes its message straight into the caller's error.
    // On false, fields may be partly filled.
    Reader reader(data, size, error);
    return reader.ReadFields(root, fields);
}

bool FieldsToBytes(const TypeTree& root, const ordered_json& fields, int32_t externalCount,
                   std::vector<uint8_t>& bytes, std::string& error)
{
    // Earlier content would end up in front of the object and shift its padding, which is counted
    // from the start of the vector. On false, bytes may hold the part written before the failure.
    bytes.clear();
    Writer writer(bytes, externalCount, error);
    return writer.WriteFields(root, fields);
}
