#include "Runtime/Shaders/EngineShaders.h"

#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"

void EngineShaders::InitializeRuntime()
{
    Shadeline::InitializeShadeline();
}

void EngineShaders::ReleaseRuntime()
{
    ShutdownShaders();
}

void EngineShaders::LoadErrorShader()
{
    // A bundle without the built-in resources draws failed shaders with nothing; the resource
    // manager reports the missing file.
    Shader::GetErrorShader();
}

void EngineShaders::ReleaseQueuedShaders()
{
    Shader::ReleaseQueuedParsedShaders();
}
