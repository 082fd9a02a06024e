#pragma once
// The application controller: turns the host's launch, activity and termination messages into
// the player's start-up, pause, resume and quit, drives one player frame per display-link tick
// and presents it. Each life-cycle message prints its "-> application...()" line. It is the
// player's shell (IPlayerShell) while it exists: the player's graphics-ready, present and
// frame-rate callbacks and the main display's context come here. A failed start-up or a quit
// ends the run with its status.
//
// The view takes the orientation the engine asks for (InterfaceOrientation.h) before graphics
// start and whenever the request changes, and the main display's surface follows the view's size,
// the requested rendering size, the quality level's anti-aliasing and the player settings' colour
// and depth bits: it is made again before the frame that needs it.
#include "Classes/UI/VornaViewControllerBase.h"
#include "Classes/Vorna/GlesHelper.h"
#include "Classes/Vorna/MoviePlayerContext.h"
#include "Classes/Vorna/MovieView.h"
#include "Classes/Vorna/NetworkMovieSource.h"
#include "Classes/Vorna/ScaledBackBuffer.h"
#include "Platform/Host/HostApplicationDelegate.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/PlayerGlue.h"

#include <functional>
#include <memory>
#include <string>

class FrameWriter;
class HostGLContext;
class HostRunLoop;
class RenderPluginDelegate;
class VornaView;

struct VornaAppControllerOptions
{
    std::string applicationFolder;
    // Null: no GL (the player runs without rendering).
    std::function<std::unique_ptr<HostGLContext>()> createContext;
    // 2 or 3 forces that OpenGL ES API; 0 takes 3 when the player settings allow it, else 2.
    int api = 0;
    // Shows a presented frame in a window, when there is one.
    std::function<void(HostGLContext&)> showFrame;
    // Writes chosen frames as PNG files; null for none.
    FrameWriter* frameWriter = nullptr;
    // The main screen in pixels at scale 1, as held before the engine asks for an orientation;
    // 0 x 0: the device profile's, upright.
    int screenWidth = 0;
    int screenHeight = 0;
};

class VornaAppController : public HostApplicationDelegate, public IPlayerShell
{
  public:
    VornaAppController(HostRunLoop& runLoop, PlayerGlue& glue, VornaAppControllerOptions options);
    ~VornaAppController() override;

    bool DidFinishLaunching() override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void WillTerminate() override;
    void DidReceiveMemoryWarning() override;
    void QuitRequested() override;
    void RequestScreenshot(const std::string& fileName, int superSize) override;
    void TouchEvent(const HostTouch& touch) override;
    void KeyEvent(const std::string& name, bool down) override;
    // The on-screen keyboard, sensors, controllers and notifications of a scripted run.
    void DeviceEvent(const HostEvent& event) override;
    // Another application opens the URL with this one: posts kVornaOnOpenURL with the values
    // given ("url", "sourceApplication", "annotation"); true.
    bool OpenURL(const std::string& url, const std::string& sourceApplication = std::string(),
                 const std::string& annotation = std::string());

    // Interface orientations every window supports.
    static int SupportedInterfaceOrientations() { return 30; }

    // Rendering.
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    void CallbackFramerateChange(int fps);
    // The host display's refreshes per second.
    double RefreshRate() const;
    void CallbackGfxInited();
    void CallbackPresent();

    // The player's shell.
    void GraphicsInitialized() override { CallbackGfxInited(); }
    void FramePresented(const VornaFrameStats&) override { CallbackPresent(); }
    void FrameRateChanged(int framesPerSecond) override { CallbackFramerateChange(framesPerSecond); }
    // The main display's context at the view's pixel size; false when it cannot be made.
    bool CreateMainContext(int& width, int& height, int& api) override;
    // The only device this build has; it speaks for either API.
    GfxDevice* CreateDevice(int api) override;
    // The accelerometer (at the player settings' frequency), gyroscope and controllers.
    void StartMotionSensors() override;
    void PollMotionSensors() override;

    // Where the shell sends touches and keys; unset drops them.
    void SetInputSinks(std::function<void(const HostTouch&)> touches,
                       std::function<void(const std::string&, bool)> keys);

    // Orientation and the main display's surface.
    // Turns the view to the orientation the engine asks for, when it is not there yet.
    void UpdateOrientation();
    // The engine view takes a controller's interface orientation (the render delegate hears it).
    void UpdateOrientationFromController(int interfaceOrientation);
    void OrientVorna(int orientation);
    // Makes the surface again when the view's size, the requested rendering size, the colour or
    // depth bits or the anti-aliasing differ from what it was made with.
    void RecreateGLESSurfaceIfNeeded();
    void RecreateGLESSurface();
    // What the surface is now: the engine draws at targetW x targetH, the screen shows systemW x
    // systemH (msaaSamples, use32bitColor and use24bitDepth as made). Empty without the 3.0 device.
    const VornaRenderingSurface& GetSurface() const { return m_Surface; }

    // The native rendering plug-ins' delegate (not owned); null for none.
    void SetRenderDelegate(RenderPluginDelegate* delegate) { m_RenderDelegate = delegate; }
    RenderPluginDelegate* GetRenderDelegate() const { return m_RenderDelegate; }
    VornaDefaultViewController& GetRootViewController() { return m_RootController; }

    bool IsPlayerStarted() const { return m_PlayerStarted; }
    bool IsApplicationInactive() const { return m_ApplicationInactive; }
    HostGLContext* GetMainContext() const { return m_Context.get(); }
    VornaView& GetView() { return *m_View; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }

  private:
    // The system keyboard's height in points when it comes up.
    static constexpr float kKeyboardHeightPoints = 216.0f;

    void StartVorna();
    void ShowGameUI();
    void DrawMovie(const MoviePlayerContext& movie);
    void Finish(int status);
    // The surface's settings as the player asks for them now.
    void WantedSurface(int& samples, int& width, int& height, bool& use32BitColor, bool& use24BitDepth) const;
    void SetMainViewSize();
    // The Info.plist of the application folder; a damaged one is reported and left out.
    void ReadInfoPlist();

    HostRunLoop& m_RunLoop;
    PlayerGlue& m_Glue;
    // The player's shell is this controller while it lives, the previous one put back after.
    ModuleInstaller m_PlayerShell;
    MovieShell m_MovieShell;
    MovieShell* m_PreviousMovieShell = nullptr;
    FFmpegMediaSource m_MediaSource;
    // Network movies through the engine's downloads, in front of the FFmpeg source.
    NetworkMovieSource m_NetworkMovieSource{m_MediaSource};
    MediaSource* m_PreviousMediaSource = nullptr;
    MovieView m_MovieView;
    // The 2.0 device's target at a rendering size other than the screen's.
    ScaledBackBuffer m_ScaledBackBuffer;
    bool m_StatusBarHidden = true;
    VornaAppControllerOptions m_Options;
    std::unique_ptr<HostGLContext> m_Context;
    // The main display's surface; empty without the 3.0 device.
    VornaRenderingSurface m_Surface;
    // The rendering size the settings chose for the main context.
    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
    std::unique_ptr<VornaView> m_View;
    VornaDefaultViewController m_RootController;
    RenderPluginDelegate* m_RenderDelegate = nullptr;
    std::function<void(const HostTouch&)> m_TouchSink;
    std::function<void(const std::string&, bool)> m_KeySink;
    bool m_PlayerStarted = false;
    bool m_ApplicationInactive = false;
    bool m_InForcedRepaint = false;
    bool m_GraphicsInitialised = false;
    bool m_Finished = false;
    long long m_PresentedFrames = 0;
};
