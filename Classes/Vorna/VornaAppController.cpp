#include "Classes/Vorna/VornaAppController.h"

#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/InterfaceOrientation.h"
#include "Classes/UI/VornaView.h"
#include "Classes/Vorna/FrameWriter.h"
#include "Classes/Vorna/GlesHelper.h"
#include "Classes/Vorna/MotionSensors.h"
#include "Classes/Vorna/ScreenDPI.h"
#include "Classes/Vorna/Screenshot.h"
#include "Classes/Vorna/ShellEnvironment.h"
#include "Classes/Vorna/ShellInput.h"
#include "Classes/Vorna/ShellNotifications.h"
#include "Classes/Vorna/SplashScreen.h"
#include "Classes/Vorna/TargetResolution.h"
#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostInfoPlist.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Media/MediaSource.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/NotificationIntake.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/WWWConnection.h"

#include <cmath>

#include <cstdio>

namespace
{
// The main screen of the device profile: points and scale.
constexpr float kScreenWidthPoints = 320.0f;
constexpr float kScreenHeightPoints = 568.0f;
constexpr float kScreenScale = 2.0f;

void PrintLifeCycle(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The screen code sits below the cameras, so the shell that reports the size sets the window the
// cameras draw into; a first frame before the cameras' own check then has the right size.
void SetWindowToRenderingSize(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, (float)width, (float)height));
}
} // namespace

VornaAppController::VornaAppController(HostRunLoop& runLoop, PlayerGlue& glue,
                                       VornaAppControllerOptions options)
    : m_RunLoop(runLoop), m_Glue(glue), m_MediaSource([] { return GetTimeSinceStartup(); }),
      m_Options(std::move(options)),
      m_View(
          m_Options.screenWidth > 0 && m_Options.screenHeight > 0
              ? std::make_unique<VornaView>((float)m_Options.screenWidth, (float)m_Options.screenHeight, 1.0f)
              : std::make_unique<VornaView>(kScreenWidthPoints, kScreenHeightPoints, kScreenScale))
{
    m_PlayerShell.Provide(&SetPlayerShell, static_cast<IPlayerShell*>(this));
    SetMainViewSize();
    m_MovieShell.changePauseState = [](int state) { ::ChangePauseState(state); };
    m_MovieShell.post = [this](std::function<void()> task) { m_RunLoop.Post(std::move(task)); };
    m_MovieShell.timeSinceStartup = [] { return GetTimeSinceStartup(); };
    m_MovieShell.setStatusBarHidden = [this](bool hidden) { m_StatusBarHidden = hidden; };
    m_MovieShell.statusBarHiddenInInfo = true;
    m_MovieShell.movieViewDidDisappear = [this]
    {
        if (!m_Finished)
            m_Glue.SetPlayerPaused(false);
    };
    m_PreviousMovieShell = SetMovieShell(&m_MovieShell);
    // Movies play on the engine's clock: headless, the virtual one, so they play alike each run.
    m_PreviousMediaSource = SetMediaSource(&m_NetworkMovieSource);
}

VornaAppController::~VornaAppController()
{
    ::StopMotionSensors();
    m_PlayerShell.Uninstall();
    m_MovieView.Release();
    SetMovieShell(m_PreviousMovieShell);
    SetMediaSource(m_PreviousMediaSource);
    m_Surface = VornaRenderingSurface();
    if (m_Context)
        m_Context->Destroy();
}

void VornaAppController::SetInputSinks(std::function<void(const HostTouch&)> touches,
                                       std::function<void(const std::string&, bool)> keys)
{
    m_TouchSink = std::move(touches);
    m_KeySink = std::move(keys);
}

void VornaAppController::Finish(int status)
{
    if (!m_Finished && m_Options.frameWriter && m_GraphicsInitialised && m_PresentedFrames > 0)
        m_Options.frameWriter->WriteQuitFrame();
    m_Finished = true;
    WaitForScreenshotWriter();
    m_RunLoop.InvalidateDisplayLink();
    m_RunLoop.Stop(status);
}

