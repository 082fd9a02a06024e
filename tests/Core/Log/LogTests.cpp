#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Log/SystemLogForwarder.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
TEST(Log, ModeDecidesLogTypeAndConsoleType)
{
    struct Row
    {
        const char* name;
        uint32_t mode;
        LogType type;
        int consoleType;
    };
    const Row rows[] = {
        {"ordinary error", 0x1, kLogTypeError, 0},
        {"assertion", 0x2, kLogTypeAssert, 1},
        {"log line", 0x4, kLogTypeLog, 3},
        {"warning", 0x200, kLogTypeWarning, 2},
        {"managed exception", 0x20104, kLogTypeException, 3},
        {"scripting notice is an error printed as log", 0x804, kLogTypeError, 3},
        {"0x44 is an error printed as log", 0x44, kLogTypeError, 3},
        {"debug-log error", 0x4100, kLogTypeError, 0},
        {"debug-log warning", 0x4200, kLogTypeWarning, 2},
        {"debug-log line", 0x4400, kLogTypeLog, 3},
        {"out of memory", 0x8011, kLogTypeError, 0},
        {"bits without effect", 0x40000, kLogTypeLog, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        ReportLogMessage("m", 0, "f", 1, row.mode);
        const auto entries = capture.Entries();
        const auto console = capture.ConsoleLines();
        ASSERT_EQ(entries.size(), 1u);
        ASSERT_EQ(console.size(), 1u);
        EXPECT_EQ(entries[0].type, row.type);
        EXPECT_EQ(console[0].consoleType, row.consoleType);
    }
}

TEST(Log, LineFormats)
{
    struct Row
    {
        const char* name;
        const char* message;
        const char* consoleStackTrace; // null: the message comes without a stack trace
        int32_t errorNumber;
        const char* file;
        int32_t line;
        const char* expected;
    };
    const Row rows[] = {
        {"reported, empty file", "abc", "", 0, "", 12, "abc\n \n(Filename:  Line: 12)\n\n"},
        {"reported with error number", "x", "", 5, "f", 7, "x\n \n(Error: 5 Filename: f Line: 7)\n\n"},
        {"with stack trace", "boom", "at A()\nat B()", 0, "s.cs", 3,
         "boom\nat A()\nat B() \n(Filename: s.cs Line: 3)\n\n"},
        {"no stack trace, one line", "abc", nullptr, 0, "f.cpp", 9, "abc (Filename: f.cpp Line: 9)\n"},
        {"no stack trace, with error", "abc", nullptr, 2, "f.cpp", 9,
         "abc (Error: 2 Filename: f.cpp Line: 9)\n"},
        {"no stack trace, two lines", "a\nb", nullptr, 0, "f.cpp", 9, "a\nb \n(Filename: f.cpp Line: 9)\n\n"},
        {"no stack trace, two lines, error", "a\nb", nullptr, 4, "f", 1,
         "a\nb \n(Error: 4 Filename: f Line: 1)\n\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        if (row.consoleStackTrace != nullptr && row.consoleStackTrace[0] == '\0')
            ReportLogMessage(row.message, row.errorNumber, row.file, row.line, kLogModeError);
        else
            EmitLogMessage(row.message, "", row.consoleStackTrace, row.errorNumber, row.file, row.line,
                           kLogModeError, 0, 0);
        EXPECT_EQ(capture.ConsoleText(), row.expected);
    }
}

TEST(Log, SinkSeesMessageTypeFileAndLine)
{
    LogCapture capture;
    ReportLogMessage("careful", 3, "Some/File.cpp", 42, kLogModeWarning, 1234, 7);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "careful");
    EXPECT_EQ(entries[0].file, "Some/File.cpp");
    EXPECT_EQ(entries[0].line, 42);
    EXPECT_EQ(entries[0].errorNumber, 3);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    EXPECT_EQ(entries[0].instanceID, 1234);
    EXPECT_EQ(entries[0].stackTrace, "");
}

TEST(Log, MacrosCarryTheCallersPosition)
{
    LogCapture capture;
    const int line = __LINE__ + 1;
    ErrorString(std::string("from a string"));
    WarningString("w");
    LogString("l");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "from a string");
    EXPECT_EQ(entries[0].line, line);
    EXPECT_NE(entries[0].file.find("LogTests.cpp"), std::string::npos);
    EXPECT_EQ(entries[0].type, kLogTypeError);
    EXPECT_EQ(entries[1].type, kLogTypeWarning);
    EXPECT_EQ(entries[2].type, kLogTypeLog);
}

#if VORNA_ASSERTS_ENABLED
TEST(Log, AssertReportsTheExpression)
{
    LogCapture capture;
    const int broken = 1;
    Assert(broken == 2);
    Assert(broken == 1);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeAssert);
    EXPECT_NE(entries[0].message.find("broken == 2"), std::string::npos);
}
#endif

// A printer that spends the argument list, as a system-log forwarder does.
int g_PrinterResult = 1;
std::string g_PrinterSaw;
int ConsumingPrinter(int, const char* format, va_list args)
{
    char buffer[256];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    g_PrinterSaw = buffer;
    return g_PrinterResult;
}

