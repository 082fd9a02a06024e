/*
 * Shares one string, built on first call, with every caller.
 */
#include "Runtime/GfxDevice/LoadingShaderName.h"

std::string& GetLoadingShaderNameStorage()
{
    static std::string s_LoadingShaderName;
    return s_LoadingShaderName;
}
