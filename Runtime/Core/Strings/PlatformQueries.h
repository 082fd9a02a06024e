#pragma once

// This platform's constant answers to the managed API's system queries.
constexpr int kRuntimePlatformIOS = 8;
constexpr int kDeviceTypeHandheld = 1;

inline int GetRuntimePlatform()
{
    return kRuntimePlatformIOS;
}
inline bool SupportsAccelerometer()
{
    return true;
}
inline bool SupportsLocationService()
{
    return true;
}
inline int GetDeviceType()
{
    return kDeviceTypeHandheld;
}
