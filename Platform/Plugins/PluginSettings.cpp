#include "Platform/Plugins/PluginSettings.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>

namespace
{
constexpr size_t kMaxPluginSettingsFileSize = 1024 * 1024;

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
                       // A FIFO or a device named here would hold or flood the player.
                       std::string text, error;
                       nlohmann::json parsed;
                       if (ReadRegularFile(path, kMaxPluginSettingsFileSize, text, error))
                           parsed = nlohmann::json::parse(text, nullptr, false);
                       else
                           error = " " + error;
                       if (parsed.is_object())
                           settings = std::move(parsed);
                       else
                           WarningString((std::string("The service settings file ") + path +
                                          (error.empty() ? " could not be read as a JSON object" : error) +
                                          "; the plug-ins do not use it")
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
