/*
 * Formats console text for an installable printer and, when none is set or it returns 1, for
 * standard output. The variadic functions differ just in the type they hand to PrintConsoleV; long
 * text is split first and goes through PrintConsole piece by piece. The printer pointer is shared
 * by all threads, so it is swapped and read atomically.
 */
#include "Runtime/Core/Log/Console.h"

#include "Runtime/Core/Log/LogMode.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::atomic<ConsolePrinterCallback> g_ConsolePrinter{nullptr};

FILE* GetConsoleFile()
{
    static FILE* const file = stdout;
    return file;
}
} // namespace

ConsolePrinterCallback SetConsolePrinter(ConsolePrinterCallback printer)
{
    // A print that loaded the old printer before the swap may still be calling it after this
    // returns.
    return g_ConsolePrinter.exchange(printer);
}

void PrintConsoleV(int consoleType, const char* format, va_list args)
{
    // Each consumer gets its own copy: a printer that formats the list leaves it spent.
    if (ConsolePrinterCallback printer = g_ConsolePrinter.load(std::memory_order_acquire))
    {
        va_list forPrinter;
        va_copy(forPrinter, args);
        const int result = printer(consoleType, format, forPrinter);
        va_end(forPrinter);
        if (result != 1)
            return;
    }
    FILE* file = GetConsoleFile();
    va_list forFile;
    va_copy(forFile, args);
    std::vfprintf(file, format, forFile);
    va_end(forFile);
    // Flushed per call, so the text does not sit in the stdio buffer if the process dies.
    std::fflush(file);
}

#define VORNA_DEFINE_PRINT_CONSOLE(name, type)                                                               \
    void name(const char* format, ...)                                                                       \
    {                                                                                                        \
        va_list args;                                                                                        \
        va_start(args, format);                                                                              \
        PrintConsoleV(type, format, args);                                                                   \
        va_end(args);                                                                                        \
    }

VORNA_DEFINE_PRINT_CONSOLE(PrintConsole, kConsoleTypePlain)
VORNA_DEFINE_PRINT_CONSOLE(PrintConsoleType0, 0)
VORNA_DEFINE_PRINT_CONSOLE(PrintConsoleType1, 1)
VORNA_DEFINE_PRINT_CONSOLE(PrintConsoleType2, 2)
VORNA_DEFINE_PRINT_CONSOLE(PrintConsoleType3, 3)

#undef VORNA_DEFINE_PRINT_CONSOLE

void PrintConsoleLongText(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    // Zero and negatives other than -1 become 1: a maximum of 0 would never advance the cursor.
    const size_t maximum = maxLineLength == -1 ? 1023 : (maxLineLength > 0 ? size_t(maxLineLength) : 1);
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };

    const char* cursor = text;
    while (isBreak(*cursor))
        ++cursor;
    std::string piece;
    while (*cursor != '\0')
    {
        size_t length = std::strcspn(cursor, "\r\n");
        const bool cut = length > maximum;
        if (cut)
            length = maximum;
        piece.assign(cursor, length);
        // Passed as an argument, so percent signs in the text are not read as conversions.
        PrintConsole("%s\n", piece.c_str());
        cursor += length;
        if (!cut)
        {
            // Runs of breaks collapse, so blank lines are dropped. After a cut the same line
            // continues: with maximum 4, "abcdefghij" prints as "abcd", "efgh", "ij".
            while (isBreak(*cursor))
                ++cursor;
        }
    }
}