bool VornaAppController::DidFinishLaunching()
{
    PrintLifeCycle("-> applicationDidFinishLaunching()");
    GetHostNotificationCenter().Post(kHostDidFinishLaunchingNotification);
    ReadInfoPlist();
    // The keyboard's delegate exists from launch on (a second controller in one process finds it).
    if (!KeyboardDelegate::Exists())
        KeyboardDelegate::Initialize();
    m_RootController.AssignVornaView(m_View.get());
    const float dpi = GetScreenDPI(m_View->GetScale());
    SetScreenDPI(dpi);
    KeyboardDelegate::SetScreenDPI(dpi);
    m_StatusBarHidden = m_RootController.PrefersStatusBarHidden(GetHostInfoPlist());
    int status = m_Glue.StartPlayerWithoutGraphics(m_Options.applicationFolder);
    if (status != 0)
    {
        Finish(status);
        return false;
    }
    // The start orientation of the player settings shapes the screen before its surface is made.
    UpdateOrientation();
    m_View->OnUpdateSurfaceSize(m_View->GetWidth(), m_View->GetHeight());
    return true;
}

void VornaAppController::ReadInfoPlist()
{
    std::string error;
    if (!GetHostInfoPlist().Load(m_Options.applicationFolder + "/Info.plist", error))
        PrintConsole("Info.plist ignored: %s\n", error.c_str());
}

void VornaAppController::DidBecomeActive()
{
    PrintLifeCycle("-> applicationDidBecomeActive()");
    GetHostNotificationCenter().Post(kHostDidBecomeActiveNotification);
    if (!m_PlayerStarted)
        m_RunLoop.Post([this] { StartVorna(); });
    else if (m_ApplicationInactive)
        m_Glue.SetPlayerPaused(false);
    m_ApplicationInactive = false;
}

void VornaAppController::StartVorna()
{
    if (m_Finished || m_PlayerStarted)
        return;
    int status = m_Glue.StartPlayerGraphics();
    if (status != 0)
    {
        Finish(status);
        return;
    }
    // The scripts' display list: the main screen is the only one.
    UpdateDisplayList({ShellScreen{reinterpret_cast<intptr_t>(&m_Surface), true}});
    if (const SplashScreenController* splash = SplashScreenController::Instance())
        UpdateOrientationFromController(splash->GetInterfaceOrientation());
    m_Glue.LoadFirstLevelAndStart();
    ShowGameUI();
    CreateDisplayLink();
}

void VornaAppController::UpdateOrientationFromController(int interfaceOrientation)
{
    const int orientation = OrientationToEngine(interfaceOrientation);
    if (m_RenderDelegate)
        m_RenderDelegate->OnOrientationChange(orientation);
    // The view turns by the controller's orientation relative to its own: not at all when they
    // agree (the host's window keeps the shape it was given).
    if (orientation != m_View->ContentOrientation())
        OrientVorna(orientation);
}

void VornaAppController::ShowGameUI()
{
    HideSplashScreen();
    UpdateOrientationFromController(m_RootController.GetInterfaceOrientation());
    RecreateGLESSurface();
    m_View->OnUpdateSurfaceSize(m_View->GetWidth(), m_View->GetHeight());
    m_PlayerStarted = true;
    m_InForcedRepaint = false;
    Repaint();
}

bool VornaAppController::CreateMainContext(int& width, int& height, int& api)
{
    if (!m_Options.createContext)
        return false;
    m_Context = m_Options.createContext();
    std::string error;
    const bool forced = m_Options.api == 2 || m_Options.api == 3;
    // OpenGL ES 3.0 from system 7.0 on where the player settings allow it, else (or when 3.0
    // cannot be made) 2.0.
    const int wanted = forced ? m_Options.api
                       : IsSystemVersionAtLeast(GetShellSystemVersion(), "7.0") && IsGLESApiAllowed(3) ? 3
                                                                                                       : 2;
    bool created =
        m_Context && m_Context->Create(wanted, m_View->GetPixelWidth(), m_View->GetPixelHeight(), error);
    if (!created && m_Context && !forced && wanted == 3)
        created = m_Context->Create(2, m_View->GetPixelWidth(), m_View->GetPixelHeight(), error);
    if (!created)
    {
        PrintConsole("The GL ES context could not be created: %s\n", error.c_str());
        m_Context.reset();
        return false;
    }
    // The screen's colour and depth bits as the player settings ask.
    if (GetUse32BitDisplayBuffer() != m_Context->Is32BitColor() ||
        GetUse24BitDepthBuffer() != m_Context->Is24BitDepth())
        m_Context->ResizeBackBuffer(m_Context->GetWidth(), m_Context->GetHeight(), GetUse32BitDisplayBuffer(),
                                    GetUse24BitDepthBuffer());
    width = m_Context->GetWidth();
    height = m_Context->GetHeight();
    // The player settings may render below the screen size: the frame is scaled up at present.
    if (m_Context->HasGL())
    {
        int targetWidth = width, targetHeight = height;
        ComputeTargetResolution(width, height, targetWidth, targetHeight);
        if (targetWidth > 0 && targetHeight > 0 && (targetWidth != width || targetHeight != height))
        {
            RequestResolution((unsigned)targetWidth, (unsigned)targetHeight);
            width = targetWidth;
            height = targetHeight;
        }
    }
    m_TargetWidth = width;
    m_TargetHeight = height;
    SetWindowToRenderingSize(width, height);
    if (m_Options.frameWriter)
        m_Options.frameWriter->SetSize(width, height);
    api = m_Context->GetAPI();
    return true;
}

