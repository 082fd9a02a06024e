#pragma once

// No camera on this machine: no devices, and no session for any index.

#include "Platform/Camera/CameraSource.h"

class NullCameraSource final : public CameraSource
{
  public:
    std::vector<CameraDeviceInfo> GetDevices() const override { return {}; }
    std::unique_ptr<CameraSession> OpenSession(int) override { return nullptr; }
};
