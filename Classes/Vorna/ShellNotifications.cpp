/*
 * Turns JSON text into a NotificationPayload tree and hex text into device token bytes. A file is
 * checked for kind and size, read whole and handed to the text parser, which wants an object at
 * the top and then converts the values recursively. Failure is reported by returning false, and
 * the output may by then hold a partly built result, so it counts only after true.
 */
#include "Classes/Vorna/ShellNotifications.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace
{
// A push payload is at most a few kilobytes on the platform.
constexpr off_t kMaxNotificationFileSize = 256 * 1024;
// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxNotificationDepth = 32;

// The top object has depth 0, so a value at depth 32 is still converted and one at 33 fails the
// whole tree. A JSON null matches no branch and succeeds, leaving the default payload set by the
// reset.
bool ConvertNotificationJson(const nlohmann::json& json, NotificationPayload& out, int depth)
{
    if (depth > kMaxNotificationDepth)
        return false;
    out = NotificationPayload();
    if (json.is_boolean())
    {
        out.kind = NotificationPayload::kBool;
        out.boolean = json.get<bool>();
    }
    else if (json.is_number())
    {
        out.kind = NotificationPayload::kNumber;
        out.number = json.get<double>();
    }
    else if (json.is_string())
    {
        out.kind = NotificationPayload::kString;
        out.text = json.get<std::string>();
    }
    else if (json.is_array())
    {
        out.kind = NotificationPayload::kArray;
        for (const nlohmann::json& item : json)
        {
            NotificationPayload converted;
            if (!ConvertNotificationJson(item, converted, depth + 1))
                return false;
            out.items.push_back(std::move(converted));
        }
    }
    else if (json.is_object())
    {
        out.kind = NotificationPayload::kDictionary;
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            NotificationPayload converted;
            if (!ConvertNotificationJson(it.value(), converted, depth + 1))
                return false;
            out.entries.push_back(NotificationPayload::Entry{it.key(), std::move(converted)});
        }
    }
    return true;
}
} // namespace

bool ParseNotificationPayload(const std::string& text, NotificationPayload& out, std::string& error)
{
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of a throw.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    if (!ConvertNotificationJson(json, out, 0))
    {
        error = "nested deeper than " + std::to_string(kMaxNotificationDepth) + " levels";
        return false;
    }
    return true;
}

bool ReadNotificationPayloadFile(const std::string& path, NotificationPayload& out, std::string& error)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    // The size is tested before the file is opened, so an oversized one is not loaded; exactly
    // 262144 bytes still passes.
    if (info.st_size > kMaxNotificationFileSize)
    {
        error = "'" + path + "' is larger than " + std::to_string(kMaxNotificationFileSize) + " bytes";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!ParseNotificationPayload(text.str(), out, error))
    {
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

bool ParseDeviceTokenHex(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    // Holds the first digit of a pair, or -1 between pairs. For "a1 F" the digits 10 and 1 give
    // the byte 161, then 15 stays waiting and the call fails.
    int high = -1;
    for (char c : text)
    {
        if (c == ' ')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0)
            high = digit;
        else
        {
            out.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // Text without digits fails as well as an odd number of them.
    return high < 0 && !out.empty();
}