TEST(Log, PrinterDecidesWhetherTextReachesStandardOutput)
{
    for (int result : {1, 0})
    {
        SCOPED_TRACE(result);
        g_PrinterResult = result;
        g_PrinterSaw.clear();
        ConsolePrinterCallback previous = SetConsolePrinter(&ConsumingPrinter);
        testing::internal::CaptureStdout();
        PrintConsole("%s-%d-%s\n", "alpha", 42, "omega");
        const std::string out = testing::internal::GetCapturedStdout();
        SetConsolePrinter(previous);
        EXPECT_EQ(g_PrinterSaw, "alpha-42-omega\n");
        // The file gets its own copy of the arguments, not the printer's spent list.
        EXPECT_EQ(out, result == 1 ? "alpha-42-omega\n" : "");
    }
}

TEST(Log, SystemLogForwarderLeavesTheArgumentsForStandardOutput)
{
    ConsolePrinterCallback previous = SetConsolePrinter(&ForwardConsoleToSystemLog);
    testing::internal::CaptureStdout();
    ReportLogMessage("forwarded", 9, "sys.cpp", 77, kLogModeWarning);
    const std::string out = testing::internal::GetCapturedStdout();
    SetConsolePrinter(previous);
    EXPECT_EQ(out, "forwarded\n \n(Error: 9 Filename: sys.cpp Line: 77)\n\n");
}

// Standard output on a regular file keeps its lines; on a pipe they also go to the system log.
TEST(Log, TheSystemLogForwarderIsInstalledOnlyWhenStandardOutputIsNoFile)
{
    std::fflush(stdout);
    const int saved = dup(1);
    ASSERT_GE(saved, 0);
    const ConsolePrinterCallback previous = SetConsolePrinter(nullptr);

    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    dup2(fileno(file), 1);
    EXPECT_FALSE(InstallSystemLogForwardingIfNeeded());
    EXPECT_EQ(SetConsolePrinter(nullptr), nullptr);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    dup2(pipeEnds[1], 1);
    EXPECT_TRUE(InstallSystemLogForwardingIfNeeded());
    EXPECT_EQ(SetConsolePrinter(nullptr), &ForwardConsoleToSystemLog);

    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::fclose(file);
    SetConsolePrinter(previous);
}

int g_CallbackCalls = 0;
std::string g_CallbackMessage;
int32_t g_CallbackType = -1;
void LoggingManagedCallback(const char* message, const char*, int32_t type)
{
    ++g_CallbackCalls;
    g_CallbackMessage = message;
    g_CallbackType = type;
    ReportLogMessage("logged from inside the callback", 0, "", 0, kLogModeError);
}

TEST(Log, MessageLoggedFromTheManagedCallbackIsDropped)
{
    g_CallbackCalls = 0;
    LogCapture capture;
    SetManagedLogCallback(&LoggingManagedCallback, false);
    ReportLogMessage("outer", 0, "f", 1, kLogModeLog);
    SetManagedLogCallback(nullptr, false);

    EXPECT_EQ(g_CallbackCalls, 1);
    EXPECT_EQ(g_CallbackMessage, "outer");
    EXPECT_EQ(g_CallbackType, kLogTypeLog);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "outer");
    EXPECT_EQ(capture.ConsoleText().find("inside the callback"), std::string::npos);

    // The guard is cleared again: the next message goes through.
    ReportLogMessage("after", 0, "f", 2, kLogModeLog);
    EXPECT_EQ(capture.Entries().size(), 2u);
}

std::atomic<int> g_WorkerCallbackCalls{0};
void CountingManagedCallback(const char*, const char*, int32_t)
{
    ++g_WorkerCallbackCalls;
}

int LogFromWorker(void*)
{
    ReportLogMessage("from a worker", 0, "w", 1, kLogModeLog);
    return 0;
}

TEST(Log, ManagedCallbackOnOtherThreadsOnlyWhenAskedFor)
{
    for (bool anyThread : {false, true})
    {
        SCOPED_TRACE(anyThread);
        g_WorkerCallbackCalls = 0;
        LogCapture capture;
        SetManagedLogCallback(&CountingManagedCallback, anyThread);
        Thread worker;
        ASSERT_TRUE(worker.Start(&LogFromWorker, nullptr));
        worker.Join();
        SetManagedLogCallback(nullptr, false);
        EXPECT_EQ(g_WorkerCallbackCalls.load(), anyThread ? 1 : 0);
        EXPECT_EQ(capture.ConsoleText(), "from a worker\n \n(Filename: w Line: 1)\n\n");
    }
}

TEST(Log, LongTextIsCutIntoLines)
{
    struct Row
    {
        const char* name;
        std::string text;
        int maximum;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"default maximum",
         std::string(3000, 'a'),
         -1,
         {std::string(1023, 'a'), std::string(1023, 'a'), std::string(954, 'a')}},
        {"breaks collapse, leading breaks skipped",
         "\r\n\nfirst\r\n\r\nsecond\nthird",
         -1,
         {"first", "second", "third"}},
        {"cut then break", "abcdef\nxy", 4, {"abcd", "ef", "xy"}},
        {"empty", "", -1, {}},
        {"a zero maximum still ends", "ab", 0, {"a", "b"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        PrintConsoleLongText(row.text.c_str(), row.maximum);
        std::vector<std::string> printed;
        for (const auto& line : capture.ConsoleLines())
        {
            EXPECT_EQ(line.consoleType, kConsoleTypePlain);
            ASSERT_FALSE(line.text.empty());
            EXPECT_EQ(line.text.back(), '\n');
            printed.push_back(line.text.substr(0, line.text.size() - 1));
        }
        EXPECT_EQ(printed, row.lines);
    }
}
} // namespace
