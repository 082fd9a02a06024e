// Native side of the managed GUITexture: its tint (which rebuilds its properties), its texture
// and its pixel inset (which does not).
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Textures/Texture.h"

namespace
{
void GUITexture_get_color(MonoObject* self, ColorRGBAf* color)
{
    *color = ScriptingToObjectChecked<GUITexture>(self).GetColor();
}

void GUITexture_set_color(MonoObject* self, const ColorRGBAf* color)
{
    ScriptingToObjectChecked<GUITexture>(self).SetColor(*color);
}

MonoObject* GUITexture_get_texture(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<GUITexture>(self).GetTexture());
}

void GUITexture_get_pixelInset(MonoObject* self, Rectf* inset)
{
    *inset = ScriptingToObjectChecked<GUITexture>(self).GetPixelInset();
}

void GUITexture_set_pixelInset(MonoObject* self, const Rectf* inset)
{
    ScriptingToObjectChecked<GUITexture>(self).SetPixelInset(*inset);
}

const InternalCallBindingUnit s_GUITextureBindings(
    "GUITexture",
    {
        {"VornaEngine.GUITexture::INTERNAL_get_color", BindInternalCall<&GUITexture_get_color>()},
        {"VornaEngine.GUITexture::INTERNAL_set_color", BindInternalCall<&GUITexture_set_color>()},
        {"VornaEngine.GUITexture::get_texture", BindInternalCall<&GUITexture_get_texture>()},
        {"VornaEngine.GUITexture::INTERNAL_get_pixelInset", BindInternalCall<&GUITexture_get_pixelInset>()},
        {"VornaEngine.GUITexture::INTERNAL_set_pixelInset", BindInternalCall<&GUITexture_set_pixelInset>()},
    });
} // namespace
