/*
 * Records messages and console text by taking the place of the log's sink and the console's
 * printer while it lives. OnLogMessage stores the messages and CapturePrinter the formatted text,
 * with one mutex per capture guarding both lists. The constructor saves what was installed before
 * and the destructor puts it back, so captures that overlap must end in reverse order.
 */
#include "Runtime/Core/Log/LogCapture.h"

#include <atomic>
#include <cstdio>

namespace
{
std::atomic<LogCapture*> g_ActiveCapture{nullptr};
}

LogCapture::LogCapture(bool passThrough) : m_PassThrough(passThrough)
{
    // Set before the printer is installed, because CapturePrinter is static and finds its object
    // only through this pointer.
    m_PreviousCapture = g_ActiveCapture.exchange(this);
    m_PreviousSink = SetLogMessageSink(this);
    m_PreviousPrinter = SetConsolePrinter(&LogCapture::CapturePrinter);
}

LogCapture::~LogCapture()
{
    SetConsolePrinter(m_PreviousPrinter);
    SetLogMessageSink(m_PreviousSink);
    g_ActiveCapture.store(m_PreviousCapture);
}

void LogCapture::OnLogMessage(const LogEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.push_back(Entry{entry.message, entry.stackTrace, entry.file, entry.errorNumber, entry.line,
                              entry.mode, entry.type, entry.instanceID});
}

int LogCapture::CapturePrinter(int consoleType, const char* format, va_list args)
{
    LogCapture* capture = g_ActiveCapture.load();
    if (capture == nullptr)
        return 1;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    // length leaves out the terminator: for "ab" it is 2, and the size of 3 lets the null land on
    // the string's own.
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    {
        std::lock_guard<std::mutex> lock(capture->m_Mutex);
        capture->m_Console.push_back(ConsoleLine{consoleType, std::move(text)});
    }
    return capture->m_PassThrough ? 1 : 0;
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

std::vector<LogCapture::ConsoleLine> LogCapture::ConsoleLines() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Console;
}

std::string LogCapture::ConsoleText() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string all;
    for (const ConsoleLine& line : m_Console)
        all += line.text;
    return all;
}

// Searches messages only, not stack traces or console text; an empty text matches as soon as there
// is one entry.
bool LogCapture::Contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Entry& entry : m_Entries)
    {
        if (entry.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
    m_Console.clear();
}
