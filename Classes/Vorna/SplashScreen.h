#pragma once
// The splash screen: while the engine starts, the launch image chosen for the device, system
// version, screen and orientation is drawn full-screen through the graphics device, with an
// activity indicator at its centre when a style is set; the game view replaces it once the
// first level runs. Orientation numbers: 1 portrait, 2 upside down, 3 and 4 the landscapes.
// Main thread.
#include <cstdint>
#include <string>

class GfxDevice;

enum : int
{
    kSplashOrientationPortraitBit = 1,
    kSplashOrientationPortraitUpsideDownBit = 2,
    kSplashOrientationLandscapeRightBit = 4,
    kSplashOrientationLandscapeLeftBit = 8,
};

// What chooses the launch image.
struct LaunchImageQuery
{
    bool systemAtLeast7 = true;
    bool iPad = false;
    // Bits of the supported interface orientations.
    int supportedOrientations = 15;
    int orientation = 1;
    float screenHeightPoints = 480.0f;
    float screenScale = 1.0f;
};

// "LaunchImage" with "-700", the shape ("-Portrait", "-Landscape", "-568h"), "@2x" and "~ipad"
// as they apply; the file is this name with ".png".
std::string LaunchImageName(const LaunchImageQuery& query);

// 1..4 stay, anything else is portrait; bit gets 1, 2, 4 or 8.
int OrientationToEngine(int orientation, int* bit = nullptr);
// 0, pi, pi/2 and -pi/2.
float OrientationRotationAngle(int orientation);

// The view transform (a, b, c, d of the 2x2 part) and bounds of a splash laid out for an
// orientation from the controller's current one.
struct SplashLayout
{
    float a = 1, b = 0, c = 0, d = 1;
    float width = 0, height = 0;
};
SplashLayout LayoutSplashForOrientation(const SplashLayout& current, int controllerOrientation,
                                        int orientation, bool systemAtLeast8);

struct SplashScreenSettings
{
    // The application folder, where the launch images are.
    std::string imageFolder;
    LaunchImageQuery query;
    // The "Vorna_LoadingActivityIndicatorStyle" value; negative: no indicator.
    int activityIndicatorStyle = -1;
};

// Draws the splash (image, else black, and the indicator) into the back buffer of the device,
// width x height pixels, and keeps its texture until HideSplashScreen. False when nothing could
// be drawn (no device).
bool ShowSplashScreen(GfxDevice& device, int width, int height, const SplashScreenSettings& settings);
void HideSplashScreen();
bool IsSplashScreenShown();
bool IsActivityIndicatorShown();
// The image the splash drew (empty when no file was found).
const std::string& GetSplashImagePath();
