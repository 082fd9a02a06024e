/*
 * Fits a frame into a window with integer arithmetic and maps window points back through the
 * rectangle that results. The functions keep no state, so the caller passes the rectangle from the
 * fit into the mapping.
 */
#include "Platform/Host/HostFrameFit.h"

#include <algorithm>
#include <cstdint>

HostFrameRect FitFrameInWindow(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    HostFrameRect shown;
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return shown;
    // Compare the aspects in whole numbers, so a window of the frame's own aspect gets no bar.
    const int64_t byWidth = (int64_t)windowWidth * frameHeight;
    const int64_t byHeight = (int64_t)windowHeight * frameWidth;
    // A 200 x 100 frame in a 300 x 300 window compares 30000 with 60000, so width limits: 300
    // wide, (30000 + 100) / 200 = 150 high, and y = 75 centres it.
    if (byWidth <= byHeight)
    {
        shown.width = windowWidth;
        shown.height = std::max(1, (int)((byWidth + frameWidth / 2) / frameWidth));
    }
    else
    {
        shown.height = windowHeight;
        shown.width = std::max(1, (int)((byHeight + frameHeight / 2) / frameHeight));
    }
    shown.x = (windowWidth - shown.width) / 2;
    shown.y = (windowHeight - shown.height) / 2;
    return shown;
}

void FitWindowToBounds(int frameWidth, int frameHeight, int boundsWidth, int boundsHeight, int& width,
                       int& height)
{
    width = std::max(1, frameWidth);
    height = std::max(1, frameHeight);
    // Only shrinks: a frame that already fits, or bounds that are not positive, leaves the size as
    // it is.
    if (boundsWidth <= 0 || boundsHeight <= 0 || (width <= boundsWidth && height <= boundsHeight))
        return;
    const HostFrameRect fitted = FitFrameInWindow(width, height, boundsWidth, boundsHeight);
    width = fitted.width;
    height = fitted.height;
}

bool WindowPointToFrame(const HostFrameRect& shown, int frameWidth, int frameHeight, float windowX,
                        float windowY, bool clamp, float& frameX, float& frameY)
{
    if (shown.width <= 0 || shown.height <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return false;
    float u = (windowX - (float)shown.x) / (float)shown.width;
    float v = (windowY - (float)shown.y) / (float)shown.height;
    const bool inside = u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f;
    if (!inside && !clamp)
        return false;
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    // The far edge stays half a pixel inside, so u = 1 on a 200 wide frame gives 199.5, which
    // still truncates to the last column, 199.
    frameX = std::min(u * (float)frameWidth, (float)frameWidth - 0.5f);
    frameY = std::min(v * (float)frameHeight, (float)frameHeight - 0.5f);
    return true;
}
