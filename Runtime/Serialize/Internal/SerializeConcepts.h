#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// How the serializers recognise what a field is. Kept in one place so that the four
// serializers (and tools walking the same SerializeFields) classify every field alike.

// Numbers and bool, written as their own bytes.
template <class T>
concept SerializeBasicType = std::is_arithmetic_v<T>;

// Enumerations travel as their underlying integer.
template <class T>
concept SerializeEnumType = std::is_enum_v<T>;

// A string of chars: a signed 32-bit length, the characters, then alignment.
template <class T>
concept SerializeStringType = requires(T& s)
{
    typename T::traits_type;
    requires std::same_as<typename T::value_type, char>;
    s.resize(size_t());
    s.data();
    s.size();
};

// An object reference (PPtr and its kin): opts in with kSerializeAsReference, carries an
// instance ID and names its type tree type, e.g. "PPtr<Transform>".
template <class T>
concept SerializeReferenceType = requires(T& r, const T& c)
{
    requires T::kSerializeAsReference;
    {
        c.GetInstanceID()
        } -> std::convertible_to<int32_t>;
    r.SetInstanceID(int32_t());
    {
        T::GetTypeString()
        } -> std::convertible_to<const char*>;
};

template <class T> struct IsSerializePair : std::false_type
{
};
template <class A, class B> struct IsSerializePair<std::pair<A, B>> : std::true_type
{
};
template <class T>
concept SerializePairType = IsSerializePair<T>::value;

// map-like containers: a count, then each (first, second).
template <class T>
concept SerializeMapType = requires(T& m)
{
    typename T::key_type;
    typename T::mapped_type;
    m.clear();
    m.size();
    m.begin();
    m.end();
};

// set-like containers: a count, then each element.
template <class T>
concept SerializeSetType = !SerializeMapType<T> && requires(T & s)
{
    typename T::key_type;
    requires std::same_as<typename T::key_type, typename T::value_type>;
    s.clear();
    s.size();
    s.begin();
    s.end();
};

// Contiguous growable arrays (std::vector, dynamic_array): a count, then each element.
template <class T>
concept SerializeArrayType =
    !SerializeStringType<T> && !SerializeSetType<T> && !SerializeMapType<T> && requires(T & a)
{
    typename T::value_type;
    a.resize(size_t());
    a.size();
    a.data();
    a.begin();
    a.end();
};

// A structure with its own field list; it also names its type tree type through a static
// GetTypeString() (e.g. "Vector3f"). Either spelling of the member works.
template <class T, class TransferFunction>
concept SerializeStructType =
    !SerializeReferenceType<T> &&
    (
        requires(T & t, TransferFunction& transfer) { t.SerializeFields(transfer); } ||
        requires(T & t, TransferFunction& transfer) { t.Transfer(transfer); });

template <class T, class TransferFunction>
inline void SerializeStructFields(T& data, TransferFunction& transfer)
{
    if constexpr (requires { data.SerializeFields(transfer); })
        data.SerializeFields(transfer);
    else
        data.Transfer(transfer);
}

// The fewest bytes one element can take in a stream; counts read from a stream are checked
// against the bytes left with it, so a corrupt count cannot make a huge allocation.
template <class T> constexpr size_t SerializeMinimumByteSize()
{
    if constexpr (SerializeBasicType<T> || SerializeEnumType<T>)
        return sizeof(T);
    else if constexpr (SerializeReferenceType<T>)
        return 8;
    else if constexpr (SerializeStringType<T> || SerializeArrayType<T> || SerializeMapType<T> ||
                       SerializeSetType<T>)
        return 4;
    else if constexpr (SerializePairType<T>)
        return SerializeMinimumByteSize<typename T::first_type>() +
               SerializeMinimumByteSize<typename T::second_type>();
    else
        return 1;
}

// Whether a field can hold references at all; the remapping pass skips those that cannot.
template <class T> constexpr bool SerializeMayHoldReferences()
{
    if constexpr (SerializeBasicType<T> || SerializeEnumType<T> || SerializeStringType<T>)
        return false;
    else if constexpr (SerializeReferenceType<T>)
        return true;
    else if constexpr (SerializeMapType<T>)
        return SerializeMayHoldReferences<std::remove_const_t<typename T::key_type>>() ||
               SerializeMayHoldReferences<typename T::mapped_type>();
    else if constexpr (SerializeSetType<T> || SerializeArrayType<T>)
        return SerializeMayHoldReferences<typename T::value_type>();
    else if constexpr (SerializePairType<T>)
        return SerializeMayHoldReferences<typename T::first_type>() ||
               SerializeMayHoldReferences<typename T::second_type>();
    else
        return true;
}
