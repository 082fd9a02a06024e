#pragma once
// Bundles whose level holds one scenario behaviour of VornaTests.ServiceScripts.dll, runs of the
// built player on them with service settings in the environment, and the scenario's log lines.
#include "tests/Support/ProgramTestSupport.h"

#include <string>
#include <utility>
#include <vector>

// Builds <folder>/Data with the scenario behaviour and the kit's assemblies; with the GUI
// resources (the skin and its font) for a scenario that draws the immediate-mode GUI.
void BuildServiceBundle(const TempFolder& folder, const std::string& scenarioClass,
                        bool withGuiResources = false);

// Sets environment variables for the runs of one test and restores them when it goes. A null
// value unsets the variable.
class ScopedEnvironment
{
  public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::pair<std::string, std::string>> m_Saved;
    std::vector<std::string> m_Unset;
};

// One run of the player on the folder's bundle (bounded in frames), killed with
// SIGKILL once killAfter appears when given; further player arguments (a timeline) after.
ProcessResult RunScenario(const TempFolder& folder, const std::string& killAfter = std::string(),
                          const std::vector<std::string>& moreArguments = {});

// The game times of the scenario lines "scenario: t=<time> <text>" whose text starts with the
// prefix, with the rest of their text.
std::vector<std::pair<double, std::string>> ScenarioLines(const std::string& output,
                                                          const std::string& prefix);

// The lines of a text file.
std::vector<std::string> FileLines(const std::string& path);

// How often a text appears in another.
size_t CountOf(const std::string& text, const std::string& part);
