// Native side of the scripts' SystemInfo class: the device identity from the platform services
// and the graphics capabilities.
#include "Runtime/Core/Strings/PlatformQueries.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/SystemInfo.h"

namespace
{
// What the graphics layer reports of its device. The only device here is the null device,
// which draws nothing, has no render textures and no memory of its own.
struct GraphicsCapabilities
{
    float videoMemoryMB = 0.0f;
    const char* rendererName = "Null Device";
    const char* vendorName = "";
    const char* versionText = "NULL 1.0";
    int deviceID = 0;
    int vendorID = 0;
    int shaderLevel = 0;
    bool renderTexturesEnabled = false;
    bool depthRenderTextures = false;
    bool shadowsSupported = false;
    int renderTargetNPOTLevel = 0;
    bool has3DTextures = false;
    bool hasCompute = false;
    bool hasInstancing = false;
    int maxRenderTargets = 0;
    int npotSupport = 0;
    int maxTextureSize = 0;
};

const GraphicsCapabilities kCapabilities;

MonoString* SystemInfo_get_operatingSystem()
{
    return CreateScriptingStringFromStdString(GetOperatingSystemName());
}

MonoString* SystemInfo_get_processorType()
{
    return CreateScriptingStringFromStdString(GetProcessorTypeName());
}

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
    return static_cast<int>(kCapabilities.videoMemoryMB);
}

MonoString* SystemInfo_get_graphicsDeviceName()
{
    return CreateScriptingString(kCapabilities.rendererName);
}

MonoString* SystemInfo_get_graphicsDeviceVendor()
{
    return CreateScriptingString(kCapabilities.vendorName);
}

MonoString* SystemInfo_get_graphicsDeviceVersion()
{
    return CreateScriptingString(kCapabilities.versionText);
}

int SystemInfo_get_graphicsDeviceID()
{
    return kCapabilities.deviceID;
}

int SystemInfo_get_graphicsDeviceVendorID()
{
    return kCapabilities.vendorID;
}

int SystemInfo_get_graphicsShaderLevel()
{
    return kCapabilities.shaderLevel;
}

int SystemInfo_get_graphicsPixelFillrate()
{
    return -1;
}

MonoBoolean SystemInfo_get_supportsShadows()
{
    return kCapabilities.renderTexturesEnabled && kCapabilities.depthRenderTextures &&
           kCapabilities.shadowsSupported;
}

MonoBoolean SystemInfo_get_supportsRenderTextures()
{
    return kCapabilities.renderTexturesEnabled;
}

MonoBoolean SystemInfo_get_supportsImageEffects()
{
    return kCapabilities.renderTexturesEnabled && kCapabilities.renderTargetNPOTLevel > 0;
}

MonoBoolean SystemInfo_get_supports3DTextures()
{
    return kCapabilities.has3DTextures;
}

MonoBoolean SystemInfo_get_supportsComputeShaders()
{
    return kCapabilities.hasCompute;
}

MonoBoolean SystemInfo_get_supportsInstancing()
{
    return kCapabilities.hasInstancing;
}

int SystemInfo_get_supportedRenderTargetCount()
{
    return kCapabilities.renderTexturesEnabled ? kCapabilities.maxRenderTargets : 0;
}

int SystemInfo_get_npotSupport()
{
    return kCapabilities.npotSupport;
}

MonoString* SystemInfo_get_deviceUniqueIdentifier()
{
    return CreateScriptingStringFromStdString(GetDeviceUniqueIdentifier());
}

MonoString* SystemInfo_get_deviceModel()
{
    return CreateScriptingStringFromStdString(GetDeviceModel());
}

MonoBoolean SystemInfo_get_supportsAccelerometer()
{
    return SupportsAccelerometer();
}

// The input layer carries gyroscope rates (from the timeline or a window's sensors).
MonoBoolean SystemInfo_get_supportsGyroscope()
{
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

int SystemInfo_get_deviceType()
{
    return GetDeviceType();
}

int SystemInfo_get_maxTextureSize()
{
    return kCapabilities.maxTextureSize;
}

#define VORNA_SYSTEMINFO_CALL(name)                                                                          \
    {                                                                                                        \
        "VornaEngine.SystemInfo::" #name, BindInternalCall<&SystemInfo_##name>()                             \
    }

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
