/*
 * Turns the camera source's devices into uniquely named entries and holds the tables and rules by
 * which a capture size and frame rate are chosen.
 */
#include "Runtime/Audio/WebCamDevices.h"

#include "Platform/Camera/CameraSource.h"

#include <algorithm>
#include <cmath>

// Each device gives exactly one entry, in the source's order, so an index into this list also
// serves to open the device. The suffix is added to the original name: three devices called "Cam"
// become "Cam", "Cam 1" and "Cam 2".
std::vector<WebCamDevice> GetWebCamDevices()
{
    std::vector<WebCamDevice> devices;
    for (const CameraDeviceInfo& info : GetCameraSource().GetDevices())
    {
        const auto listed = [&devices](const std::string& name)
        {
            return std::any_of(devices.begin(), devices.end(),
                               [&](const WebCamDevice& d) { return d.name == name; });
        };
        std::string name = info.name;
        for (int suffix = 1; listed(name); ++suffix)
            name = info.name + " " + std::to_string(suffix);
        devices.push_back({name, info.frontFacing});
    }
    return devices;
}

const std::vector<CapturePreset>& GetCapturePresets()
{
    // The order decides ties in ChooseCapturePreset: a width of 560 is 80 from both 480 and 640,
    // and the earlier one stays if the device can use it.
    static const std::vector<CapturePreset> s_Presets = {{192, 144, "Low"},
                                                         {480, 360, "Medium"},
                                                         {640, 480, "640x480"},
                                                         {1280, 720, "1280x720"},
                                                         {1920, 1080, "1920x1080"}};
    return s_Presets;
}

int ChooseFrameRateRange(const std::vector<CameraFrameRateRange>& ranges, double requestedRate)
{
    int chosen = -1;
    double nearest = 0.0;
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const CameraFrameRateRange& range = ranges[i];
        // For a request of 20, a range of 1 to 15 offers 15 (distance 5) and one of 24 to 30
        // offers 24 (distance 4), so the second is chosen.
        double rate = range.minRate;
        if (requestedRate > range.maxRate)
            rate = range.maxRate;
        else if (requestedRate > range.minRate)
            rate = requestedRate;
        const double distance = std::fabs(rate - requestedRate);
        if (chosen < 0 || distance < nearest)
        {
            chosen = static_cast<int>(i);
            nearest = distance;
        }
    }
    return chosen;
}
