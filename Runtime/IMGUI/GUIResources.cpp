/*
 * Makes or finds the GUI's shared materials, clip texture, font and skin when they are asked for.
 * The three material getters go through one helper, which also makes the clip texture and, when
 * there is a global property sheet, publishes it there, so the mask is in place before a caller
 * draws. The skin slots hold instance IDs that are resolved again on each request.
 */
#include "Runtime/IMGUI/GUIResources.h"

#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/IMGUI/Internal/GUIResourcesState.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/GLTextureSettings.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
constexpr int kClipTextureSize = 16;
constexpr int kBuiltinSkinCount = 3;

PPtr<Texture2D> s_ClipTexture;
PPtr<Material> s_BlitMaterial;
PPtr<Material> s_BlendMaterial;
PPtr<Material> s_ClipTextMaterial;
// A skin that does not resolve is looked up again on every call, so one that loads later (or
// loads again after an unload) is found; its absence is not an error.
int32_t s_BuiltinSkins[kBuiltinSkinCount] = {};

Texture2D* CreateClipTexture()
{
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(kClipTextureSize, kClipTextureSize, kTexFormatAlpha8, 0, 1);
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kClipTextureSize; ++y)
        for (int x = 0; x < kClipTextureSize; ++x)
        {
            // Texels 1 to 14 on both axes get 255, and row or column 0 and 15 get 0. Clamping
            // repeats the edge texel for coordinates outside the texture, so this frame makes
            // everything beyond the clip rect transparent; an opaque edge would mask nothing.
            const bool inside = x > 0 && x < kClipTextureSize - 1 && y > 0 && y < kClipTextureSize - 1;
            pixels[y * kClipTextureSize + x] = inside ? 255 : 0;
        }
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetWrapMode(kTexWrapClamp);
    // The loop wrote straight into the raw image, so the update has to follow it to pass on the
    // finished pixels.
    texture->UpdateImageDataDontTouchMipmap();
    return texture;
}

// The global sheet may have been made again (the shader runtime restarted): publish once more.
void PublishClipTexture(Texture2D& texture)
{
    Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    if (sheet == nullptr)
        return;
    static const int s_ClipTextureID = FastPropertyName::GetID("_GUIClipTexture");
    // Each successful material request comes through here, so the sheet is written only when its
    // entry is missing or holds another texture, such as one from before the clip texture was made
    // again.
    const Shadeline::TexEnvState* published = sheet->FindTexEnvState(s_ClipTextureID);
    if (published != nullptr && published->GetTexture() == &texture)
        return;
    Shadeline::TextureOptions options;
    options.matrixName = "_GUIClipTextureMatrix";
    options.dimension = kTexDim2D;
    options.texGen = kTexGenEyeLinear;
    sheet->SetTexEnvFromOptions(s_ClipTextureID, options);
    sheet->SetTexture(s_ClipTextureID, &texture);
}

Material* GetGUIMaterial(PPtr<Material>& slot, const char* shaderName, const char* resourceName)
{
    // The clip texture is checked on each request that yields a material, not just on the first,
    // so a texture or sheet that was replaced in the meantime is put right before drawing. With no
    // material the clip texture is left alone and the caller gets null.
    Material* material = GetHiddenMaterial(slot, shaderName, resourceName);
    if (material != nullptr)
        InitializeGUIClipTexture();
    return material;
}
} // namespace

void InitializeGUIClipTexture()
{
    Texture2D* texture = s_ClipTexture;
    if (texture == nullptr)
    {
        texture = CreateClipTexture();
        s_ClipTexture = texture;
    }
    PublishClipTexture(*texture);
}

Texture2D* GetGUIClipTexture()
{
    return s_ClipTexture;
}

Material* GetGUIBlitMaterial()
{
    return GetGUIMaterial(s_BlitMaterial, "Hidden/Internal-GUITextureBlit", "Internal-GUITextureBlit.shader");
}

Material* GetGUIBlendMaterial()
{
    return GetGUIMaterial(s_BlendMaterial, "Hidden/Internal-GUITextureClip",
                          "Internal-GUITextureClip.shader");
}

Material* GetGUIClipTextMaterial()
{
    return GetGUIMaterial(s_ClipTextMaterial, "Hidden/Internal-GUITextureClipText",
                          "Internal-GUITextureClipText.shader");
}

Font* GetBuiltinFont()
{
    // The error is logged on each failing call, and the caller still receives null and must handle
    // it.
    Font* font = GetBuiltinDefaultFont();
    if (font == nullptr)
        ErrorString("Couldn't load default font or font material!");
    return font;
}

Object* GetBuiltinSkin(int index)
{
    if (index < 0 || index >= kBuiltinSkinCount)
        return nullptr;
    // An ID of 0 means no skin and is not looked up. The class check turns an ID that resolves to
    // some other kind of object into null, so callers can rely on getting a script object.
    auto resolve = [](int32_t instanceID) -> Object*
    {
        Object* object = instanceID != 0 ? DereferenceInstanceID(instanceID) : nullptr;
        return object != nullptr && object->IsDerivedFrom(kMonoBehaviourClassID) ? object : nullptr;
    };
    // Slot 0 is refreshed whichever valid index was asked for, and a failed lookup stores 0 so
    // that the next call tries again. Asking for index 1 may therefore load the skin into slot 0
    // and still return null, while -1 or 3 is turned away above without a lookup.
    if (resolve(s_BuiltinSkins[0]) == nullptr)
    {
        Object* skin = GetBuiltinResourceManager().GetResource(kMonoBehaviourClassID,
                                                               "GameSkin/GameSkin.guiskin", false);
        s_BuiltinSkins[0] = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    return resolve(s_BuiltinSkins[index]);
}

Object* GetDefaultSkin()
{
    return GetBuiltinSkin(0);
}

void DestroyGUIResourcesForTesting()
{
    // The sheet entry is removed before the texture is destroyed, so the global sheet does not go
    // on naming a dead texture.
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->RemoveTexEnv(FastPropertyName::GetID("_GUIClipTexture"));
    if (Texture2D* texture = s_ClipTexture)
        DestroyObjectImmediate(texture);
    s_ClipTexture = PPtr<Texture2D>();
    // The materials are only dropped from their slots here, not destroyed; the next request goes
    // through the lookup again.
    s_BlitMaterial = s_BlendMaterial = s_ClipTextMaterial = PPtr<Material>();
    for (int32_t& skin : s_BuiltinSkins)
        skin = 0;
}
