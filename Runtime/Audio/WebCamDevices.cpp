#include "Runtime/Audio/WebCamDevices.h"

#include "Platform/Camera/CameraSource.h"

#include <algorithm>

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
    static const std::vector<CapturePreset> s_Presets = {{192, 144, "Low"},
                                                         {480, 360, "Medium"},
                                                         {640, 480, "640x480"},
                                                         {1280, 720, "1280x720"},
                                                         {1920, 1080, "1920x1080"}};
    return s_Presets;
}
