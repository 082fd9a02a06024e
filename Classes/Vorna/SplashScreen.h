#pragma once
// The splash screen: while the engine starts, the launch image chosen for the device, system
// version, screen and orientation is drawn full-screen through the graphics device, with an
// activity indicator at its centre when a style is set; the game view replaces it once the
// first level runs. Orientation numbers: 1 portrait, 2 upside down, 3 and 4 the landscapes.
// Main thread.
#include <cstdint>
#include <string>

class GfxDevice;
class HostInfoPlist;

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

// The splash's Info.plist entries: the bits of the orientations "UISupportedInterfaceOrientations"
// names (none when absent) and the "Vorna_LoadingActivityIndicatorStyle" (-1 when absent).
int SplashSupportedOrientations(const HostInfoPlist& infoPlist);
int SplashActivityIndicatorStyle(const HostInfoPlist& infoPlist);

// The splash's controller, while the splash shows: it turns with the device within the
// orientations Info.plist supports. Interface orientations 1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left.
class SplashScreenController
{
  public:
    SplashScreenController(int supportedOrientations, int interfaceOrientation)
        : m_SupportedOrientations(supportedOrientations), m_InterfaceOrientation(interfaceOrientation)
    {
    }
    // The controller of the splash that shows; null while none does.
    static SplashScreenController* Instance();

    bool ShouldAutorotate() const { return true; }
    // Whether the orientation's flag is set; no for any other value.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    // The flags as the interface's mask: portrait 2, upside down 4, landscape right 8, landscape
    // left 16.
    int SupportedInterfaceOrientations() const { return (m_SupportedOrientations & 15) << 1; }
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    // The orientation the shown image was chosen for.
    int GetSplashImageOrient() const { return m_InterfaceOrientation; }

  private:
    int m_SupportedOrientations;
    int m_InterfaceOrientation;
};

struct SplashScreenSettings
{
    // The application folder, where the launch images are.
    std::string imageFolder;
    LaunchImageQuery query;
    // The "Vorna_LoadingActivityIndicatorStyle" value; negative: no indicator.
    int activityIndicatorStyle = -1;
};

// Draws the splash (image, else black, and the indicator) into the back buffer of the device,
// width x height pixels, and keeps its texture and its controller until HideSplashScreen. False
// when nothing could be drawn (no device).
bool ShowSplashScreen(GfxDevice& device, int width, int height, const SplashScreenSettings& settings);
void HideSplashScreen();
bool IsSplashScreenShown();
bool IsActivityIndicatorShown();
// The image the splash drew (empty when no file was found).
const std::string& GetSplashImagePath();
