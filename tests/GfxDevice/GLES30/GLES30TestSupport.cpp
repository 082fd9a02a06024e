/*
 * Skips before the base fixture's set-up, so nothing is created outside the ES 3.0 run.
 */
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

void GLES30DeviceTest::SetUp()
{
    if (GetTestGlesApi() != 3)
        GTEST_SKIP() << "runs in the OpenGL ES 3.0 run of this binary";
    GLES20DeviceTest::SetUp();
}
