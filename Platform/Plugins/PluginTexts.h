#pragma once
// Texts across the plug-in boundary: a returned text is a malloc'ed UTF-8 copy that the managed
// side frees; a null argument is "no text".
#include "Platform/Plugins/PluginEntryPoints.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

inline char* NewPluginText(std::string_view text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

inline std::string PluginString(PluginText text)
{
    return text ? std::string(text) : std::string();
}

// A list of texts as the plug-ins receive it: a JSON array of strings; other elements are
// skipped, and a text that is no such array is an empty list.
std::vector<std::string> PluginTextList(PluginText json);
// The texts as one JSON array text.
std::string PluginTextListJson(const std::vector<std::string>& texts);
