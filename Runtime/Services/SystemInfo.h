#pragma once
#include "Runtime/Core/Jobs/ProcessorCount.h"

// Small platform queries of the engine and of the managed SystemInfo, Application and device
// APIs. On this platform the device identity, the system name and version and the preferred
// language are settings with device-like defaults (set them before the first query; some
// answers are cached on first use). Main thread, except GetTimeSinceStartup.
//
// The folders (documents, library, caches, bundle) are in Runtime/Core/Files/PlatformFolders.h.

#include <cstdint>
#include <string>

struct SystemInfoSettings
{
    // The hardware machine name the engine reports.
    std::string deviceModel = "iPhone6,1";
    // The device-generation code of that machine; 0: from the model's name.
    int deviceGeneration = 0;
    // Empty: the identifier kept in the library folder (made on first use).
    std::string deviceUniqueIdentifier;
    std::string systemName = "iPhone OS";
    std::string systemVersion = "7.1";
    // The user's preferred language, e.g. "pt-BR". Empty: taken from LC_ALL, LC_MESSAGES or
    // LANG, and "en" when none names a language.
    std::string preferredLanguage;
    // -1: the number in the environment variable VORNA_INTERNET_REACHABILITY (read once), else
    // detected (DetectInternetReachability, at most once a second); else the reachability
    // number to report.
    int internetReachability = -1;
    // The program that opens URLs for OpenURL (run without a shell, the URL its one argument);
    // empty: URLs are only printed to the console.
    std::string openURLProgram;
};

SystemInfoSettings& GetSystemInfoSettings();

enum SystemLanguage : int
{
    kSystemLanguageUnknown = 40,
};
// The preferred language as the engine's language number (40 when unknown); cached.
int GetSystemLanguage();
// The language number of a language text ("pt-BR" -> 28); 40 when the table lacks it.
int LanguageNumberFromCode(const std::string& language);

// The processor architecture name, or "UNKNOWN".
std::string GetProcessorTypeName();
// Physical memory in MB (rounded down); 0 when unknown. Cached.
int GetPhysicalMemoryMB();
// "<system name> <system version>".
std::string GetOperatingSystemName();
const std::string& GetDeviceModel();
int GetDeviceGeneration();
const std::string& GetDeviceUniqueIdentifier();
// Whether the machine name starts with "iPhone"; cached.
bool IsIPhoneDevice();
bool IsIPhoneMachineName(const std::string& machineName);
bool IsVibrationSupported();

enum InternetReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
int GetInternetReachability();
// What the network interfaces say now (an interface other than loopback that is up means the
// local network); GetInternetReachability keeps it for a second.
int DetectInternetReachability();

// Marks a downloaded file as not to be backed up. This platform has no backup service: nothing
// to mark.
void ExcludeFromBackup(const std::string& path);
// True when the system version is not below minimum and below maximum, comparing the numbers
// between the dots as numbers ("6.10" is above "6.9").
bool IsSystemVersionInRange(const std::string& minimum, const std::string& maximum);
// Compares two version texts that way: negative, zero or positive.
int CompareVersionNumbers(const std::string& a, const std::string& b);

// Asks the system to open an http or https URL; anything else is refused with a console line.
// The result is not reported.
void OpenURL(const std::string& url);

bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// The engine clock: seconds since its first call, from the monotonic clock, or from the clock
// source installed below (a host's virtual clock, a test's). Any thread once the first call ran.
double GetTimeSinceStartup();
typedef double (*EngineClockSource)(void* userData);
// Null goes back to the monotonic clock. Install before the first call or between frames.
void SetEngineClockSource(EngineClockSource source, void* userData);

struct LastLocation
{
    double timestamp; // seconds since 1970
    float latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy;
};
struct LastHeading
{
    float magneticHeading, trueHeading, rawX, rawY, rawZ;
    double timestamp; // seconds since 1970
};
void SetLastLocation(double timestamp, float latitude, float longitude, float altitude,
                     float horizontalAccuracy, float verticalAccuracy);
void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                    double timestamp);
const LastLocation& GetLastLocation();
const LastHeading& GetLastHeading();
