/*
 * Answers platform queries from three sources: the shared settings object, environment variables
 * and system calls such as uname, sysconf and getifaddrs. Where several sources apply, the setting
 * is asked first and the system last. Some answers sit in function-local statics and stay fixed
 * after the first call, while others read the settings each time, so a late change to a setting
 * reaches only part of the queries. The engine clock also lives here, and its installed source is
 * held in atomics; the other globals have no lock.
 */
#include "Runtime/Services/SystemInfo.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Services/DeviceIdentity.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Different codes may carry the same number: "he" and "iw" both give 17, "no" and "nb" both give
// 26.
struct LanguageEntry
{
    const char code[3];
    int number;
};

// Searched in this order; the first match wins.
const LanguageEntry kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31},
    {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14},
    {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20},
    {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35},
    {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

std::string PreferredLanguage()
{
    const std::string& setting = GetSystemInfoSettings().preferredLanguage;
    if (!setting.empty())
        return setting;
    // "C", "C.UTF-8" and "POSIX" name no language, so the search moves on to the next variable.
    // With LC_ALL=C and LANG=de_DE.UTF-8 the result is "de_DE.UTF-8", which the table lookup then
    // reads as "de", number 15.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value && std::strcmp(value, "C") != 0 && std::strncmp(value, "C.", 2) != 0 &&
            std::strcmp(value, "POSIX") != 0)
            return value;
    }
    return "en";
}

std::atomic<EngineClockSource> s_ClockSource{nullptr};
std::atomic<void*> s_ClockUserData{nullptr};
bool s_IdleTimerEnabled = true;
LastLocation s_LastLocation{};
LastHeading s_LastHeading{};

bool IsOpenableURL(const std::string& url)
{
    // Control characters are refused anywhere in the text. The unsigned type keeps bytes of 0x80
    // and above from turning negative and failing the test.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F)
            return false;
    auto startsWith = [&](const char* prefix)
    {
        const size_t n = std::strlen(prefix);
        if (url.size() <= n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}
} // namespace

SystemInfoSettings& GetSystemInfoSettings()
{
    // Callers share this one object and can write to it through the reference.
    static SystemInfoSettings s_Settings;
    return s_Settings;
}

int LanguageNumberFromCode(const std::string& language)
{
    // Guards the read of language[1] below. Only the first two characters are compared, and case
    // counts: "pt_PT.UTF-8" gives 28, "PT" gives unknown.
    if (language.size() < 2)
        return kSystemLanguageUnknown;
    for (const LanguageEntry& entry : kLanguages)
        if (language[0] == entry.code[0] && language[1] == entry.code[1])
            return entry.number;
    return kSystemLanguageUnknown;
}

int GetSystemLanguage()
{
    // Evaluated once, so changing preferredLanguage after the first call has no effect here.
    static const int s_Language = LanguageNumberFromCode(PreferredLanguage());
    return s_Language;
}

std::string GetProcessorTypeName()
{
    utsname name;
    if (uname(&name) != 0 || name.machine[0] == '\0')
        return "UNKNOWN";
    return name.machine;
}

int GetPhysicalMemoryMB()
{
    static const int s_MemoryMB = []
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        // sysconf returns -1 when it cannot tell. The resulting 0 is cached like any other answer.
        // Otherwise the shift by 20 turns bytes into MB: 2097152 pages of 4096 bytes give 8192.
        if (pages <= 0 || pageSize <= 0)
            return 0;
        // In 64 bits: the product is above 4 GiB on most machines.
        return static_cast<int>((static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)) >> 20);
    }();
    return s_MemoryMB;
}

std::string GetOperatingSystemName()
{
    const SystemInfoSettings& settings = GetSystemInfoSettings();
    return settings.systemName + " " + settings.systemVersion;
}

const std::string& GetDeviceModel()
{
    return GetSystemInfoSettings().deviceModel;
}

int GetDeviceGeneration()
{
    // Not cached: a non-zero setting overrides the model name, and a change to either shows at the
    // next call.
    const SystemInfoSettings& settings = GetSystemInfoSettings();
    return settings.deviceGeneration != 0 ? settings.deviceGeneration
                                          : DeviceGenerationFromMachine(settings.deviceModel);
}

const std::string& GetDeviceUniqueIdentifier()
{
    SystemInfoSettings& settings = GetSystemInfoSettings();
    // The identifier is written back into the settings, so later calls skip the load. If the load
    // gives an empty text, the next call tries again.
    if (settings.deviceUniqueIdentifier.empty())
        settings.deviceUniqueIdentifier = LoadOrCreateDeviceIdentifier(GetDeviceIdentifierPath());
    return settings.deviceUniqueIdentifier;
}

bool IsIPhoneDevice()
{
    // The first call fixes the answer, whereas GetDeviceModel keeps following the setting.
    static const bool s_IsIPhone = IsIPhoneMachineName(GetDeviceModel());
    return s_IsIPhone;
}

bool IsIPhoneMachineName(const std::string& machineName)
{
    // With start position 0, rfind can match only at index 0, which makes this a prefix test
    // without a scan of the whole name.
    return machineName.rfind("iPhone", 0) == 0;
}

bool IsVibrationSupported()
{
    return IsIPhoneDevice();
}

