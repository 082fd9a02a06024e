#include "Runtime/Services/Web/HardwareStatistics.h"

#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Services/BoolPreferences.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebDigests.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kHardwareStatsDoneKey = "StatsDone";
constexpr size_t kHardwareStatsSaltLength = 28;
constexpr int kHardwareStatsPlatform = 8;

bool IsHardwareStatsSaltValid(const std::string& salt)
{
    if (salt.size() != kHardwareStatsSaltLength)
        return false;
    for (unsigned char c : salt)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

bool IsHardwareStatsHostValid(const std::string& host)
{
    return host.rfind("http://", 0) == 0 || host.rfind("https://", 0) == 0;
}

std::string HardwareStatsNumber(int value)
{
    char text[16];
    snprintf(text, sizeof(text), "%i", value);
    return text;
}
} // namespace

HardwareStatsSettings& GetHardwareStatsSettings()
{
    static HardwareStatsSettings s_HardwareStatsSettings;
    return s_HardwareStatsSettings;
}

std::string StripGraphicsDriverFromVersion(const std::string& version, const std::string& driver)
{
    const size_t position = driver.empty() ? std::string::npos : version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string stripped = version;
    stripped.erase(position - 1, driver.size() + 1);
    return stripped;
}

std::string UrlEncodeText(const std::string& text)
{
    static const char kHardwareStatsEscaped[] = "@&;:<>=?\"'/\\!#%+";
    static const char kHardwareStatsHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text)
    {
        if (c == ' ')
            out += '+';
        else if (c < 0x20 || c > 0x7E || strchr(kHardwareStatsEscaped, c) != nullptr)
        {
            out += '%';
            out += kHardwareStatsHex[c >> 4];
            out += kHardwareStatsHex[c & 15];
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string BuildHardwareStatsBody(const HardwareStatsInput& input, const HardwareStatsSettings& settings)
{
    const std::string os = GetOperatingSystemName();
    const std::string cpu = GetProcessorTypeName();
    const std::string gfxVersion = StripGraphicsDriverFromVersion(input.gfxVersion, input.gfxDriver);
    const std::string& uuid = GetDeviceUniqueIdentifier();

    int flags = 64 | 128 | 2048;
    if (input.supportsDepthTextures)
        flags |= 1 << 24;
    if (input.supportsNativeShadowMaps)
        flags |= 1 << 25;
    // Bit 0: a development build.
    if (input.debugBuild)
        flags |= 1;

    const std::string salted =
        settings.salt + uuid + os + cpu + input.gfxRenderer + input.gfxVendor + gfxVersion;
    const std::string hash = ComputeMD5Hex(salted.data(), salted.size());

    int width = 0;
    int height = 0;
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        width = screen->GetWidth();
        height = screen->GetHeight();
    }
    char screenText[32];
    snprintf(screenText, sizeof(screenText), "%u x %u", static_cast<unsigned>(width),
             static_cast<unsigned>(height));

    // Every text is encoded, so that no value can add or end a field.
    std::string body;
    body += "os=" + UrlEncodeText(os);
    body += "&cpu=" + UrlEncodeText(cpu);
    body += "&gfxname=" + UrlEncodeText(input.gfxRenderer);
    body += "&gfxvendor=" + UrlEncodeText(input.gfxVendor);
    body += "&gfxversion=" + UrlEncodeText(gfxVersion);
    body += "&gfxdriver=" + UrlEncodeText(input.gfxDriver);
    body += "&cpucount=" + HardwareStatsNumber(GetProcessorCount());
    body += "&ram=" + HardwareStatsNumber(GetPhysicalMemoryMB());
    body += "&vram=" + HardwareStatsNumber(static_cast<int>(input.videoMemoryMB));
    body += "&screen=" + UrlEncodeText(screenText);
    body += "&platform=" + HardwareStatsNumber(kHardwareStatsPlatform);
    body += "&flags=" + HardwareStatsNumber(flags);
    body += "&hash=" + hash;
    body += "&appId=" + UrlEncodeText(input.bundleIdentifier);
    body += "&uuid=" + UrlEncodeText(uuid);
    body += "&model=" + UrlEncodeText(GetDeviceModel());
    body += "&vorna=" + UrlEncodeText(kEngineVersionString);
    body += "&build=" + UrlEncodeText(input.buildVersion.empty() ? std::string("0.0.0") : input.buildVersion);
    return body;
}

void SendHardwareStats(const HardwareStatsInput& input, WWW*& holder)
{
    const HardwareStatsSettings& settings = GetHardwareStatsSettings();
    if (settings.host.empty() || settings.salt.empty())
        return;
    if (!IsInteractiveSession() || !input.enableHWStatistics ||
        GetBoolPreference(kHardwareStatsDoneKey, false))
        return;
    if (!IsHardwareStatsHostValid(settings.host) || !IsHardwareStatsSaltValid(settings.salt))
    {
        ReportLogMessage("The hardware-statistics host must be an http or https URL and its salt 28 ASCII "
                         "characters; no report is sent.",
                         0, __FILE__, __LINE__, kLogModeWarning);
        return;
    }
    // Set first: a report whose request fails is not repeated.
    SetBoolPreference(kHardwareStatsDoneKey, true);
    const std::string body = BuildHardwareStatsBody(input, settings);
    std::string url = settings.host;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += "/HWStats.cgi";
    WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    ReleaseHardwareStatsRequest(holder);
    holder = CreateWWW(url.c_str(), body.data(), static_cast<int>(body.size()), headers, false, 0, 0);
}

void ReleaseHardwareStatsRequest(WWW*& holder)
{
    if (holder != nullptr)
    {
        holder->Release();
        holder = nullptr;
    }
}
