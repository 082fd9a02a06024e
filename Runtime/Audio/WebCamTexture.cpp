/*
 * Drives a MyAVController from the texture's play state and moves its frames into the texture's
 * image. Play opens the capture on first use, Pause keeps it open, and Stop closes it and releases
 * the image. Update polls for a new frame, sizes the image to it, copies and uploads.
 * m_CaptureStarted is true only while an opened controller exists, which lets Play and Pause use
 * the controller without a null check.
 */
#include "Runtime/Audio/WebCamTexture.h"

#include "Runtime/Audio/MyAVController.h"
#include "Runtime/Audio/WebCamDevices.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Textures/Image/TextureFormat.h"

VORNA_IMPLEMENT_OBJECT_CLASS(WebCamTexture, kConcreteClass)

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    // Virtual calls in a destructor do not reach further derived classes, so this runs the Stop
    // below.
    Stop();
}

int WebCamTexture::FindDeviceIndex() const
{
    const std::vector<WebCamDevice> devices = GetWebCamDevices();
    if (GetDevice().empty())
    {
        if (!devices.empty())
            return 0;
        ErrorString(
            "No available webcams are found. Either there is no webcam connected, or they are all in use by "
            "other applications (like Skype).");
        return -1;
    }
    // Compares with the names made unique by GetWebCamDevices, so a second "Cam" is found as "Cam
    // 1". The position found is the index InitCapture expects.
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == GetDevice())
            return (int)i;
    ErrorString("Cannot find webcam device " + GetDevice() + ".");
    return -1;
}

void WebCamTexture::StartCapture()
{
    const int index = FindDeviceIndex();
    if (index < 0)
        return;
    m_Controller = std::make_unique<MyAVController>();
    // The cast drops the fraction of the rate: 29.97 is requested as 29.
    m_CaptureStarted =
        m_Controller->InitCapture(index, m_RequestedWidth, m_RequestedHeight, (int)m_RequestedFPS);
    // Discards the controller that failed to open, so the next Play starts again with a new one.
    if (!m_CaptureStarted)
        Stop();
}

void WebCamTexture::Play()
{
    // After a Pause the capture still counts as started, so Play resumes the same session and does
    // not look up the device again. Changed request values or device names take effect only after
    // a Stop.
    if (!m_CaptureStarted)
        StartCapture();
    if (!m_CaptureStarted)
        return;
    m_Controller->Start();
    BaseWebCamTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_CaptureStarted)
        m_Controller->Pause();
    BaseWebCamTexture::Pause();
}

void WebCamTexture::Stop()
{
    // With no controller there is no capture to close, so repeated calls only reach the base
    // class.
    if (m_Controller)
    {
        m_Controller->Stop();
        m_Controller.reset();
        m_CaptureStarted = false;
        ReleaseVideoMemory();
    }
    BaseWebCamTexture::Stop();
}

void WebCamTexture::Update()
{
    int width = 0;
    int height = 0;
    if (!m_Controller || !m_Controller->IsUpdated(width, height))
        return;
    // The first frame, or one of another size, sizes the image anew.
    if (!GetImageBuffer() || width != GetVideoWidth() || height != GetVideoHeight())
        if (!InitVideoMemory(width, height))
            return;
    // The image's rows may be wider than the picture, hence the padded width as stride. If a frame
    // of another size came in since IsUpdated, TakeFrame returns false and nothing is uploaded.
    if (m_Controller->TakeFrame(GetImageBuffer(), width, height, GetPaddedWidth()))
        UploadTextureData();
}

int WebCamTexture::GetCaptureWidth() const
{
    return m_Controller ? m_Controller->GetPresetWidth() : 0;
}

int WebCamTexture::GetCaptureHeight() const
{
    return m_Controller ? m_Controller->GetPresetHeight() : 0;
}

// Only the landscape angles depend on the camera's side: a front camera is half a turn from a back
// one there, so landscape left gives 180 instead of 0.
int WebCamTexture::RotationAngleFor(int screenOrientation, bool frontFacing)
{
    switch (screenOrientation)
    {
    case kPortrait:
        return 90;
    case kPortraitUpsideDown:
        return 270;
    case kLandscapeLeft:
        return frontFacing ? 180 : 0;
    case kLandscapeRight:
        return frontFacing ? 0 : 180;
    default:
        return 0;
    }
}

int WebCamTexture::GetVideoRotationAngle() const
{
    const ScreenManager* screen = GetScreenManagerPtr();
    // Without a controller the camera counts as not front facing.
    const bool front = m_Controller && m_Controller->IsFrontFacing();
    return RotationAngleFor(screen ? screen->GetScreenOrientation() : kOrientationUnknown, front);
}

int WebCamTexture::GetBufferTextureFormat() const
{
    return kTexFormatBGRA32;
}

bool WebCamTexture::CanSetReadable(bool readable) const
{
    // The playing check comes first, so even a request for the readable state is refused during
    // playback.
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    if (readable)
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
