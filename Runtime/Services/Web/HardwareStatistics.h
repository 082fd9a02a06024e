#pragma once
// The once-per-installation report of the device to the statistics service: one form-encoded
// POST to <host>/HWStats.cgi with the system, processor, graphics, memory, screen, application
// and engine versions, and an MD5 check value salted with the service's shared salt. Its answer
// is never read. Off unless the host and the salt are set (nothing of either is built in), and
// sent only in an interactive run whose player settings allow it, once: the preference
// "StatsDone" is set before the request goes out.
#include <cstdint>
#include <string>

class WWW;

struct HardwareStatsSettings
{
    // The service's base URL, "http://" or "https://" then host[:port]; empty: no report.
    std::string host;
    // The service's salt (28 ASCII characters); empty: no report.
    std::string salt;
};
HardwareStatsSettings& GetHardwareStatsSettings();

// What the report reads of the player and the graphics device.
struct HardwareStatsInput
{
    bool enableHWStatistics = false;
    std::string bundleIdentifier;
    // The build settings' version; empty when there are no build settings.
    std::string buildVersion;
    bool debugBuild = false;
    std::string gfxRenderer;
    std::string gfxVendor;
    std::string gfxVersion;
    std::string gfxDriver;
    float videoMemoryMB = 0.0f;
    bool supportsDepthTextures = false;
    bool supportsNativeShadowMaps = false;
};

// The graphics version text without the driver text and the character before it, when the
// driver text occurs at position 2 or later.
std::string StripGraphicsDriverFromVersion(const std::string& version, const std::string& driver);
// A space becomes "+"; bytes below 0x20 or above 0x7E and the characters @&;:<>=?"'/\!#%+
// become "%" and two lower-case hex digits; everything else is copied.
std::string UrlEncodeText(const std::string& text);
// The request body, in the order the service reads its fields.
std::string BuildHardwareStatsBody(const HardwareStatsInput& input, const HardwareStatsSettings& settings);

// Sends the report when everything allows it; the holder then keeps the request.
void SendHardwareStats(const HardwareStatsInput& input, WWW*& holder);
// Player shutdown: releases the held request.
void ReleaseHardwareStatsRequest(WWW*& holder);
