/*
 * Builds a test level into a temporary folder, runs the player on it and gathers the outcome from
 * two independent sources. Summary lines in the player's output give the passed and failed counts,
 * while the XML report gives the single cases. Assemblies must be in place before the bundle tool
 * runs, and the player starts only if that tool succeeds.
 */
#include "tests/Support/SceneTestRun.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sstream>

namespace
{
// Relative to the run's folder; its first part must match the --home folder that RunSceneTest
// passes.
constexpr const char* kReportPath = "Home/Documents/TestResults.xml";

// Every assembly of the folders, with its symbols, into the bundle's Managed folder.
void CopyAssemblies(const std::vector<std::string>& folders, const std::filesystem::path& managed)
{
    std::filesystem::create_directories(managed);
    for (const std::string& folder : folders)
    {
        std::error_code error;
        // With the error code, a folder that cannot be opened yields no entries instead of
        // throwing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        {
            const std::string name = entry.path().filename().string();
            // When two folders hold the same name, the later folder's file wins.
            if (name.ends_with(".dll") || name.ends_with(".dll.mdb"))
                std::filesystem::copy_file(entry.path(), managed / name,
                                           std::filesystem::copy_options::overwrite_existing, error);
        }
    }
}

std::string Attribute(xmlNode* node, const char* name)
{
    // xmlGetProp returns an allocated copy that must be freed. A missing attribute reads as "",
    // the same as an empty one.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

bool IsElement(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Looks at direct children only. A null node gives null, so lookups can be chained without checks.
xmlNode* Child(xmlNode* node, const char* name)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (IsElement(child, name))
            return child;
    return nullptr;
}

// The character data of an element, its blank lines between the markup left out.
std::string TextOf(xmlNode* node)
{
    std::string text;
    // Only CDATA sections are taken; several are joined, and ordinary text nodes are skipped.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_CDATA_SECTION_NODE && child->content)
            text += reinterpret_cast<const char*>(child->content);
    return text;
}

// The loop walks siblings and the recursion goes down, so cases come out in document order at
// whatever depth they are nested.
void CollectCases(xmlNode* node, std::vector<SceneTestCase>& cases)
{
    for (; node; node = node->next)
    {
        if (IsElement(node, "test-case"))
        {
            SceneTestCase testCase;
            testCase.name = Attribute(node, "name");
            testCase.result = Attribute(node, "result");
            // The match is exact: "true" or a missing attribute reads as false.
            testCase.executed = Attribute(node, "executed") == "True";
            testCase.success = Attribute(node, "success") == "True";
            testCase.seconds = std::atof(Attribute(node, "time").c_str());
            // Message and stack trace come from "failure" if present, otherwise from "reason";
            // with neither, both stay empty.
            xmlNode* holder = Child(node, "failure");
            if (!holder)
                holder = Child(node, "reason");
            testCase.message = TextOf(Child(holder, "message"));
            testCase.stackTrace = TextOf(Child(holder, "stack-trace"));
            cases.push_back(testCase);
            continue;
        }
        CollectCases(node->children, cases);
    }
}

void ReadReport(const std::string& path, SceneTestRun& result)
{
    std::ifstream in(path, std::ios::binary);
    result.report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened also reads as empty.
    if (result.report.empty())
    {
        result.reportError = "no report at " + path;
        return;
    }
    ProcessResult lint = RunProgram(VORNA_XMLLINT_BINARY, {"--noout", path});
    // A complaint from xmllint is recorded, but parsing still goes on, so cases may be filled even
    // when reportError is set.
    if (lint.status != 0)
        result.reportError = lint.output.empty() ? "xmllint refused the report" : lint.output;
    xmlDoc* document =
        xmlReadMemory(result.report.data(), static_cast<int>(result.report.size()), path.c_str(), nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
    {
        // Keeps the more detailed text from xmllint if there is one.
        if (result.reportError.empty())
            result.reportError = "the report does not parse";
        return;
    }
    CollectCases(xmlDocGetRootElement(document), result.cases);
    // The cases hold copies of their strings, so the tree can go.
    xmlFreeDoc(document);
}

void ReadSummaries(const std::string& output, SceneTestRun& result)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        // The whole line, digits first: "N passed, N failed".
        SceneTestRun::Level level;
        // %n stores the length matched and is not counted in sscanf's return. "12 passed, 1
        // failed" sets end to 19, the line's size, and is taken; with more text after it, the
        // sizes differ. "3 passed, 1 fail" also returns 2, but end stays -1.
        int end = -1;
        // The digit check rejects leading spaces and signs, which %d would accept.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            std::sscanf(line.c_str(), "%d passed, %d failed%n", &level.passed, &level.failed, &end) != 2 ||
            end != static_cast<int>(line.size()))
            continue;
        result.levels.push_back(level);
        result.passed += level.passed;
        result.failed += level.failed;
    }
}
} // namespace

// Returns the first match, as a pointer into cases that is valid only while this run lives and
// cases is unchanged.
const SceneTestCase* SceneTestRun::Find(const std::string& name) const
{
    for (const SceneTestCase& testCase : cases)
        if (testCase.name == name)
            return &testCase;
    return nullptr;
}

SceneTestRun RunSceneTest(const std::string& bundleTextPath, const SceneTestOptions& options)
{
    SceneTestRun result;
    TempFolder folder;
    const std::filesystem::path managed = std::filesystem::path(folder.Path()) / "Data" / "Managed";
    CopyAssemblies(options.managedFolders.empty() ? std::vector<std::string>{VORNA_BUILD_MANAGED_DIR}
                                                  : options.managedFolders,
                   managed);
    result.run = RunProgram(VORNA_BUNDLE_BINARY,
                            {"--managed", managed.string(), bundleTextPath, "-o", folder.Join("Data")});
    // run still holds the bundle tool's result here; past this point the player's replaces it.
    if (result.run.status != 0)
        return result;
    result.built = true;
    // --bundle takes the folder that contains Data, not Data itself.
    std::vector<std::string> arguments = {"--bundle",          folder.Path(), "--home",
                                          folder.Join("Home"), "--frames",    std::to_string(options.frames)};
    if (!options.graphics)
        arguments.push_back("--null-gfx");
    arguments.insert(arguments.end(), options.playerArguments.begin(), options.playerArguments.end());
    result.run = RunPlayer(arguments);
    ReadSummaries(result.run.output, result);
    // Read whatever the player's exit status, so a failed run still gives what it reported.
    ReadReport(folder.Join(kReportPath), result);
    return result;
}
