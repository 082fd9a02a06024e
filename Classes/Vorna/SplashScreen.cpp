/*
 * Composes the splash on the CPU and shows it through the graphics device. ShowSplashScreen first
 * drops any earlier splash, fills a black frame, blends in the launch image and the indicator,
 * uploads the result as one texture and draws it. The texture, its device and the controller stay
 * in one file-level state, which HideSplashScreen releases and resets. The remaining functions
 * work out the image name, the supported orientations and the rotated layout from their arguments
 * alone.
 */
#include "Classes/Vorna/SplashScreen.h"

#include "Classes/Vorna/ScreenTextureQuad.h"

#include "Platform/Host/HostInfoPlist.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr float kSplashPi = 3.14159265358979f;

// Draws one texture over the whole target.
struct SplashScreenState
{
    bool shown = false;
    bool indicator = false;
    std::string imagePath;
    GfxDevice* device = nullptr;
    TextureID texture = 0;
    std::unique_ptr<SplashScreenController> controller;
};
SplashScreenState s_SplashScreen;

bool IsLandscapeOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// The launch image scaled over the frame; false when there is no readable file.
bool LoadSplashImage(const std::string& path, const ImageReference& frame)
{
    std::string bytes;
    if (!ReadFileToString(path, bytes))
        return false;
    OwnedImageDecodeTarget target;
    std::string message;
    if (!DecodePNGImage(bytes.data(), bytes.size(), target, message))
        return false;
    // The frame is touched only after a successful decode, so a missing or broken file leaves the
    // black background whole.
    frame.BlitImage(target.GetImage(), kBlitBilinear);
    return true;
}

// Twelve spokes around the centre, the brightest at the top, fading clockwise; style 0 is the
// large white one, 1 the white and 2 the grey small one.
void DrawSplashActivityIndicator(const ImageReference& frame, int style, float scale)
{
    // The other measures follow from the radius: style 0 at scale 2 gives a radius of 37, spokes
    // starting 16.65 from the centre and a half width of 3.33 pixels.
    const float radius = (style == 0 ? 18.5f : 10.0f) * scale;
    const float inner = radius * 0.45f;
    // The floor of one pixel keeps the spokes from thinning out at small scales.
    const float halfWidth = std::max(1.0f, radius * 0.09f);
    const uint8_t shade = style == 2 ? 128 : 255;
    const float cx = frame.GetWidth() * 0.5f, cy = frame.GetHeight() * 0.5f;
    // Only a box around the wheel is scanned, with a two-pixel margin, and it is clamped so that a
    // frame smaller than the wheel is not written outside its rows.
    const int x0 = std::max(0, (int)(cx - radius - 2)),
              x1 = std::min(frame.GetWidth() - 1, (int)(cx + radius + 2));
    const int y0 = std::max(0, (int)(cy - radius - 2)),
              y1 = std::min(frame.GetHeight() - 1, (int)(cy + radius + 2));
    for (int spoke = 0; spoke < 12; ++spoke)
    {
        // The angle starts straight up and drops by 30 degrees a spoke, so spoke 3 points right.
        // Up is towards higher rows, since the first row is shown at the bottom.
        const float angle = kSplashPi * 0.5f - spoke * (2.0f * kSplashPi / 12.0f);
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Falls evenly from 1 for the first spoke to 0.25 for the twelfth.
        const float alpha = 1.0f - spoke * (0.75f / 11.0f);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const float px = x + 0.5f - cx, py = y + 0.5f - cy;
                // The pixel centre's offset is split into a distance along the spoke and one
                // sideways from its line. The lower limit on the first also drops pixels on the
                // opposite side of the centre, where it is negative.
                const float along = px * dx + py * dy;
                const float across = std::fabs(-px * dy + py * dx);
                if (along < inner || along > radius || across > halfWidth)
                    continue;
                uint8_t* pixel = frame.GetRowPtr(y) + x * 4;
                // Blends the three colour bytes towards the shade and leaves the alpha byte as it
                // is. On black, white at 0.25 gives 63.75, which the added half rounds to 64.
                for (int c = 0; c < 3; ++c)
                    pixel[c] = (uint8_t)(pixel[c] + (shade - pixel[c]) * alpha + 0.5f);
            }
    }
}

