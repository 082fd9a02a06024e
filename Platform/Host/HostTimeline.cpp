/*
 * Reads a script of host events, one per line as a frame number, an event name and its arguments,
 * and hands the events out by frame. Load reads the file and passes its text to Parse, which finds
 * the name in kEventNames and lets that row's argument code decide how the rest of the line is
 * read. Parse sorts the events by frame, and TakeEventsAt relies on that order: it only moves
 * m_Next forward, so an event is delivered once.
 */
#include "Platform/Host/HostTimeline.h"

#include "Runtime/Core/Files/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
struct EventNameRow
{
    const char* name;
    HostEventKind kind;
    int arguments; // 0 none, 1 key name, 3 touch, kTextArgument, or -n: n numbers
};

// These codes lie above any plain argument count in the table. Parse tests for them before it
// compares counts, so a new code needs its own branch there.
constexpr int kTextArgument = 100;
constexpr int kPluginMessageArguments = 101; // two words, then an optional text
constexpr int kAxisArguments = 102;          // a name of one or more words, then a number
constexpr int kKeyNameArgument = 103;        // a key name of one or more words ("left ctrl")

const EventNameRow kEventNames[] = {
    {"resign", HostEventKind::ResignActive, 0},
    {"active", HostEventKind::BecomeActive, 0},
    {"background", HostEventKind::EnterBackground, 0},
    {"foreground", HostEventKind::EnterForeground, 0},
    {"terminate", HostEventKind::Terminate, 0},
    {"memory-warning", HostEventKind::MemoryWarning, 0},
    {"quit", HostEventKind::Quit, 0},
    {"touch-began", HostEventKind::TouchBegan, 3},
    {"touch-moved", HostEventKind::TouchMoved, 3},
    {"touch-ended", HostEventKind::TouchEnded, 3},
    {"touch-cancelled", HostEventKind::TouchCancelled, 3},
    {"key-down", HostEventKind::KeyDown, kKeyNameArgument},
    {"key-up", HostEventKind::KeyUp, kKeyNameArgument},
    {"keyboard-type", HostEventKind::KeyboardType, kTextArgument},
    {"keyboard-done", HostEventKind::KeyboardDone, 0},
    {"keyboard-cancel", HostEventKind::KeyboardCancel, 0},
    {"keyboard-gone", HostEventKind::KeyboardGone, 0},
    {"accelerate", HostEventKind::Accelerate, -3},
    {"gyro", HostEventKind::Gyro, -3},
    {"motion", HostEventKind::Motion, -13},
    {"location", HostEventKind::Location, -5},
    {"heading", HostEventKind::Heading, -5},
    {"location-failed", HostEventKind::LocationFailed, 0},
    {"controller-connect", HostEventKind::ControllerConnect, -1},
    {"controller-axis", HostEventKind::ControllerAxis, -3},
    {"controller-button", HostEventKind::ControllerButton, -3},
    {"controller-pause", HostEventKind::ControllerPause, -1},
    {"local-notification", HostEventKind::LocalNotification, 1},
    {"remote-notification", HostEventKind::RemoteNotification, 1},
    {"device-token", HostEventKind::DeviceToken, 1},
    {"registration-error", HostEventKind::RegistrationError, kTextArgument},
    {"plugin-message", HostEventKind::PluginMessage, kPluginMessageArguments},
    {"axis", HostEventKind::Axis, kAxisArguments},
    {"type", HostEventKind::Type, kTextArgument},
    {"open-url", HostEventKind::OpenURL, 1},
};

