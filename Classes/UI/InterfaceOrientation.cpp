#include "Classes/UI/InterfaceOrientation.h"

#include "Runtime/Services/ScreenManager.h"

#include <algorithm>

namespace
{
int OrientationBit(int orientation)
{
    return 1 << (orientation - 1);
}
} // namespace

bool IsFixedOrientation(int orientation)
{
    return orientation >= kPortrait && orientation <= kLandscapeRight;
}

int ChooseInterfaceOrientation(int requested, int allowedBits, int deviceOrientation)
{
    if (IsFixedOrientation(requested))
        return requested;
    const int device = IsFixedOrientation(deviceOrientation) ? deviceOrientation : kPortrait;
    if (allowedBits & OrientationBit(device))
        return device;
    for (int orientation = kPortrait; orientation <= kLandscapeRight; ++orientation)
        if (allowedBits & OrientationBit(orientation))
            return orientation;
    return device;
}

void OrientedScreenSize(float width, float height, int orientation, float& orientedWidth,
                        float& orientedHeight)
{
    const float shortSide = std::min(width, height);
    const float longSide = std::max(width, height);
    const bool landscape = orientation == kLandscapeLeft || orientation == kLandscapeRight;
    orientedWidth = landscape ? longSide : shortSide;
    orientedHeight = landscape ? shortSide : longSide;
}
