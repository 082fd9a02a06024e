#pragma once

#include <cstdint>

// Hands out the IDs of objects made at run time: -12, -14, ... (the counter keeps the value
// given out). Callers hold the global object mutex.
class RunTimeInstanceIDCounter
{
  public:
    static constexpr int32_t kInitialValue = -10;
    static constexpr int32_t kReservedValue = -10000;

    int32_t Next()
    {
        m_Value -= 2;
        return m_Value;
    }
    // Skips past the IDs below -10000 once the global managers have loaded; never moves back.
    void Reserve()
    {
        if (m_Value > kReservedValue)
            m_Value = kReservedValue;
    }
    int32_t GetValue() const { return m_Value; }

  private:
    int32_t m_Value = kInitialValue;
};
