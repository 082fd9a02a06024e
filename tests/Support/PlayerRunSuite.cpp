#include "tests/Support/PlayerRunSuite.h"

#include <memory>

namespace
{
// Suites run one after another, so one run is kept at a time.
std::unique_ptr<TempFolder> g_Folder;
std::unique_ptr<ProcessResult> g_Run;
} // namespace

void PlayerRunSuite::StartRun(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"--home", Folder().Join("Home"), "--frames-out", FramesFolder()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    g_Run = std::make_unique<ProcessResult>(RunPlayer(all));
}

void PlayerRunSuite::TearDownTestSuite()
{
    g_Run.reset();
    g_Folder.reset();
}

const TempFolder& PlayerRunSuite::Folder()
{
    if (!g_Folder)
        g_Folder = std::make_unique<TempFolder>();
    return *g_Folder;
}

const ProcessResult& PlayerRunSuite::Run()
{
    // A suite that started no run reads a failed one, so its tests fail instead of crashing.
    static const ProcessResult none{-1, "the suite started no player run", -1.0, false};
    return g_Run ? *g_Run : none;
}