GfxDevice* VornaAppController::CreateDevice(int api)
{
    if (!m_Context || !m_Context->HasGL())
        return new GfxDeviceNull();
    if (api != 3)
    {
        // The 2.0 device draws into a target at the rendering size when that is not the screen's,
        // scaled over the screen at present.
        GfxDevice* device = CreateGfxDeviceGLES20();
        // The one capability the device cannot detect: it depends on the device's identity.
        GetDeviceCapabilities().quirkMultisampleColorMask =
            HasMultisampleColorMaskQuirk(GetDeviceGeneration(), GetShellSystemVersion());
        if (!m_ScaledBackBuffer.Resize(*device, m_TargetWidth, m_TargetHeight, m_Context->GetWidth(),
                                       m_Context->GetHeight(), m_Context->Is32BitColor(),
                                       m_Context->Is24BitDepth()))
        {
            m_TargetWidth = m_Context->GetWidth();
            m_TargetHeight = m_Context->GetHeight();
        }
        return device;
    }
    auto* device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
    // The display's surface: at the screen size the engine draws straight into the host's
    // framebuffer, else into a target scaled up at present; a multisample buffer for the quality
    // level's anti-aliasing.
    m_Surface = VornaRenderingSurface();
    m_Surface.context = m_Context.get();
    m_Surface.api = 3;
    m_Surface.use32bitColor = m_Context->Is32BitColor();
    m_Surface.use24bitDepth = m_Context->Is24BitDepth();
    RecreateRenderingSurface(&m_Surface, *device, GetTargetAntiAliasing(0), m_TargetWidth, m_TargetHeight,
                             m_Context->Is32BitColor(), m_Context->Is24BitDepth());
    SetBackBufferToVornaSurfaces(&m_Surface, *device);
    return device;
}

void VornaAppController::WantedSurface(int& samples, int& width, int& height, bool& use32BitColor,
                                       bool& use24BitDepth) const
{
    samples = GetTargetAntiAliasing(0);
    // The size asked for, else the screen's own.
    if (!GetRequestedResolution(&width, &height))
    {
        width = m_View->GetPixelWidth();
        height = m_View->GetPixelHeight();
    }
    use32BitColor = GetUse32BitDisplayBuffer();
    use24BitDepth = GetUse24BitDepthBuffer();
}

void VornaAppController::RecreateGLESSurfaceIfNeeded()
{
    if (!m_Context || !m_GraphicsInitialised)
        return;
    int samples = 0, width = 0, height = 0;
    bool use32BitColor = true, use24BitDepth = true;
    WantedSurface(samples, width, height, use32BitColor, use24BitDepth);
    const int systemW = m_View->GetPixelWidth();
    const int systemH = m_View->GetPixelHeight();
    bool needed = m_View->NeedsRecreate() || systemW != m_Context->GetWidth() ||
                  systemH != m_Context->GetHeight() || use32BitColor != m_Context->Is32BitColor() ||
                  use24BitDepth != m_Context->Is24BitDepth();
    if (m_Surface.systemFB)
    {
        needed = needed || width != m_Surface.targetW || height != m_Surface.targetH ||
                 (IsMultisampleSupported(m_Surface.api) && samples != m_Surface.msaaSamples);
    }
    else if (m_Context->HasGL())
        needed = needed || width != m_TargetWidth || height != m_TargetHeight;
    if (needed)
        RecreateGLESSurface();
}

