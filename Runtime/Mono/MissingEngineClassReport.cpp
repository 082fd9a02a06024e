#include "Runtime/Mono/MissingEngineClassReport.h"

#include "Runtime/Mono/ScriptingLog.h"

namespace
{
bool s_ReportEach = false;
} // namespace

void SetReportEachMissingEngineClass(bool each)
{
    s_ReportEach = each;
}

bool GetReportEachMissingEngineClass()
{
    return s_ReportEach;
}

std::string SummarizeMissingEngineClasses(const std::vector<MissingEngineClass>& missing)
{
    std::string text =
        std::to_string(missing.size()) +
        (missing.size() == 1 ? " engine class or method is" : " engine classes and methods are") +
        " not built yet:";
    for (size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? " " : ", ") + missing[i].name;
    return text;
}

void ReportMissingEngineClasses(const std::vector<MissingEngineClass>& missing, int instanceID)
{
    if (missing.empty())
        return;
    if (!s_ReportEach)
    {
        PrintScriptingConsole("%s\n", SummarizeMissingEngineClasses(missing).c_str());
        return;
    }
    for (const MissingEngineClass& entry : missing)
        LogScriptingError(entry.line, instanceID);
}