// The text after the first words of the line, without its leading blanks.
std::string RestOfTimelineLine(const std::string& line, int words = 2)
{
    // For "12 type hi  there" and two words, the first pass stops at 2, the second at 7, and the
    // text starts at 8: "hi  there", its inner blanks kept. Trailing blanks go, as does the "\r"
    // of a CRLF line. A line that ends with those words gives an empty string.
    size_t at = 0;
    for (int word = 0; word < words; ++word)
    {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return std::string();
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos)
        return std::string();
    std::string text = line.substr(at);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Typed text: "\b" is a backspace and "\\" a backslash; any other backslash stays as it is.
std::string UnescapeTypedText(const std::string& text)
{
    // Both characters of an escape are consumed together, so two backslashes and a b give a
    // backslash and a b, not a backspace. A lone backslash at the end has no partner and stays.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'b' || text[i + 1] == '\\'))
        {
            out += text[i + 1] == 'b' ? '\b' : '\\';
            ++i;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// The whole word must be a number: "12x" stops early, and "-1" or a value beyond 64 bits fails.
// After a failure, out may already hold a partial value such as 12.
bool ParseUnsigned(const std::string& word, uint64_t& out)
{
    if (word.empty())
        return false;
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool ParseInt(const std::string& word, int& out)
{
    if (word.empty())
        return false;
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// The finite test rejects "nan", "inf" and overflow: "1e99" is infinite as a float. The end test
// rejects trailing characters, as in "1.5x".
bool ParseFloat(const std::string& word, float& out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}
} // namespace

// The reverse of the lookup in Parse; a kind without a row gives "?".
const char* HostTimeline::EventName(HostEventKind kind)
{
    for (const EventNameRow& row : kEventNames)
        if (row.kind == kind)
            return row.name;
    return "?";
}

// Events gather in a local list that replaces the old timeline only after the last line, so an
// error leaves the earlier events and position as they were. The line number in an error counts
// blank and comment lines too.
bool HostTimeline::Parse(std::string_view text, std::string& error)
{
    std::vector<HostEvent> events;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        // A comment is recognised by its first word only; a # further along the line belongs to
        // the arguments.
        if (parts.empty() || parts[0][0] == '#')
            continue;
        auto fail = [&](const std::string& what)
        {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        HostEvent event;
        if (!ParseUnsigned(parts[0], event.frame))
            return fail("expected a frame number, found '" + parts[0] + "'");
        if (parts.size() < 2)
            return fail("missing event after the frame number");
        const EventNameRow* row = nullptr;
        for (const EventNameRow& candidate : kEventNames)
            if (parts[1] == candidate.name)
                row = &candidate;
        if (!row)
            return fail("unknown event '" + parts[1] + "'");
        event.kind = row->kind;
        if (row->arguments == kTextArgument)
        {
            event.key = RestOfTimelineLine(line);
            if (event.key.empty())
                return fail("'" + parts[1] + "' takes a text");
            if (event.kind == HostEventKind::Type)
                event.key = UnescapeTypedText(event.key);
            events.push_back(event);
            continue;
        }
        if (row->arguments == kKeyNameArgument)
        {
            // The rest of the line, blanks between words kept single as the key names have them.
            for (size_t i = 2; i < parts.size(); ++i)
                event.key += (i > 2 ? " " : "") + parts[i];
            if (event.key.empty())
                return fail("'" + parts[1] + "' takes a key name");
            events.push_back(event);
            continue;
        }
        if (row->arguments == kPluginMessageArguments)
        {
            if (parts.size() < 4)
                return fail("'" + parts[1] + "' takes <object> <method> [<text>]");
            event.key = parts[2];
            event.method = parts[3];
            event.text = RestOfTimelineLine(line, 4);
            events.push_back(event);
            continue;
        }
        if (row->arguments == kAxisArguments)
        {
            float value = 0.0f;
            if (parts.size() < 4 || !ParseFloat(parts.back(), value))
                return fail("'" + parts[1] + "' takes <name> <value>");
            // Axis names may hold blanks ("Mouse ScrollWheel"): all words before the value.
            event.key = parts[2];
            // For "30 axis Mouse ScrollWheel 0.5" there are five parts: the loop adds only part 3,
            // giving "Mouse ScrollWheel", and the last part is the value.
            for (size_t i = 3; i + 1 < parts.size(); ++i)
                event.key += " " + parts[i];
            event.values.push_back(value);
            events.push_back(event);
            continue;
        }
        if (row->arguments < 0)
        {
            // A code of -3 means exactly three numbers: "10 gyro 0 0 1" has five parts, and 5 - 2
            // matches.
            const int count = -row->arguments;
            if ((int)parts.size() - 2 != count)
                return fail("'" + parts[1] + "' takes " + std::to_string(count) + " number(s)");
            for (int i = 0; i < count; ++i)
            {
                float value = 0.0f;
                if (!ParseFloat(parts[2 + i], value))
                    return fail("'" + parts[1] + "' takes numbers, not '" + parts[2 + i] + "'");
                event.values.push_back(value);
            }
            events.push_back(event);
            continue;
        }
        // Rows with 0, 1 or 3 arguments are left. The exact count turns away extra words and
        // guarantees that parts[2] to parts[4] exist where they are read below.
        if ((int)parts.size() - 2 != row->arguments)
            return fail("'" + parts[1] + "' takes " + std::to_string(row->arguments) + " argument(s)");
        if (row->arguments == 1)
            event.key = parts[2];
        if (row->arguments == 3 && (!ParseInt(parts[2], event.touchID) || !ParseFloat(parts[3], event.x) ||
                                    !ParseFloat(parts[4], event.y)))
            return fail("'" + parts[1] + "' takes <id> <x> <y> as numbers");
        events.push_back(event);
    }
    // Lines may list frames in any order. The stable sort keeps events of one frame as written, so
    // a touch-began and a touch-ended both at frame 10 stay in that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const HostEvent& a, const HostEvent& b) { return a.frame < b.frame; });
    m_Events = std::move(events);
    m_Next = 0;
    return true;
}

bool HostTimeline::Load(const std::string& path, std::string& error)
{
    // Read from the working directory: the path comes from the command line.
    std::string text;
    if (!ReadRegularFile(path, kMaxFileBytes, text, error))
    {
        error = "'" + path + "' " + error;
        return false;
    }
    if (!Parse(text, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// With events at frames 0, 3 and 3, asking for 0 gives one, asking for 3 then gives the other two,
// and asking for 3 again gives none. Ask in rising order, as events once handed out do not come
// back until Parse succeeds again.
std::vector<HostEvent> HostTimeline::TakeEventsAt(uint64_t frame)
{
    std::vector<HostEvent> due;
    // Events of frames already passed (the loop never skips a frame) are handed out too.
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame)
        due.push_back(m_Events[m_Next++]);
    return due;
}