void VornaAppController::RecreateGLESSurface()
{
    if (!m_Context || !m_GraphicsInitialised)
    {
        m_View->ClearRecreate();
        return;
    }
    int samples = 0, width = 0, height = 0;
    bool use32BitColor = true, use24BitDepth = true;
    WantedSurface(samples, width, height, use32BitColor, use24BitDepth);
    if (m_RenderDelegate)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderW = width;
        params.renderH = height;
        params.use32bitColor = use32BitColor;
        params.use24bitDepth = use24BitDepth;
        m_RenderDelegate->OnBeforeMainDisplaySurfaceRecreate(params);
    }
    m_Context->MakeCurrent();
    const unsigned bound = m_Context->HasGL() ? GetBoundGLESFramebuffer() : 0;
    const int systemW = m_View->GetPixelWidth();
    const int systemH = m_View->GetPixelHeight();
    if (systemW != m_Context->GetWidth() || systemH != m_Context->GetHeight() ||
        use32BitColor != m_Context->Is32BitColor() || use24BitDepth != m_Context->Is24BitDepth())
        m_Context->ResizeBackBuffer(systemW, systemH, use32BitColor, use24BitDepth);
    GfxDevice* device = GetGfxDevicePtr();
    if (m_Surface.systemFB && device)
    {
        auto& gles30 = static_cast<GfxDeviceGLES30&>(*device);
        if (RecreateRenderingSurface(&m_Surface, gles30, samples, width, height, use32BitColor,
                                     use24BitDepth))
            SetBackBufferToVornaSurfaces(&m_Surface, gles30);
        m_TargetWidth = m_Surface.targetW;
        m_TargetHeight = m_Surface.targetH;
    }
    else
    {
        // The 2.0 device: a target at the rendering size, or straight into the host's back buffer
        // at the screen size.
        m_TargetWidth = m_Context->GetWidth();
        m_TargetHeight = m_Context->GetHeight();
        if (device && m_Context->HasGL() &&
            m_ScaledBackBuffer.Resize(*device, width, height, m_Context->GetWidth(), m_Context->GetHeight(),
                                      use32BitColor, use24BitDepth) &&
            m_ScaledBackBuffer.IsActive())
        {
            m_TargetWidth = m_ScaledBackBuffer.GetWidth();
            m_TargetHeight = m_ScaledBackBuffer.GetHeight();
        }
        if (m_Context->HasGL())
            BindGLESFramebuffer(bound);
    }
    ::SetRenderingSize(m_TargetWidth, m_TargetHeight);
    SetWindowToRenderingSize(m_TargetWidth, m_TargetHeight);
    if (m_Options.frameWriter)
        m_Options.frameWriter->SetSize(m_TargetWidth, m_TargetHeight);
    m_View->ClearRecreate();
    if (m_RenderDelegate)
        m_RenderDelegate->OnAfterMainDisplaySurfaceRecreate();
    if (m_PlayerStarted && !m_Finished)
    {
        // The new surface gets a frame at once, which is not presented.
        m_InForcedRepaint = true;
        if (m_Glue.RunPlayerFrame() == PlayerFrameResult::Quit)
            Finish(0);
        FinishPendingRendering();
        m_InForcedRepaint = false;
    }
}

void VornaAppController::UpdateOrientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const int allowed = screen ? screen->GetAllowedOrientations() : 0;
    const int requested = ::GetRequestedOrientation();
    const int wanted = ChooseInterfaceOrientation(requested, allowed, m_View->ContentOrientation());
    // A fixed orientation also takes its shape: a landscape one the long side across.
    const bool shaped = !IsFixedOrientation(requested) ||
                        SizeFitsOrientation((int)m_View->GetWidth(), (int)m_View->GetHeight(), wanted);
    if (wanted != m_View->ContentOrientation() || !shaped)
        OrientVorna(wanted);
}

void VornaAppController::OrientVorna(int orientation)
{
    if (m_PlayerStarted)
        FinishPendingRendering();
    KeyboardDelegate::StartReorientation();
    m_View->WillRotateTo(orientation);
    m_RootController.SetInterfaceOrientation(orientation);
    if (m_RenderDelegate)
        m_RenderDelegate->OnOrientationChange(orientation);
    GetHostNotificationCenter().Post(kVornaViewWillRotateNotification);
    float width = 0.0f, height = 0.0f;
    OrientedScreenSize(m_View->GetWidth(), m_View->GetHeight(), orientation, width, height);
    m_View->LayoutSubviews(width, height);
    SetMainViewSize();
    // The view did rotate: a changed size gets its surface and a frame now.
    if (m_View->NeedsRecreate())
        RecreateGLESSurface();
    GetHostNotificationCenter().Post(kVornaViewDidRotateNotification);
    KeyboardDelegate::FinishReorientation();
}

