/*
 * Runs one NUnit fixture through the console runner inside this process's Mono root domain, and
 * reads the number of tests from the XML the run wrote. Both sides build the path with ResultFile,
 * so the count belongs to a run with the same bundle and fixture and has to be asked for
 * afterwards.
 */
#include "tests/Support/NUnitFixtureRunner.h"

#include "Runtime/Mono/ScriptingRuntime.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>

namespace
{
std::string ResultFile(const NUnitTestsBundle& bundle, const std::string& fixture)
{
    return bundle.dataFolder + "/TestResult-" + fixture + ".xml";
}
} // namespace

int RunNUnitFixture(const NUnitTestsBundle& bundle, const std::string& fixture)
{
    const std::string tests = bundle.dataFolder + "/Managed/" + bundle.testsAssembly;
    const std::string run = "-run:" + bundle.fixtureNamespace + "." + fixture;
    const std::string result = "-xml:" + ResultFile(bundle, fixture);
    MonoDomain* domain = GetScriptingRootDomain();
    // The console runner reads its own configuration file.
    const std::string console = VORNA_NUNIT_CONSOLE;
    // The folder keeps its final slash: "/a/b.exe" gives "/a/" and "/a/b.exe.config".
    mono_domain_set_config(domain, console.substr(0, console.rfind('/') + 1).c_str(),
                           (console + ".config").c_str());
    MonoAssembly* consoleAssembly = mono_domain_assembly_open(domain, VORNA_NUNIT_CONSOLE);
    if (consoleAssembly == nullptr)
        return -1;
    std::vector<std::string> args = {
        VORNA_NUNIT_CONSOLE, "-nologo", "-noshadow", "-domain:None", run, result, tests};
    // argv points into the strings of args, so args must not change until mono_jit_exec returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return mono_jit_exec(domain, consoleAssembly, static_cast<int>(argv.size()), argv.data());
}

int ReportedNUnitTestCount(const NUnitTestsBundle& bundle, const std::string& fixture)
{
    std::ifstream file(ResultFile(bundle, fixture));
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t total = xml.find("total=\"");
    // Adding 7 skips the searched text itself, and atoi stops at the closing quote: total="12"
    // gives 12. A file that does not open reads as empty text and gives 0.
    return total == std::string::npos ? 0 : atoi(xml.c_str() + total + 7);
}

std::vector<std::string> SplitNUnitFixtureList(const std::string& list)
{
    std::vector<std::string> fixtures;
    for (size_t start = 0; start < list.size();)
    {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        fixtures.push_back(list.substr(start, end - start));
        // Stepping past the comma ends the loop after a trailing one: "A,B," gives A and B, while
        // "A,,B" keeps an empty name in the middle.
        start = end + 1;
    }
    return fixtures;
}