void DrawSplashTexture(GfxDevice& device, TextureID texture, int width, int height)
{
    RenderSurfaceHandle color = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &color, device.GetBackBufferDepthSurface(), 0, -1);
    device.SetViewport(0, 0, width, height);
    device.DisableScissor();
    // The image's first row at the bottom; the program goes with the quad.
    ScreenTextureQuad quad;
    quad.Draw(device, texture, 0.0f, 0.0f, (float)width, (float)height, width, height, false);
}
} // namespace

// Unknown names add nothing and repeated ones are harmless, because the bits are combined with OR.
int SplashSupportedOrientations(const HostInfoPlist& infoPlist)
{
    std::vector<std::string> names;
    infoPlist.GetStringArray("UISupportedInterfaceOrientations", names);
    const std::pair<const char*, int> kNames[] = {
        {"UIInterfaceOrientationPortrait", kSplashOrientationPortraitBit},
        {"UIInterfaceOrientationPortraitUpsideDown", kSplashOrientationPortraitUpsideDownBit},
        {"UIInterfaceOrientationLandscapeRight", kSplashOrientationLandscapeRightBit},
        {"UIInterfaceOrientationLandscapeLeft", kSplashOrientationLandscapeLeftBit},
    };
    int bits = 0;
    for (const std::string& name : names)
        for (const auto& [known, bit] : kNames)
            if (name == known)
                bits |= bit;
    return bits;
}

int SplashActivityIndicatorStyle(const HostInfoPlist& infoPlist)
{
    long long style = -1;
    std::string text;
    // The entry's integer value: a text entry counts by its leading number (0 without one).
    if (!infoPlist.GetInteger("Vorna_LoadingActivityIndicatorStyle", style) &&
        infoPlist.GetString("Vorna_LoadingActivityIndicatorStyle", text))
        style = std::strtoll(text.c_str(), nullptr, 10);
    // The system knows a few styles; any larger number is still "some indicator".
    return style < 0 ? -1 : (int)std::min(style, 1000LL);
}

SplashScreenController* SplashScreenController::Instance()
{
    return s_SplashScreen.controller.get();
}

// The range test comes first because the shift needs an amount that is not negative. With flags 9,
// orientations 1 and 4 are accepted and 2 and 3 refused.
bool SplashScreenController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation >= 1 && orientation <= 4 && (m_SupportedOrientations & (1 << (orientation - 1))) != 0;
}

// The parts are appended in a fixed order that the file names must match. An iPad on system 7 at
// scale 2, held in orientation 3 with all orientations supported, gives
// "LaunchImage-700-Landscape@2x~ipad".
std::string LaunchImageName(const LaunchImageQuery& query)
{
    std::string name = "LaunchImage";
    if (query.systemAtLeast7)
        name += "-700";
    if (query.iPad)
    {
        const bool portrait = (query.supportedOrientations & (kSplashOrientationPortraitBit |
                                                              kSplashOrientationPortraitUpsideDownBit)) != 0;
        const bool landscape = (query.supportedOrientations & (kSplashOrientationLandscapeRightBit |
                                                               kSplashOrientationLandscapeLeftBit)) != 0;
        // The current orientation decides only when both shapes are supported. Portrait support
        // alone gives "-Portrait" even in orientation 3, and no supported orientation at all gives
        // "-Landscape".
        name += portrait && (!IsLandscapeOrientation(query.orientation) || !landscape) ? "-Portrait"
                                                                                       : "-Landscape";
    }
    else if (query.screenHeightPoints == 568.0f)
        name += "-568h";
    if (query.screenScale > 1.0f)
        name += "@2x";
    if (query.iPad)
        name += "~ipad";
    return name;
}

// Orientation 3 stays 3 with bit 4, while 0 or 7 becomes 1 with bit 1. The bit pointer may be
// null.
int OrientationToEngine(int orientation, int* bit)
{
    const int engine = orientation >= 1 && orientation <= 4 ? orientation : 1;
    if (bit)
        *bit = 1 << (engine - 1);
    return engine;
}

float OrientationRotationAngle(int orientation)
{
    switch (orientation)
    {
    case 2:
        return kSplashPi;
    case 3:
        return kSplashPi * 0.5f;
    case 4:
        return -kSplashPi * 0.5f;
    default:
        return 0.0f;
    }
}

