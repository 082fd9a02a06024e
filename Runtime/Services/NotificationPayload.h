#pragma once
// A notification's payload as the platform hands it over: a tree of dictionaries, arrays,
// strings, numbers and booleans. Dictionaries keep their keys in arrival order.
#include <string>
#include <vector>

struct NotificationPayload
{
    enum Kind
    {
        kNull,
        kBool,
        kNumber,
        kString,
        kArray,
        kDictionary,
    };
    // A dictionary's key and value; its own struct because a pair of an incomplete type is not
    // allowed by every standard library.
    struct Entry;

    Kind kind = kNull;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<NotificationPayload> items;
    std::vector<Entry> entries;

    bool IsDictionary() const { return kind == kDictionary; }
    // The value under the key of a dictionary; null when there is none (or this is no dictionary).
    const NotificationPayload* Find(const std::string& key) const;
    void Set(const std::string& key, NotificationPayload value);
};

struct NotificationPayload::Entry
{
    std::string key;
    NotificationPayload value;
};
