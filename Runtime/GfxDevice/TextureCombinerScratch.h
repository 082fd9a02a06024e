#pragma once

// Temporary storage of the resolved texture bindings and constant colours of a pass's
// fixed-function stages, on the stack. Stage counts are bounded by the texture units, so the
// scratch holds exactly that many entries of each kind; a larger count is our own bug (asserted)
// and is cut to the bound, and every access is checked against the count.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstring>

class TextureCombinerScratch
{
  public:
    static constexpr int kCapacity = kMaxSupportedTextureUnits;

    explicit TextureCombinerScratch(int count)
    {
        AssertMsg(count >= 0 && count <= kCapacity,
                  "Texture combiner scratch: more stages than texture units");
        m_Count = count < 0 ? 0 : count > kCapacity ? kCapacity : count;
        std::memset(m_Bindings, 0, sizeof(TexEnvBinding) * (size_t)m_Count);
    }

    int GetCount() const { return m_Count; }
    TexEnvBinding& Binding(int i)
    {
        AssertMsg(i >= 0 && i < m_Count, "Texture combiner scratch: binding index out of range");
        return m_Bindings[Clamp(i)];
    }
    Vector4f& Color(int i)
    {
        AssertMsg(i >= 0 && i < m_Count, "Texture combiner scratch: colour index out of range");
        return m_Colors[Clamp(i)];
    }
    const TexEnvBinding* Bindings() const { return m_Bindings; }
    const Vector4f* Colors() const { return m_Colors; }

  private:
    int Clamp(int i) const { return i < 0 ? 0 : i >= kCapacity ? kCapacity - 1 : i; }

    TexEnvBinding m_Bindings[kCapacity];
    Vector4f m_Colors[kCapacity];
    int m_Count;
};
