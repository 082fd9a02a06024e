#pragma once

// The web cams as scripts see them, and the capture sizes a camera is asked for.

#include <string>
#include <vector>

struct CameraFrameRateRange;

struct WebCamDevice
{
    std::string name;
    bool isFrontFacing = false;
};

// The installed camera source's devices in its order; a name already listed gets " 1", " 2", ...
// until it is unique.
std::vector<WebCamDevice> GetWebCamDevices();

struct CapturePreset
{
    int width;
    int height;
    const char* name;
};

// The capture sizes from the smallest up.
const std::vector<CapturePreset>& GetCapturePresets();

// The frame-rate range for a requested rate: each range gives its maximum when the request
// exceeds it, the request when it exceeds the minimum, else its minimum; the first range whose
// rate is nearest the request wins. -1 for no ranges.
int ChooseFrameRateRange(const std::vector<CameraFrameRateRange>& ranges, double requestedRate);

// The preset for a requested width: walking the table, a preset is tried while none is accepted
// and afterwards only when its width is strictly nearer to the request; a tried preset is taken
// when the device can use it. -1 when it can use none.
template <class CanUse> int ChooseCapturePreset(int requestedWidth, CanUse canUse)
{
    const std::vector<CapturePreset>& presets = GetCapturePresets();
    int chosen = -1;
    for (int i = 0; i < (int)presets.size(); ++i)
    {
        const int distance = presets[i].width > requestedWidth ? presets[i].width - requestedWidth
                                                               : requestedWidth - presets[i].width;
        const int chosenDistance = chosen < 0 ? 0
                                   : presets[chosen].width > requestedWidth
                                       ? presets[chosen].width - requestedWidth
                                       : requestedWidth - presets[chosen].width;
        if ((chosen < 0 || distance < chosenDistance) && canUse(presets[i].width, presets[i].height))
            chosen = i;
    }
    return chosen;
}
