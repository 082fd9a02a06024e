/*
 * Connects the canvas UI to the engine through one record: one function registers the classes, the
 * other installs the reparenting calls and the player-loop hooks.
 */
#include "Runtime/GUI/Canvas/UICanvasModule.h"

#include "Runtime/GUI/Canvas/Canvas.h"
#include "Runtime/GUI/Canvas/RectTransform.h"
#include "Runtime/GUI/Canvas/RectTransformReparenting.h"
#include "Runtime/GUI/Canvas/UIRenderer.h"
#include "Runtime/Modules/ModuleInstaller.h"

namespace
{
void RegisterUICanvasClasses()
{
    AddNativeClassRegistrar(UI::UIRenderer::kClassID, &UI::RegisterClass_UIRenderer);
    AddNativeClassRegistrar(UI::RectTransform::kClassID, &UI::RegisterClass_RectTransform);
    AddNativeClassRegistrar(UI::Canvas::kClassID, &UI::RegisterClass_Canvas);
}

void InstallUICanvasModule(ModuleInstaller& installer)
{
    installer.Provide(&SetRectTransformReparenting, static_cast<IRectTransformReparenting*>(
                                                        &installer.Make<UI::RectTransformReparenting>()));
    // The hooks take static functions, which find the root canvases themselves, so no canvas has
    // to exist at installation.
    installer.FillHook(kCanvasEarlyHook, &UI::Canvas::UpdateRootLayouts);
    installer.FillHook(kCanvasBeforeRenderingHook, &UI::Canvas::SubmitRootsToCameras);
    installer.FillHook(kCanvasAfterCamerasHook, &UI::Canvas::RenderRootOverlays);
}
} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// record would be local to this file.
const EngineModuleRecord kUICanvasModule = {
    "ui canvas", kEngineModuleUICanvas, {&RegisterUICanvasClasses, nullptr}, &InstallUICanvasModule};
