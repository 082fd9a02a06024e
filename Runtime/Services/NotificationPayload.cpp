#include "Runtime/Services/NotificationPayload.h"

#include <utility>

const NotificationPayload* NotificationPayload::Find(const std::string& key) const
{
    if (kind != kDictionary)
        return nullptr;
    for (const auto& entry : entries)
        if (entry.key == key)
            return &entry.value;
    return nullptr;
}

void NotificationPayload::Set(const std::string& key, NotificationPayload value)
{
    kind = kDictionary;
    for (auto& entry : entries)
        if (entry.key == key)
        {
            entry.value = std::move(value);
            return;
        }
    entries.push_back(Entry{key, std::move(value)});
}
