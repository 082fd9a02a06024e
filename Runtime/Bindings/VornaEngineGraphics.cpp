// Native side of the managed Graphics: a texture rectangle on the screen through the GUI's
// textured-rectangle routine. Inside an OnGUI repaint the GUI's projection is in force; anywhere
// else (a script's OnPostRender) the rectangle is taken in pixels of the current viewport from
// its top left, as the GUI places it, and the matrices are put back afterwards.
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

#include <cstddef>

namespace
{
// The managed InternalDrawTextureArguments, field for field, with the runtime's reference size.
struct ManagedDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

const ManagedRecordLayout
    s_DrawTextureArgumentsLayout("InternalDrawTextureArguments", sizeof(ManagedDrawTextureArguments),
                                 {{"screenRect", offsetof(ManagedDrawTextureArguments, screenRect)},
                                  {"texture", offsetof(ManagedDrawTextureArguments, texture)},
                                  {"sourceRect", offsetof(ManagedDrawTextureArguments, sourceRect)},
                                  {"leftBorder", offsetof(ManagedDrawTextureArguments, leftBorder)},
                                  {"rightBorder", offsetof(ManagedDrawTextureArguments, rightBorder)},
                                  {"topBorder", offsetof(ManagedDrawTextureArguments, topBorder)},
                                  {"bottomBorder", offsetof(ManagedDrawTextureArguments, bottomBorder)},
                                  {"color", offsetof(ManagedDrawTextureArguments, color)},
                                  {"mat", offsetof(ManagedDrawTextureArguments, material)}});

void Graphics_DrawTexture(const ManagedDrawTextureArguments* arguments)
{
    if (!s_DrawTextureArgumentsLayout.Matches())
        RaiseArgumentException(
            "VornaEngine.InternalDrawTextureArguments does not lie as the engine reads it");
    const ManagedDrawTextureArguments& a = *arguments;
    Texture* texture = ScriptingToObject<Texture>(a.texture);
    Material* material = ScriptingToObject<Material>(a.material);
    GfxDevice* device = GetGfxDevicePtr();
    if (GetGUI().IsDrawingGUI() || device == nullptr)
    {
        DrawGUITexture(a.screenRect, texture, a.sourceRect, a.leftBorder, a.rightBorder, a.topBorder,
                       a.bottomBorder, a.color, material);
        return;
    }
    GfxMatrixStateSaver saved(*device);
    int viewport[4] = {};
    device->GetViewport(viewport);
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, (float)viewport[2], (float)viewport[3], 0.0f, -1.0f, 100.0f);
    ApplyHalfTexelOffset(*device, true, projection);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f::identity);
    DrawGUITexture(a.screenRect, texture, a.sourceRect, a.leftBorder, a.rightBorder, a.topBorder,
                   a.bottomBorder, a.color, material);
}

const InternalCallBindingUnit s_GraphicsBindings("Graphics", {
                                                                 {"VornaEngine.Graphics::DrawTexture",
                                                                  BindInternalCall<&Graphics_DrawTexture>()},
                                                             });
} // namespace
