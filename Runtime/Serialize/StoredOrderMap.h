#pragma once

#include <utility>
#include <vector>

// Key and value pairs kept in the order they were stored, duplicates included, that serialize
// as a map: a count, then each pair's first and second, with a "map" node in a type tree.
template <class Key, class Value> class StoredOrderMap : public std::vector<std::pair<Key, Value>>
{
    using Base = std::vector<std::pair<Key, Value>>;

  public:
    using key_type = Key;
    using mapped_type = Value;

    using Base::Base;
    using Base::operator=;

    // Reading appends each pair in stream order.
    void insert(std::pair<Key, Value> element) { this->push_back(std::move(element)); }
};
