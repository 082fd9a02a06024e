#pragma once

// WebCamTexture: the picture of a camera of the installed camera source, copied into the CPU
// image on the main thread each frame a new one arrived and uploaded. There is no texture cache
// here, so it stays readable. Serialized by name only.

#include "Runtime/Audio/BaseWebCamTexture.h"

#include <memory>

class MyAVController;

class WebCamTexture final : public BaseWebCamTexture
{
    VORNA_DECLARE_OBJECT_CLASS(WebCamTexture, Texture, 158)
  public:
    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);

    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    int GetBufferTextureFormat() const override;
    // Refused while playing ("Can't change readable state while already playing.") and for the
    // non-readable path, which needs a texture cache.
    bool CanSetReadable(bool readable) const override;
    bool IsCaptureStarted() const { return m_CaptureStarted; }

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    // The chosen preset's size (0 x 0 while stopped).
    int GetCaptureWidth() const;
    int GetCaptureHeight() const;

    // The angle a picture of the camera turns by under a screen orientation.
    static int RotationAngleFor(int screenOrientation, bool frontFacing);

  protected:
    ~WebCamTexture() override;

  private:
    void StartCapture();
    // The index of the device to open, -1 (logged) when there is none.
    int FindDeviceIndex() const;

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    bool m_CaptureStarted = false;
    std::unique_ptr<MyAVController> m_Controller;
};

VORNA_DECLARE_CLASS_REGISTRAR(WebCamTexture)
