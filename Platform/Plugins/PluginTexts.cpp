#include "Platform/Plugins/PluginTexts.h"

#include <nlohmann/json.hpp>

std::vector<std::string> PluginTextList(PluginText json)
{
    std::vector<std::string> texts;
    if (json == nullptr)
        return texts;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array())
        return texts;
    for (const nlohmann::json& element : list)
        if (element.is_string())
            texts.push_back(element.get<std::string>());
    return texts;
}

std::string PluginTextListJson(const std::vector<std::string>& texts)
{
    return nlohmann::json(texts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
