#include "tests/ManagedServices/Player/ServicePlayerSupport.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
std::vector<std::string> BundleAssemblies()
{
    std::vector<std::string> paths;
    std::istringstream list(VORNA_SERVICE_BUNDLE_ASSEMBLIES);
    for (std::string path; std::getline(list, path, ',');)
        paths.push_back(path);
    return paths;
}
} // namespace

void BuildServiceBundle(const TempFolder& folder, const std::string& scenarioClass, bool withGuiResources)
{
    const std::string guiResources =
        std::string(VORNA_SERVICES_PLAYER_DIR) + "/../../../Samples/Bundle/GUIResources.json";
    const std::string bundle =
        R"({"files": {
  "mainData": {)" +
        std::string(withGuiResources ? R"("externals": ["Library/vorna default resources"], )" : "") +
        R"("objects": [
    {"pathID": 1, "class": "PlayerSettings", "fields": {"iPhoneBundleIdentifier": "com.vorna.servicetest"}},
    {"pathID": 2, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Main.vorna"]}},
    {"pathID": 3, "class": "InputManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "TimeManager", "fields": {}},
    {"pathID": 7, "class": "MonoManager", "fields": {
      "m_Scripts": [{"m_FileID": 0, "m_PathID": 10}],
      "m_AssemblyNames": ["VornaEngine.dll", "", "TvxRestKit.dll", "Assembly-CSharp-firstpass.dll",
                          "VornaTests.ServiceScripts.dll"]}},
    {"pathID": 10, "class": "MonoScript", "fields": {
      "m_Name": ")" +
        scenarioClass + R"(", "m_ClassName": ")" + scenarioClass +
        R"(", "m_AssemblyName": "VornaTests.ServiceScripts.dll"}},
    {"pathID": 11, "class": "GameObject", "fields": {
      "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 12}},
                      {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}],
      "m_Name": "Scenario", "m_IsActive": true}},
    {"pathID": 12, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 11}}},
    {"pathID": 13, "class": "MonoBehaviour", "fields": {
      "m_GameObject": {"m_FileID": 0, "m_PathID": 11}, "m_Enabled": 1,
      "m_Script": {"m_FileID": 0, "m_PathID": 10}}}
  ]},
  "sharedassets0.assets": {"objects": []})" +
        (withGuiResources ? R"(,
  "vorna default resources": {"objectsFrom": [")" +
                                guiResources + R"("], "objects": []})"
                          : std::string()) +
        R"(
}})";
    if (withGuiResources)
    {
        // The skin's objects are script components: the tool reads their fields, and the
        // scenario's, from the assemblies.
        const std::filesystem::path scripts = folder.Join("Tool/Managed");
        std::filesystem::create_directories(scripts);
        for (const std::string& assembly : BundleAssemblies())
            std::filesystem::copy_file(assembly, scripts / std::filesystem::path(assembly).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        folder.WriteFile("bundle.json", bundle);
        const ProcessResult built =
            RunProgram(VORNA_BUNDLE_BINARY, {"--managed", scripts.string(), folder.Join("bundle.json"), "-o",
                                             folder.Join("Data")});
        ASSERT_EQ(built.status, 0) << built.output;
    }
    else
    {
        BuildBundle(folder, bundle);
    }
    const std::filesystem::path managed = folder.Join("Data/Managed");
    std::filesystem::create_directories(managed);
    for (const std::string& assembly : BundleAssemblies())
        std::filesystem::copy_file(assembly, managed / std::filesystem::path(assembly).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values)
{
    for (const auto& [name, value] : values)
    {
        if (const char* previous = std::getenv(name))
            m_Saved.emplace_back(name, previous);
        else
            m_Unset.emplace_back(name);
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (const auto& [name, value] : m_Saved)
        setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : m_Unset)
        unsetenv(name.c_str());
}

ProcessResult RunScenario(const TempFolder& folder, const std::string& killAfter,
                          const std::vector<std::string>& moreArguments)
{
    // Every scenario ends by itself within its game-time limit, which it keeps to the wall clock;
    // the frames only bound a broken one.
    std::vector<std::string> arguments = {"--bundle",   folder.Path(), "--home", folder.Join("Home"),
                                          "--null-gfx", "--frames",    "20000"};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    if (killAfter.empty())
        return RunPlayer(arguments);
    return RunProgram(VORNA_PLAYER_BINARY, arguments, killAfter, SIGKILL);
}

std::vector<std::pair<double, std::string>> ScenarioLines(const std::string& output,
                                                          const std::string& prefix)
{
    std::vector<std::pair<double, std::string>> lines;
    for (const std::string& line : SplitLines(output))
    {
        const size_t at = line.find("scenario: t=");
        if (at == std::string::npos)
            continue;
        const char* time = line.c_str() + at + 12;
        char* end = nullptr;
        const double seconds = std::strtod(time, &end);
        if (end == time || *end != ' ')
            continue;
        const std::string text = end + 1;
        if (text.rfind(prefix, 0) == 0)
            lines.emplace_back(seconds, text.substr(prefix.size()));
    }
    return lines;
}

std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
