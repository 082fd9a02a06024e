#include "Runtime/Animation/LegacyCurveID.h"

uint32_t ComputeElfHash(const char* text, size_t length)
{
    uint32_t hash = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Bytes above 127 count as negative, as a signed char.
        hash = (hash << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
        const uint32_t high = hash & 0xF0000000u;
        hash = hash ^ high ^ (high >> 24);
    }
    return hash;
}

int32_t ComputeLegacyCurveIDHash(const std::string& path, const std::string& attribute)
{
    const uint32_t hash =
        ComputeElfHash(path.data(), path.size()) ^ 4u ^ ComputeElfHash(attribute.data(), attribute.size());
    // 0 and 1 mark empty and deleted slots of the binder's identifier set.
    return hash < 2 ? 2 : static_cast<int32_t>(hash);
}
