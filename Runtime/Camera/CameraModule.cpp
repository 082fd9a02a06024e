/*
 * Registers the camera system with the engine's modules: installing makes the cameras, renderers,
 * text mesh and shader services and hands each to its setter as an interface pointer. The trace
 * frame is shared state: it is set through SetCameraTraceFrame and read once, during installation.
 */
#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/CameraShaderRenderServices.h"
#include "Runtime/Camera/EngineCameras.h"
#include "Runtime/Camera/EngineRenderers.h"
#include "Runtime/Camera/MeshRendererTextMeshes.h"
#include "Runtime/Modules/ModuleInstaller.h"

namespace
{
int64_t s_CameraTraceFrame = 0;

void InstallCameraModule(ModuleInstaller& installer)
{
    installer.OnUninstall([] { s_CameraTraceFrame = 0; });
    EngineCameras& cameras = installer.Make<EngineCameras>();
    // Passed by value, so a later SetCameraTraceFrame does not reach cameras already installed.
    cameras.SetTraceFrame(s_CameraTraceFrame);
    installer.Provide(&SetCameras, static_cast<ICameras*>(&cameras));
    installer.Provide(&SetRenderers, static_cast<IRenderers*>(&installer.Make<EngineRenderers>()));
    installer.Provide(&SetTextMeshRenderer,
                      static_cast<ITextMeshRenderer*>(&installer.Make<MeshRendererTextMeshes>()));
    installer.Provide(&SetShaderRenderServices,
                      static_cast<IShaderRenderServices*>(&installer.Make<CameraShaderRenderServices>()));
}
} // namespace

const EngineModuleRecord kCameraModule = {"cameras", kNotInModuleTable, {}, &InstallCameraModule};

void SetCameraTraceFrame(int64_t frame)
{
    s_CameraTraceFrame = frame;
}
