// Native side of the scripts' SystemInfo class: the device identity from the platform services
// and the graphics capabilities the graphics layer detected.
#include "Runtime/Core/Strings/PlatformQueries.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
// What the graphics layer detected of its device (its defaults until a device fills them).
const DeviceCapabilities& Capabilities()
{
    // Asked anew on each call and never cached, so a getter called after a device has filled the
    // values reports the new ones.
    return GetDeviceCapabilities();
}

// The depth render-texture format's number.
constexpr int kDepthRenderTextureFormat = 1;

// These functions have no `self` parameter, because the managed members are static. Each string
// getter makes a managed string from a native one on each call.
MonoString* SystemInfo_get_operatingSystem()
{
    return CreateScriptingStringFromStdString(GetOperatingSystemName());
}

MonoString* SystemInfo_get_processorType()
{
    return CreateScriptingStringFromStdString(GetProcessorTypeName());
}

// Comes from the platform services, so it does not depend on a graphics device; the same goes for
// the memory size below.
int SystemInfo_get_processorCount()
{
    return GetProcessorCount();
}

int SystemInfo_get_systemMemorySize()
{
    return GetPhysicalMemoryMB();
}

int SystemInfo_get_graphicsMemorySize()
{
    // Scripts get the megabytes as an int, hence the cast.
    return static_cast<int>(Capabilities().videoMemoryMB);
}

// The name, vendor and version texts are the ones kept in the capabilities record; until a device
// fills it they are that record's defaults.
MonoString* SystemInfo_get_graphicsDeviceName()
{
    return CreateScriptingStringFromStdString(Capabilities().rendererName);
}

MonoString* SystemInfo_get_graphicsDeviceVendor()
{
    return CreateScriptingStringFromStdString(Capabilities().vendorName);
}

MonoString* SystemInfo_get_graphicsDeviceVersion()
{
    return CreateScriptingStringFromStdString(Capabilities().versionString);
}

// The numeric ID belongs with the vendor ID below; both are passed on as numbers, with no lookup
// of a name.
int SystemInfo_get_graphicsDeviceID()
{
    return Capabilities().deviceID;
}

int SystemInfo_get_graphicsDeviceVendorID()
{
    return Capabilities().vendorID;
}

int SystemInfo_get_graphicsShaderLevel()
{
    // Handed on as the plain number the capabilities hold, so scripts compare it as an integer.
    return Capabilities().shaderLevel;
}

int SystemInfo_get_graphicsPixelFillrate()
{
    // A constant, whatever the device: no fill rate is measured or looked up, so a script must be
    // ready for a negative number.
    return -1;
}

// MonoBoolean is a one-byte integer, so the bool worked out here reaches the script as 0 or 1.
MonoBoolean SystemInfo_get_supportsShadows()
{
    // Held by reference, so both fields tested below come from the same record.
    const DeviceCapabilities& caps = Capabilities();
    // Three conditions must hold together: render textures are enabled, the depth format's entry
    // in the table is set, and the device is not marked as without shadows. A device with the
    // depth format but with noShadows set therefore answers 0.
    return RenderTexture::IsEnabled() && caps.renderTextureFormats[kDepthRenderTextureFormat] &&
           !caps.noShadows;
}

// The shadow, image-effect and target-count answers test this same switch first, so turning render
// textures off turns those off with it.
MonoBoolean SystemInfo_get_supportsRenderTextures()
{
    return RenderTexture::IsEnabled();
}

MonoBoolean SystemInfo_get_supportsImageEffects()
{
    // The capability is a level and not a flag, so anything above 0 counts: 1 and 2 both give
    // true, 0 gives false.
    return RenderTexture::IsEnabled() && Capabilities().npotRenderTextures > 0;
}

// Read straight from the capabilities without the render-texture switch, as are the compute-shader
// and instancing answers.
MonoBoolean SystemInfo_get_supports3DTextures()
{
    return Capabilities().has3DTextures;
}

MonoBoolean SystemInfo_get_supportsComputeShaders()
{
    return Capabilities().hasComputeShaders;
}

