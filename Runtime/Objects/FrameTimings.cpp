/*
 * Holds the single zero-initialised timing record and hands out its address.
 */
#include "Runtime/Objects/FrameTimings.h"

namespace
{
constinit FrameTimings s_FrameTimings = {};
}

FrameTimings* GetFrameTimings()
{
    return &s_FrameTimings;
}
