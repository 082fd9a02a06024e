/*
 * Maps a basic C++ type to its type tree name at compile time, through one chain of exact type
 * comparisons; a type that matches no branch stops the build.
 */
#pragma once

#include <cstdint>
#include <type_traits>

// Type tree names of the basic field types.
template <class T> constexpr const char* SerializeBasicTypeName()
{
    // In C++ char, int8_t and uint8_t are three distinct types, so each needs its own branch.
    // Further down, long long is tested beside int64_t because where int64_t is long, a long long
    // field would otherwise reach the static_assert.
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "char";
    else if constexpr (std::is_same_v<T, int8_t>)
        return "SInt8";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "UInt8";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "SInt16";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "unsigned int";
    else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, long long>)
        return "SInt64";
    else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, unsigned long long>)
        return "UInt64";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else
        static_assert(sizeof(T) == 0, "no serialized type name for this basic type");
}
