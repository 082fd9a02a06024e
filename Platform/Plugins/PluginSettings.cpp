#include "Platform/Plugins/PluginSettings.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
constexpr std::streamoff kMaxPluginSettingsFileSize = 1024 * 1024;

const nlohmann::json& PluginSettingsFile()
{
    static nlohmann::json settings = nlohmann::json::object();
    static std::once_flag read;
    std::call_once(read,
                   []
                   {
                       const char* path = std::getenv("VORNA_SERVICE_SETTINGS");
                       if (path == nullptr || *path == '\0')
                           return;
                       std::ifstream file(path, std::ios::binary);
                       std::stringstream text;
                       if (file)
                           text << file.rdbuf();
                       nlohmann::json parsed;
                       if (file && text.tellp() <= kMaxPluginSettingsFileSize)
                           parsed = nlohmann::json::parse(text.str(), nullptr, false);
                       if (parsed.is_object())
                           settings = std::move(parsed);
                       else
                           WarningString((std::string("The service settings file ") + path +
                                          " could not be read as a JSON object; the plug-ins do not use it")
                                             .c_str());
                   });
    return settings;
}
} // namespace

std::string GetPluginSetting(const char* name, const std::string& fallback)
{
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
        return value;
    const nlohmann::json& file = PluginSettingsFile();
    auto found = file.find(name);
    if (found == file.end() || found->is_null())
        return fallback;
    std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    return text.empty() ? fallback : text;
}
