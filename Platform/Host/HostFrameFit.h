#pragma once
// Where a window shows the frame: the frame scaled with its aspect kept and centred, bars
// around it, never stretched; and the way back from a window point to a frame pixel, so a click
// lands where the person sees it. Frame pixels and window points both count from the top left.

struct HostFrameRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the frame's aspect that fits the window, centred. Empty when either
// size is not positive.
HostFrameRect FitFrameInWindow(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// The window size that shows the whole frame: the frame's own size, or smaller with the same
// aspect where the bounds (the display's usable area) are smaller. At least 1 x 1.
void FitWindowToBounds(int frameWidth, int frameHeight, int boundsWidth, int boundsHeight, int& width,
                       int& height);

// The frame pixel under a window point of the shown rectangle: false in the bars (and for an
// empty rectangle). With clamp, a point in the bars gives the nearest frame edge instead, so a
// drag that leaves the frame keeps its finger at the edge.
bool WindowPointToFrame(const HostFrameRect& shown, int frameWidth, int frameHeight, float windowX,
                        float windowY, bool clamp, float& frameX, float& frameY);
