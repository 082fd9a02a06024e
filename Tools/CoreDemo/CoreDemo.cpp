// vorna-demo: a short tour of the core runtime.
//   vorna-demo                 everything below, in order
//   vorna-demo log             the console line formats
//   vorna-demo version TEXT    the packed form of a version text
//   vorna-demo guid            a new GUID
//   vorna-demo ping            a semaphore ping-pong between two threads
//   vorna-demo memory          the memory manager's overview
// Any arguments are echoed as the command line the demo was given.
#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Strings/GUID.h"
#include "Runtime/Core/Strings/VersionNumber.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

#include <cstring>
#include <string>

namespace
{
void ShowLogFormats()
{
    PrintConsole("-- log line formats\n");
    // The two calls pair 0 with an empty name and 5 with "f", to show the line with and without
    // these parts.
    ReportLogMessage("abc", 0, "", 12, kLogModeError);
    ReportLogMessage("x", 5, "f", 7, kLogModeError);
    EmitLogMessage("a message without a stack trace", "", nullptr, 0, "CoreDemo.cpp", 30, kLogModeLog, 0, 0);
    EmitLogMessage("the same with an error number", "", nullptr, 2, "CoreDemo.cpp", 31, kLogModeWarning, 0,
                   0);
    EmitLogMessage("a managed exception", "", "Game.Update () (at Game.cs:10)", 0, "Game.cs", 10, 0x20104, 0,
                   0);
}

void ShowVersion(const char* text)
{
    // %08X pads with zeros to eight digits, so a packed value of 0x1F would print as 0x0000001F.
    PrintConsole("-- version %s packs to 0x%08X\n", text, ParseVersionString(text));
}

void ShowGUID()
{
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // during the call.
    PrintConsole("-- a new GUID: %s\n", GUIDToString(GenerateGUID()).c_str());
}

// Shared by both threads and owned by ShowPing's stack frame. The rounds are set before the thread
// starts and only read afterwards, so they need no lock.
struct PingPong
{
    Semaphore ping;
    Semaphore pong;
    int rounds;
};

// Runs on the second thread. Waiting for ping before printing and signalling pong after it keeps
// each pong line behind its ping line.
int Ponger(void* data)
{
    PingPong& game = *static_cast<PingPong*>(data);
    for (int i = 0; i < game.rounds; ++i)
    {
        game.ping.WaitForSignal();
        PrintConsole("   pong %d\n", i + 1);
        game.pong.Signal();
    }
    return 0;
}

void ShowPing()
{
    PrintConsole("-- semaphore ping-pong\n");
    PingPong game;
    game.rounds = 3;
    Thread thread;
    thread.SetName("DemoPonger");
    // Without the second thread nobody would signal pong, and the first wait below would never
    // end.
    if (!thread.Start(&Ponger, &game))
        return;
    for (int i = 0; i < game.rounds; ++i)
    {
        PrintConsole("   ping %d\n", i + 1);
        game.ping.Signal();
        // Holds this thread until the answer is printed, so three rounds give ping 1, pong 1, ping
        // 2, pong 2, ping 3, pong 3.
        game.pong.WaitForSignal();
    }
    // Ponger may still be inside its last Signal when the final wait returns; joining keeps game
    // alive until it is done with it.
    thread.Join();
}

void ShowMemoryOverview()
{
    PrintConsole("-- memory overview\n");
    ScratchString text;
    AppendMemoryOverview(text);
    // Passed as an argument, not as the format, so a percent sign in the overview prints as it is.
    PrintConsole("%s", text.c_str());
}

void ShowCommandLine(int argc, char** argv)
{
    PrintConsole("-- command line (%s session):", IsInteractiveSession() ? "interactive" : "non-interactive");
    for (int i = 0; i < argc; ++i)
        PrintConsole(" %s", argv[i]);
    PrintConsole("\n");
}
} // namespace

int main(int argc, char** argv)
{
    RecordMainThreadID();
    // Paired with the detach at the end. The branches below call their function and fall through
    // to it, so a new one must not return early.
    AttachCurrentThreadToMemoryManager();
    SetupCommandLine(argc, argv);
    const char* command = argc > 1 ? argv[1] : "";

    if (std::strcmp(command, "log") == 0)
        ShowLogFormats();
    else if (std::strcmp(command, "version") == 0)
        ShowVersion(argc > 2 ? argv[2] : "");
    else if (std::strcmp(command, "guid") == 0)
        ShowGUID();
    else if (std::strcmp(command, "ping") == 0)
        ShowPing();
    else if (std::strcmp(command, "memory") == 0)
        ShowMemoryOverview();
    else
    {
        // Taken with no argument and also for an unknown word: "vorna-demo logs" matches no branch
        // and runs the whole tour.
        PrintConsole("vorna-demo: core runtime\n");
        ShowLogFormats();
        ShowVersion("4.5.2b12");
        ShowGUID();
        ShowCommandLine(argc, argv);
        ShowPing();
        ShowMemoryOverview();
    }
    DetachCurrentThreadFromMemoryManager();
    return 0;
}