MonoBoolean SystemInfo_get_supportsInstancing()
{
    return Capabilities().hasInstancing;
}

// The count is 0 while render textures are disabled, whatever the device could do.
int SystemInfo_get_supportedRenderTargetCount()
{
    // With maxRenderTargets at 4 the script sees 4 while render textures are enabled and 0 while
    // they are not.
    return RenderTexture::IsEnabled() ? Capabilities().maxRenderTargets : 0;
}

int SystemInfo_get_npotSupport()
{
    // Returns the level itself. This is the field for ordinary textures; the image-effect test
    // reads the separate npotRenderTextures.
    return Capabilities().npotTextures;
}

// Taken from the platform services on each call; nothing is stored here.
MonoString* SystemInfo_get_deviceUniqueIdentifier()
{
    return CreateScriptingStringFromStdString(GetDeviceUniqueIdentifier());
}

MonoString* SystemInfo_get_deviceModel()
{
    return CreateScriptingStringFromStdString(GetDeviceModel());
}

// The platform services are asked, in contrast to the gyroscope answer below, which is fixed.
MonoBoolean SystemInfo_get_supportsAccelerometer()
{
    return SupportsAccelerometer();
}

// The input layer carries gyroscope rates (from the timeline or a window's sensors).
MonoBoolean SystemInfo_get_supportsGyroscope()
{
    // Does not depend on the device, so a 1 here does not tell a script that real sensor data is
    // arriving.
    return 1;
}

MonoBoolean SystemInfo_get_supportsLocationService()
{
    return SupportsLocationService();
}

MonoBoolean SystemInfo_get_supportsVibration()
{
    return IsVibrationSupported();
}

// The platform's number is passed on unchanged, so its values must agree with those the managed
// side gives the same numbers.
int SystemInfo_get_deviceType()
{
    return GetDeviceType();
}

// The limit the graphics layer detected, unchanged by any quality setting here.
int SystemInfo_get_maxTextureSize()
{
    return Capabilities().maxTextureSize;
}

// Builds one table entry from the managed member's name. `get_deviceModel` gives the string
// "VornaEngine.SystemInfo::get_deviceModel" and the function SystemInfo_get_deviceModel, so a new
// native function must be named SystemInfo_ plus the managed name. A missing function fails to
// compile, but a name unknown to the managed class does not.
#define VORNA_SYSTEMINFO_CALL(name)                                                                          \
    {                                                                                                        \
        "VornaEngine.SystemInfo::" #name, BindInternalCall<&SystemInfo_##name>()                             \
    }

// A getter needs its line here as well as its definition; without it the function stays unbound.
const InternalCallBindingUnit s_SystemInfoBindings("SystemInfo",
                                                   {
                                                       VORNA_SYSTEMINFO_CALL(get_operatingSystem),
                                                       VORNA_SYSTEMINFO_CALL(get_processorType),
                                                       VORNA_SYSTEMINFO_CALL(get_processorCount),
                                                       VORNA_SYSTEMINFO_CALL(get_systemMemorySize),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsMemorySize),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsDeviceName),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsDeviceVendor),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsDeviceVersion),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsDeviceID),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsDeviceVendorID),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsShaderLevel),
                                                       VORNA_SYSTEMINFO_CALL(get_graphicsPixelFillrate),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsShadows),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsRenderTextures),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsImageEffects),
                                                       VORNA_SYSTEMINFO_CALL(get_supports3DTextures),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsComputeShaders),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsInstancing),
                                                       VORNA_SYSTEMINFO_CALL(get_supportedRenderTargetCount),
                                                       VORNA_SYSTEMINFO_CALL(get_npotSupport),
                                                       VORNA_SYSTEMINFO_CALL(get_deviceUniqueIdentifier),
                                                       VORNA_SYSTEMINFO_CALL(get_deviceModel),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsAccelerometer),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsGyroscope),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsLocationService),
                                                       VORNA_SYSTEMINFO_CALL(get_supportsVibration),
                                                       VORNA_SYSTEMINFO_CALL(get_deviceType),
                                                       VORNA_SYSTEMINFO_CALL(get_maxTextureSize),
                                                   });
} // namespace
