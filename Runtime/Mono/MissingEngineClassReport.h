#pragma once
// What a reload says of the required engine classes and methods its assemblies lack: the engine
// assembly grows class by class, so a clean run gets one line naming them all; a verbose run gets
// the full error of each, as the lookup made it.
#include <string>
#include <vector>

struct MissingEngineClass
{
    std::string name; // "VornaEngine.Class" or "VornaEngine.Class.Method"
    std::string line; // the lookup's own error, "Unable to find type [...]..."
};

void SetReportEachMissingEngineClass(bool each);
bool GetReportEachMissingEngineClass();

// "N engine classes and methods are not built yet: A, B" for a non-empty list.
std::string SummarizeMissingEngineClasses(const std::vector<MissingEngineClass>& missing);

// Logs the list: one error per entry when reporting each, else the summary as one console line.
void ReportMissingEngineClasses(const std::vector<MissingEngineClass>& missing, int instanceID);
