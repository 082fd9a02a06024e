#pragma once
// The OpenGL ES 3.0 device's own tests run only in the binary's OpenGL ES 3.0 run
// (VORNA_TEST_GLES_API=3); in the 2.0 run they are skipped.

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <string>
#include <vector>

class GLES30DeviceTest : public GLES20DeviceTest
{
  protected:
    void SetUp() override;
    GfxDeviceGLES30& Device30() { return *static_cast<GfxDeviceGLES30*>(m_Device); }
};

using GLES30CallLog = GlesCallLog;
