#pragma once

// A video texture fed by a camera named by its device name (empty: the first camera).

#include "Runtime/Audio/BaseVideoTexture.h"

#include <string>

class BaseWebCamTexture : public BaseVideoTexture
{
  public:
    using BaseVideoTexture::BaseVideoTexture;

    const std::string& GetDevice() const { return m_DeviceName; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }

  protected:
    ~BaseWebCamTexture() override = default;

  private:
    std::string m_DeviceName;
};
