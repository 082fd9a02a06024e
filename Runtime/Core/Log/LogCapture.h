#pragma once

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Records what is logged while it lives: every message through the sink, and the console
// text it would print. Meant for tests and tools; one capture at a time.
class LogCapture : public LogMessageSink
{
  public:
    struct Entry
    {
        std::string message;
        std::string stackTrace;
        std::string file;
        int32_t errorNumber;
        int32_t line;
        uint32_t mode;
        LogType type;
        int32_t instanceID;
    };
    struct ConsoleLine
    {
        int consoleType;
        std::string text;
    };

    // passThrough: let the console text reach standard output too.
    explicit LogCapture(bool passThrough = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    std::vector<ConsoleLine> ConsoleLines() const;
    // All console text in order, concatenated.
    std::string ConsoleText() const;
    // True when some message contains the text.
    bool Contains(const std::string& text) const;
    void Clear();

    void OnLogMessage(const LogEntry& entry) override;

  private:
    static int CapturePrinter(int consoleType, const char* format, va_list args);

    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    std::vector<ConsoleLine> m_Console;
    bool m_PassThrough;
    LogMessageSink* m_PreviousSink;
    LogCapture* m_PreviousCapture;
    ConsolePrinterCallback m_PreviousPrinter;
};
