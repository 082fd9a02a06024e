#pragma once

// A camera of our own for tests and for players that name it in their settings: its devices
// (one "Synthetic Camera" facing back unless given others) take every size, and a started
// session draws a moving test pattern on its thread "cameraQueue" at the chosen rate (30 frames
// per second unless set).

#include "Platform/Camera/CameraSource.h"

class SyntheticCameraSource final : public CameraSource
{
  public:
    SyntheticCameraSource();
    explicit SyntheticCameraSource(std::vector<CameraDeviceInfo> devices);

    std::vector<CameraDeviceInfo> GetDevices() const override { return m_Devices; }
    std::unique_ptr<CameraSession> OpenSession(int deviceIndex) override;

    // The pattern of a frame: a gradient (blue across, green down) under red bars eight pixels
    // wide that move four pixels a frame; alpha 255. Rows top down.
    static void DrawPattern(unsigned char* bgra, int width, int height, unsigned frameNumber);

  private:
    std::vector<CameraDeviceInfo> m_Devices;
};