void VornaAppController::SetMainViewSize()
{
    KeyboardDelegate::SetViewSize(m_View->GetWidth(), m_View->GetHeight());
}

void VornaAppController::CallbackGfxInited()
{
    m_GraphicsInitialised = true;
    if (m_RenderDelegate)
        m_RenderDelegate->MainDisplayInited(&m_Surface);
    m_Surface.allowScreenshot = true;
    GfxDevice* device = GetGfxDevicePtr();
    if (!m_Context || !device)
        return;
    // The launch image stays on screen while the first level loads.
    SplashScreenSettings splash;
    splash.imageFolder = m_Options.applicationFolder;
    splash.activityIndicatorStyle = SplashActivityIndicatorStyle(GetHostInfoPlist());
    splash.query.systemAtLeast7 = IsSystemVersionAtLeast(GetShellSystemVersion(), "7.0");
    splash.query.iPad = GetDeviceModel().rfind("iPad", 0) == 0;
    splash.query.supportedOrientations = SplashSupportedOrientations(GetHostInfoPlist());
    splash.query.orientation = m_View->ContentOrientation();
    splash.query.screenHeightPoints = m_View->GetHeight();
    splash.query.screenScale =
        m_View->GetHeight() > 0 ? m_View->GetPixelHeight() / m_View->GetHeight() : 1.0f;
    if (ShowSplashScreen(*device, m_TargetWidth, m_TargetHeight, splash))
    {
        if (m_Surface.systemFB)
        {
            const unsigned bound = GetBoundGLESFramebuffer();
            PreparePresentRenderingSurface(&m_Surface);
            BindGLESFramebuffer(bound);
        }
        else
            m_ScaledBackBuffer.Present(nullptr);
        m_Context->Present();
    }
}

void VornaAppController::CreateDisplayLink()
{
    int fps = m_Glue.GetDisplayLinkFrameRate();
    int interval = (int)(RefreshRate() / fps);
    m_RunLoop.StartDisplayLink([this] { RepaintDisplayLink(); }, interval < 1 ? 1 : interval);
}

void VornaAppController::CallbackFramerateChange(int fps)
{
    // At run time a target of 0 or below means every refresh.
    int interval = fps < 1 ? 1 : (int)(RefreshRate() / fps);
    m_RunLoop.SetDisplayLinkInterval(interval < 1 ? 1 : interval);
}

double VornaAppController::RefreshRate() const
{
    // Whole refreshes per second: 1 / (1 / 60) is not exactly 60.
    return std::round(1.0 / m_RunLoop.GetClock().GetRefreshInterval());
}

void VornaAppController::RepaintDisplayLink()
{
    if (m_ApplicationInactive || m_Finished)
        return;
    Repaint();
}

void VornaAppController::Repaint()
{
    if (m_Finished)
        return;
    if (m_Context)
        m_Context->MakeCurrent();
    UpdateOrientation();
    RecreateGLESSurfaceIfNeeded();
    if (m_Finished)
        return;
    // The web transport's reports reach their downloads here, as the run loop delivers them
    // between frames, never from inside the frame's web-stream step.
    DeliverWWWConnectionReports();
    // A keyboard shown during the last frame comes up now, as the system's would after the
    // show request returned.
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().ShowUI())
        KeyboardDelegate::Instance().KeyboardDidShow(Rectf(0.0f, m_View->GetHeight() - kKeyboardHeightPoints,
                                                           m_View->GetWidth(), kKeyboardHeightPoints));
    if (MoviePlayerContext* movie = MoviePlayerContext::CurrentPlayingContext())
    {
        movie->Update();
        if (movie->IsShowing())
        {
            DrawMovie(*movie);
            return;
        }
    }
    m_MovieView.Release();
    m_Glue.ProcessFrameInput();
    const PlayerFrameResult result = m_Glue.RunPlayerFrame();
    EndScrollFrame();
    if (result == PlayerFrameResult::Quit)
        Finish(0);
}

void VornaAppController::DrawMovie(const MoviePlayerContext& movie)
{
    const MoviePlayerController* player = movie.GetMoviePlayer();
    GfxDevice* device = GetGfxDevicePtr();
    if (!player || !device || !m_Context || !m_Context->HasGL())
        return;
    // The movie view over the paused engine: the device draws it and presents it as a frame.
    device->BeginFrame();
    m_MovieView.Draw(*device, player->GetCurrentFrame(), player->GetFrameNumber(),
                     player->GetBackgroundColor(), player->GetScalingMode(), m_TargetWidth, m_TargetHeight);
    device->EndFrame();
    device->PresentToDisplay();
}

