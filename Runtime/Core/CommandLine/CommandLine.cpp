/*
 * Borrows the process's argument vector and answers option queries by a linear scan on each call.
 * Set-up runs two of those queries itself and keeps the results as flags, so the session test
 * needs no scan. Before set-up the count is zero and lookups find nothing.
 */
#include "Runtime/Core/CommandLine/CommandLine.h"

#include "Runtime/Core/Strings/StringCompare.h"

namespace
{
int g_ArgumentCount = 0;
const char* const* g_Arguments = nullptr;
bool g_BatchMode = false;
bool g_Automated = false;

bool MatchesOption(const char* argument, const char* name)
{
    return argument != nullptr && argument[0] == '-' && CompareStringNoCase(argument + 1, name) == 0;
}

// The first match wins: an option given twice yields the values of its first occurrence.
int FindOption(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < g_ArgumentCount; ++i)
    {
        if (MatchesOption(g_Arguments[i], name))
            return i;
    }
    return -1;
}
} // namespace

void SetupCommandLine(int argc, const char* const* argv)
{
    // A null vector gets a count of zero, so no loop dereferences it.
    g_ArgumentCount = argv != nullptr && argc > 0 ? argc : 0;
    g_Arguments = argv;
    // These lookups read the two globals assigned above, so they come last.
    g_BatchMode = HasCommandLineArgument("batchmode");
    g_Automated = HasCommandLineArgument("automated");
}

bool HasCommandLineArgument(const char* name)
{
    return FindOption(name) >= 0;
}

std::vector<std::string> GetCommandLineValues(const char* name)
{
    std::vector<std::string> values;
    const int option = FindOption(name);
    if (option < 0)
        return values;
    for (int i = option + 1; i < g_ArgumentCount; ++i)
    {
        const char* argument = g_Arguments[i];
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetCommandLineValue(const char* name)
{
    std::vector<std::string> values = GetCommandLineValues(name);
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveSession()
{
    return !g_BatchMode && !g_Automated;
}
