#pragma once

// The profiler the navigation manager hands the crowd every step: logging and timers switched
// on, and every hook doing nothing (the accumulated-time query answers -1).

#include "Runtime/Navigation/Core/NavMeshContext.h"

class CrowdProfiler : public dtContext
{
  public:
    CrowdProfiler()
    {
        m_LogEnabled = true;
        m_TimersEnabled = true;
    }
};
