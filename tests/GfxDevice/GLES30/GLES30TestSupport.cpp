#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <algorithm>

namespace
{
std::vector<std::string> s_GLES30Calls;
GlesCallObserver s_GLES30PreviousObserver = nullptr;

void RecordGLES30Call(const char* name)
{
    s_GLES30Calls.push_back(name);
}
} // namespace

void GLES30DeviceTest::SetUp()
{
    if (GetTestGlesApi() != 3)
        GTEST_SKIP() << "runs in the OpenGL ES 3.0 run of this binary";
    GLES20DeviceTest::SetUp();
}

GLES30CallLog::GLES30CallLog()
{
    s_GLES30Calls.clear();
    s_GLES30PreviousObserver = SetGlesCallObserver(&RecordGLES30Call);
}

GLES30CallLog::~GLES30CallLog()
{
    SetGlesCallObserver(s_GLES30PreviousObserver);
}

const std::vector<std::string>& GLES30CallLog::Calls() const
{
    return s_GLES30Calls;
}

int GLES30CallLog::Count(const char* name) const
{
    return (int)std::count(s_GLES30Calls.begin(), s_GLES30Calls.end(), std::string(name));
}

void GLES30CallLog::Clear()
{
    s_GLES30Calls.clear();
}
