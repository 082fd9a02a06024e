#pragma once
// The linear colour space while it lives, in place of the player settings' answer.
#include "Runtime/Core/Math/ActiveColorSpace.h"

class ScopedLinearColorSpace : public IActiveColorSpace
{
  public:
    ScopedLinearColorSpace() : m_Previous(SetIActiveColorSpace(this)) {}
    ~ScopedLinearColorSpace() override { SetIActiveColorSpace(m_Previous); }
    ScopedLinearColorSpace(const ScopedLinearColorSpace&) = delete;
    ScopedLinearColorSpace& operator=(const ScopedLinearColorSpace&) = delete;
    int GetActiveColorSpace() override { return 1; }

  private:
    IActiveColorSpace* m_Previous;
};
