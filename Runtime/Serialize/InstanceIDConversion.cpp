/*
 * Routes reference conversion through one replaceable seam. The base class methods are the null
 * form: every reference converts to instance ID 0, and every instance ID to the pair (0, 0).
 */
#include "Runtime/Serialize/InstanceIDConversion.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IInstanceIDConversion> s_InstanceIDConversionSeam;
} // namespace

int32_t IInstanceIDConversion::FileAndPathIDToInstanceID(int32_t, int32_t)
{
    return 0;
}

void IInstanceIDConversion::InstanceIDToFileAndPathID(int32_t, int32_t& fileID, int32_t& pathID)
{
    fileID = 0;
    pathID = 0;
}

IInstanceIDConversion& GetInstanceIDConversion()
{
    return s_InstanceIDConversionSeam.Get();
}

IInstanceIDConversion* SetInstanceIDConversion(IInstanceIDConversion* conversion)
{
    return s_InstanceIDConversionSeam.Set(conversion);
}