int GetInternetReachability()
{
    // Read on every call, so it can be switched while running. Any value of 0 or more is returned
    // as it is, before the environment or the interfaces are asked.
    const int setting = GetSystemInfoSettings().internetReachability;
    if (setting >= 0)
        return setting;
    // Lets a run (a test's, a machine's without a network) say what the device sees.
    static const int s_FromEnvironment = []
    {
        const char* value = std::getenv("VORNA_INTERNET_REACHABILITY");
        // Accepts exactly one character from 0 to 2. "2" gives 2, while "10" and an empty text
        // give -1 and fall through to detection. The first character is tested before the second,
        // so an empty text is never read past its end.
        if (value == nullptr || value[0] < '0' || value[0] > '2' || value[1] != '\0')
            return -1;
        return value[0] - '0';
    }();
    if (s_FromEnvironment >= 0)
        return s_FromEnvironment;
    // Scripts ask for every hit they build; the interface list is read at most once a second.
    static double s_DetectedAt = -1.0;
    static int s_Detected = kNotReachable;
    const double now = GetTimeSinceStartup();
    // A negative s_DetectedAt means nothing was detected yet. The second is measured on the engine
    // clock, so an installed clock source also decides when the list is read again.
    if (s_DetectedAt >= 0.0 && now - s_DetectedAt < 1.0)
        return s_Detected;
    s_DetectedAt = now;
    s_Detected = DetectInternetReachability();
    return s_Detected;
}

int DetectInternetReachability()
{
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0)
        return kNotReachable;
    int result = kNotReachable;
    for (ifaddrs* entry = addresses; entry; entry = entry->ifa_next)
    {
        // ifa_addr may be null for an interface without an address. One matching interface is
        // enough, and it is reported as local network whatever its kind.
        if ((entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_addr)
        {
            result = kReachableViaLocalAreaNetwork;
            break;
        }
    }
    // The list belongs to the caller of getifaddrs; the loop leaves by break rather than return so
    // that it is freed on both paths.
    freeifaddrs(addresses);
    return result;
}

void ExcludeFromBackup(const std::string&) {}

int CompareVersionNumbers(const std::string& a, const std::string& b)
{
    // The two indices move separately because digit runs may differ in length. For "6.10" and
    // "6.9" the "6" and the dot match, then the runs "10" and "9" differ in length and the result
    // is 1.
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size())
    {
        const bool digitA = i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]));
        const bool digitB = j < b.size() && std::isdigit(static_cast<unsigned char>(b[j]));
        if (digitA && digitB)
        {
            // Compare digit runs as numbers without converting (no overflow on long runs).
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                ++endB;
            // With leading zeros gone, the longer run is the larger number. Equal lengths can be
            // compared as text. "1.02" equals "1.2", and a run of zeros has length 0.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            const int order = a.compare(i, endA - i, b, j, endB - j);
            if (order != 0)
                return order < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        // A text that ends first is the lower one: "7.1" is below "7.1.0".
        if (i >= a.size())
            return -1;
        if (j >= b.size())
            return 1;
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    return 0;
}

bool IsSystemVersionInRange(const std::string& minimum, const std::string& maximum)
{
    const std::string& version = GetSystemInfoSettings().systemVersion;
    // The range is half open: 7.1 lies within "7.0" to "8.0", but not within "7.0" to "7.1".
    return CompareVersionNumbers(version, minimum) >= 0 && CompareVersionNumbers(version, maximum) < 0;
}

void OpenURL(const std::string& url)
{
    if (!IsOpenableURL(url))
    {
        PrintConsole("OpenURL refused: only http and https URLs are opened\n");
        return;
    }
    const std::string& program = GetSystemInfoSettings().openURLProgram;
    if (program.empty())
    {
        PrintConsole("OpenURL: %s\n", url.c_str());
        return;
    }
    // No shell: the URL is one argument whatever it holds.
    std::string programArg = program, urlArg = url;
    // The argument array needs writable strings and a closing null, hence the local copies, which
    // live until the child has been waited for.
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    // The program is looked up along PATH. After a successful start the caller blocks until the
    // child exits, so the configured program should return quickly.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    {
        PrintConsole("OpenURL: could not run %s\n", program.c_str());
        return;
    }
    // The opener hands the URL on and returns; reap it so no zombie stays behind.
    waitpid(child, nullptr, 0);
}

bool IsIdleTimerEnabled()
{
    return s_IdleTimerEnabled;
}

void SetIdleTimerEnabled(bool enabled)
{
    s_IdleTimerEnabled = enabled;
}

double GetTimeSinceStartup()
{
    if (EngineClockSource source = s_ClockSource.load(std::memory_order_acquire))
        return source(s_ClockUserData.load(std::memory_order_relaxed));
    // The start is taken at the first call that gets this far. Calls answered by an installed
    // source do not set it, so the monotonic count may begin only when the source is removed.
    static const uint64_t s_Start = GetAbsoluteTime();
    return static_cast<double>(AbsoluteTimeToNanoseconds(GetAbsoluteTime() - s_Start)) * 1e-9;
}

void SetEngineClockSource(EngineClockSource source, void* userData)
{
    // The data is stored before the source. The release store pairs with the acquire load in
    // GetTimeSinceStartup, so a thread that sees the new source also sees its data.
    s_ClockUserData.store(userData, std::memory_order_relaxed);
    s_ClockSource.store(source, std::memory_order_release);
}

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude,
                     float horizontalAccuracy, float verticalAccuracy)
{
    // Values follow the field order of the struct: the timestamp comes first here but last in
    // LastHeading.
    s_LastLocation = {timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                    double timestamp)
{
    s_LastHeading = {magneticHeading, trueHeading, rawX, rawY, rawZ, timestamp};
}

const LastLocation& GetLastLocation()
{
    // Refers to the live global: zeros until the first SetLastLocation, and changed in place by
    // later ones.
    return s_LastLocation;
}

const LastHeading& GetLastHeading()
{
    return s_LastHeading;
}
