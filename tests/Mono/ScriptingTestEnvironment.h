#pragma once
// The process-wide scripting runtime of the scripting host's tests: started once, with a
// MonoManager that has loaded the engine assembly and the fixture script assembly.
#include "Runtime/Core/Log/LogCapture.h"

#include <functional>
#include <mono/metadata/class.h>
#include <string>
#include <vector>

class MonoManager;

struct ScriptingTestStartup
{
    bool started = false;
    int reloadResult = -1;
    std::string console;
    std::vector<LogCapture::Entry> entries;
};

// What start-up printed and logged.
const ScriptingTestStartup& GetScriptingTestStartup();
MonoManager& GetTestMonoManager();
// The bundle folder of the tests ("Data"; assemblies in "Data/Managed").
std::string GetScriptingTestDataFolder();

// The fixture class of the script assembly (namespace, name); fails the test when missing.
MonoClass* FindFixtureClass(const char* nameSpace, const char* name);
// A class of the engine assembly's "VornaEngine" namespace, or null.
MonoClass* EngineClass(const char* name);

// One log capture for the C# tests' native calls; beginning again starts afresh.
void BeginTestLogCapture();
// What the capture holds so far; nothing without one.
std::vector<LogCapture::Entry> TestLogEntries();
std::string TestConsoleText();
// Ends the capture, answering what it held.
std::vector<LogCapture::Entry> EndTestLogCapture();

// The delayed-call manager the frame stages need, made on first use; a test that empties the
// slot gets a fresh one next time.
void EnsureTestDelayedCallManager();
// One frame's stages in player-loop order: the behaviour passes and the delayed calls between
// them. `stage` hears each stage's name before it runs, and "between" after the last.
void RunTestFrame(const std::function<void(const char*)>& stage = {});