void VornaAppController::RequestScreenshot(const std::string& fileName, int superSize)
{
    ScheduleScreenshot(fileName, superSize);
}

void VornaAppController::CallbackPresent()
{
    if (!m_Context || m_InForcedRepaint || m_ApplicationInactive)
        return;
    ++m_PresentedFrames;
    // The finished frame at the rendering size, before it is scaled and shown.
    auto captureFrame = [this]
    {
        if (m_Surface.allowScreenshot && IsScreenshotRequested())
            CaptureScreenshot();
        if (m_RenderDelegate)
            m_RenderDelegate->OnFrameResolved();
        if (m_Options.frameWriter)
            m_Options.frameWriter->FramePresented(m_PresentedFrames);
    };
    if (m_Surface.systemFB)
    {
        // The device's framebuffer binding stays its own.
        const unsigned bound = GetBoundGLESFramebuffer();
        PreparePresentRenderingSurface(&m_Surface, captureFrame);
        BindGLESFramebuffer(bound);
    }
    else
        m_ScaledBackBuffer.Present(captureFrame);
    m_Context->Present();
    if (m_Options.showFrame)
        m_Options.showFrame(*m_Context);
}

void VornaAppController::WillResignActive()
{
    PrintLifeCycle("-> applicationWillResignActive()");
    GetHostNotificationCenter().Post(kHostWillResignActiveNotification);
    if (m_PlayerStarted && !m_Finished)
    {
        m_Glue.SetPlayerPaused(true);
        StopCurrentMovie();
        m_Glue.RunFrameWhilePaused();
        RepaintDisplayLink();
    }
    m_ApplicationInactive = true;
}

void VornaAppController::DidEnterBackground()
{
    PrintLifeCycle("-> applicationDidEnterBackground()");
    GetHostNotificationCenter().Post(kHostDidEnterBackgroundNotification);
}

void VornaAppController::WillEnterForeground()
{
    PrintLifeCycle("-> applicationWillEnterForeground()");
    GetHostNotificationCenter().Post(kHostWillEnterForegroundNotification);
    RecreateGLESSurfaceIfNeeded();
}

void VornaAppController::DidReceiveMemoryWarning()
{
    PrintLifeCycle("WARNING -> applicationDidReceiveMemoryWarning()");
    GetHostNotificationCenter().Post(kHostDidReceiveMemoryWarningNotification);
}

void VornaAppController::WillTerminate()
{
    PrintLifeCycle("-> applicationWillTerminate()");
    GetHostNotificationCenter().Post(kHostWillTerminateNotification);
    if (!m_Finished)
    {
        // The movie view's texture and program, and the 2.0 target, go while their device lives.
        m_MovieView.Release();
        m_ScaledBackBuffer.Release();
        m_Glue.ShutdownPlayerOnTerminate();
        Finish(0);
    }
}

void VornaAppController::QuitRequested()
{
    if (m_Finished)
        return;
    m_Glue.RequestQuit();
    // Frames end the run once the quit went through; without frames to run it ends now.
    if (!m_PlayerStarted || m_ApplicationInactive)
    {
        m_MovieView.Release();
        m_ScaledBackBuffer.Release();
        m_Glue.ShutdownPlayerOnTerminate();
        Finish(0);
    }
}

void VornaAppController::TouchEvent(const HostTouch& touch)
{
    // The movie's cancel view lies over the window: its touches stop the movie, and none
    // reaches the paused engine.
    if (MoviePlayerContext* movie = MoviePlayerContext::CurrentPlayingContext();
        movie && movie->HasCancelView())
    {
        if (touch.phase == HostTouch::kEnded)
            movie->CancelViewTouchEnded();
        return;
    }
    if (m_TouchSink)
        m_TouchSink(touch);
}

void VornaAppController::KeyEvent(const std::string& name, bool down)
{
    if (m_KeySink)
        m_KeySink(name, down);
}

void VornaAppController::StartMotionSensors()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    SetMotionContentOrientation(m_View->ContentOrientation());
    ::StartMotionSensors(settings ? settings->accelerometerFrequency : 0);
}

void VornaAppController::PollMotionSensors()
{
    SetMotionContentOrientation(m_View->ContentOrientation());
    ::PollMotionSensors(m_View->ContentOrientation());
    PollGameControllers();
}