// Turning an unrotated 320 x 480 splash from orientation 1 to 3 gives a = 0, b = 1, c = -1, d = 0
// and bounds of 480 x 320. From system 8 on, the rotation is taken relative to the controller's
// own orientation; before that it is absolute.
SplashLayout LayoutSplashForOrientation(const SplashLayout& current, int controllerOrientation,
                                        int orientation, bool systemAtLeast8)
{
    auto rotation = [](float angle)
    {
        SplashLayout r;
        r.a = std::cos(angle);
        r.b = std::sin(angle);
        r.c = -std::sin(angle);
        r.d = std::cos(angle);
        return r;
    };
    // The row-vector convention of 2D view transforms: p' = p x M, so "m then n" is m x n.
    auto concat = [](const SplashLayout& m, const SplashLayout& n)
    {
        SplashLayout r;
        r.a = m.a * n.a + m.b * n.c;
        r.b = m.a * n.b + m.b * n.d;
        r.c = m.c * n.a + m.d * n.c;
        r.d = m.c * n.b + m.d * n.d;
        return r;
    };
    auto invert = [](const SplashLayout& m)
    {
        const float determinant = m.a * m.d - m.b * m.c;
        SplashLayout r;
        // A matrix that cannot be inverted yields the identity, which avoids a division by zero.
        if (determinant == 0.0f)
            return r;
        r.a = m.d / determinant;
        r.b = -m.b / determinant;
        r.c = -m.c / determinant;
        r.d = m.a / determinant;
        return r;
    };
    SplashLayout transform = rotation(OrientationRotationAngle(OrientationToEngine(orientation)));
    if (systemAtLeast8)
        transform =
            concat(invert(rotation(OrientationRotationAngle(OrientationToEngine(controllerOrientation)))),
                   transform);
    // The bounds follow the turn from the current transform to the new one, so laying out again
    // with an unchanged transform keeps the size. The absolute values are needed because a
    // rotation can make a side negative.
    const SplashLayout r = concat(invert(current), transform);
    transform.width = std::fabs(current.width * r.a + current.height * r.c);
    transform.height = std::fabs(current.width * r.b + current.height * r.d);
    return transform;
}

bool ShowSplashScreen(GfxDevice& device, int width, int height, const SplashScreenSettings& settings)
{
    HideSplashScreen();
    if (width <= 0 || height <= 0)
        return false;
    OwnedImage frame(width, height, kTexFormatRGBA32);
    if (frame.IsEmpty())
        return false;
    // Opaque black is the background, and it is what shows when no launch image can be read.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = frame.GetRowPtr(y) + x * 4;
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = 255;
        }
    const std::string path = settings.imageFolder + "/" + LaunchImageName(settings.query) + ".png";
    // An unreadable image is not a failure: the path stays empty and the splash is shown all the
    // same.
    s_SplashScreen.imagePath = LoadSplashImage(path, frame) ? path : std::string();
    s_SplashScreen.indicator = settings.activityIndicatorStyle >= 0;
    if (s_SplashScreen.indicator)
        DrawSplashActivityIndicator(frame, settings.activityIndicatorStyle,
                                    std::max(settings.query.screenScale, 1.0f));

    // The device is remembered so that HideSplashScreen can tell whether the texture still belongs
    // to the current one.
    s_SplashScreen.device = &device;
    s_SplashScreen.texture = device.CreateTextureID();
    device.UploadTexture2D(s_SplashScreen.texture, kTexDim2D, frame.GetImageData(), width * height * 4, width,
                           height, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device.SetTextureParams(s_SplashScreen.texture, kTexDim2D, 0, 1, 1, false, 0);
    DrawSplashTexture(device, s_SplashScreen.texture, width, height);
    s_SplashScreen.controller = std::make_unique<SplashScreenController>(settings.query.supportedOrientations,
                                                                         settings.query.orientation);
    s_SplashScreen.shown = true;
    return true;
}

void HideSplashScreen()
{
    // The texture is deleted only if its device is still the current one. The stored pointer is
    // compared before it is used, since that device may have been destroyed in the meantime.
    if (s_SplashScreen.device && s_SplashScreen.texture && HasGfxDevice() &&
        GetGfxDevicePtr() == s_SplashScreen.device)
        s_SplashScreen.device->DeleteTexture(s_SplashScreen.texture);
    // The fresh state also destroys the controller, so Instance returns null again, and a second
    // call finds no device and does nothing more.
    s_SplashScreen = SplashScreenState();
}

bool IsSplashScreenShown()
{
    return s_SplashScreen.shown;
}

bool IsActivityIndicatorShown()
{
    return s_SplashScreen.shown && s_SplashScreen.indicator;
}

// The reference is to the shared state, so showing or hiding a splash changes the text behind it.
const std::string& GetSplashImagePath()
{
    return s_SplashScreen.imagePath;
}
