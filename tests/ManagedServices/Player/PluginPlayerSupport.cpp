#include "tests/ManagedServices/Player/PluginPlayerSupport.h"

#include <random>

std::vector<std::string> PluginJournal(const TempFolder& folder)
{
    return FileLines(folder.Join("Home/Library/PluginJournal.jsonl"));
}

std::vector<std::string> PluginJournalOf(const std::vector<std::string>& journal, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : journal)
        if (line.rfind("{\"call\":\"" + prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

std::string FakePluginSecret(const char* kind)
{
    std::random_device device;
    return std::string("fake-") + kind + "-" + std::to_string(device()) + std::to_string(device());
}

std::vector<std::string> LinesWith(const std::string& output, const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(output))
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
