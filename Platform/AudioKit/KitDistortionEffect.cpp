#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>

namespace AudioKit
{
namespace
{
// A soft clipper: y = (1 + k) x / (1 + k |x|) with k = 2 level / (1 - level); level 0 passes the
// signal unchanged.
class KitDistortionEffect final : public KitEffect
{
  public:
    void SetParameter(int index, float value) override
    {
        if (index != 0)
            return;
        const float level = value > 0.999f ? 0.999f : value;
        m_K = 2.0f * level / (1.0f - level);
    }

    void Process(const float* in, float* out, uint32_t frames, int channels) override
    {
        const size_t count = static_cast<size_t>(frames) * channels;
        for (size_t i = 0; i < count; ++i)
            out[i] = (1.0f + m_K) * in[i] / (1.0f + m_K * std::fabs(in[i]));
    }

  private:
    float m_K = 2.0f;
};
} // namespace

KitEffect* CreateKitDistortionEffect()
{
    return KitNew<KitDistortionEffect>(kMemoryDSPBuffer);
}
} // namespace AudioKit
