#include "Runtime/Services/NotificationPayload.h"

const NotificationPayload* NotificationPayload::Find(const std::string& key) const
{
    if (kind != kDictionary)
        return nullptr;
    for (const auto& entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void NotificationPayload::Set(const std::string& key, NotificationPayload value)
{
    kind = kDictionary;
    for (auto& entry : entries)
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    entries.emplace_back(key, std::move(value));
}
