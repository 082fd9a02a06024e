// Native side of VornaEngine.Texture, VornaEngine.Texture2D and VornaEngine.RenderTexture.
// Textures made from script are run-time objects bound to the managed object under
// construction; pixel calls refuse textures whose pixels scripts may not touch.
#include "Runtime/Bindings/ScreenReadPermission.h"
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <mono/metadata/object.h>

namespace
{
// Values handed to SetStoredColorSpace; the `linear` argument of Internal_Create picks between
// them.
constexpr int kColorSpaceLinear = 0;
constexpr int kColorSpaceGamma = 1;

// The texture, raising a VornaException naming it when scripts may not touch its pixels.
Texture2D& ReadableTexture(MonoObject* self)
{
    // Two separate refusals: a missing texture is stopped in the checked conversion, an unreadable
    // one by the test below.
    Texture2D& texture = ScriptingToObjectChecked<Texture2D>(self);
    if (!texture.IsReadable())
        RaiseVornaException(
            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
            "You can make the texture readable in the Texture Import Settings.",
            texture.GetName());
    return texture;
}

// Works for any kind of texture and reports the size of its data. Render textures have calls of
// their own, which ask GetWidth and GetHeight instead.
int Texture_Internal_GetWidth(MonoObject* texture)
{
    return ScriptingToObjectChecked<Texture>(texture).GetDataWidth();
}

int Texture_Internal_GetHeight(MonoObject* texture)
{
    return ScriptingToObjectChecked<Texture>(texture).GetDataHeight();
}

// The mode is passed on as a plain number; nothing here limits it to known values.
void Texture_set_filterMode(MonoObject* self, int mode)
{
    ScriptingToObjectChecked<Texture>(self).SetFilterMode(mode);
}

int RenderTexture_Internal_GetWidth(MonoObject* texture)
{
    return ScriptingToObjectChecked<RenderTexture>(texture).GetWidth();
}

int RenderTexture_Internal_GetHeight(MonoObject* texture)
{
    return ScriptingToObjectChecked<RenderTexture>(texture).GetHeight();
}

// Refused parameters leave no object behind and the managed object unbound.
void Texture2D_Internal_Create(MonoObject* self, int width, int height, int format, bool mipmap, bool linear,
                               intptr_t nativeTexture)
{
    // The native object is made first and tied to `self` only once its parameters have been
    // accepted.
    Texture2D* texture = CreateObjectFromCode<Texture2D>(MemoryLabel::Texture);
    if (texture == nullptr)
        RaiseVornaException("Failed to create texture because of invalid parameters.");
    // Puts the new object in its default state before InitTexture fills it.
    texture->Reset();
    // `format` is the script's number cast to the enum, so InitTexture has to judge whether it is
    // usable. `nativeTexture` is passed through untouched.
    if (!texture->InitTexture(width, height, static_cast<TextureFormat>(format),
                              mipmap ? Texture2D::kInitMipMaps : 0, 1, nativeTexture))
    {
        // The deletion has to come before the raise, because control does not come back from it
        // and the half-made texture would stay behind.
        DeleteObjectAndUnpersist(texture);
        RaiseVornaException("Failed to create texture because of invalid parameters.");
    }
    // linear = true stores 0, false stores 1. Set before FinishLoading, so the loading step can
    // already see it.
    texture->SetStoredColorSpace(linear ? kColorSpaceLinear : kColorSpaceGamma);
    // From here on the managed object stands for this texture. The binding precedes FinishLoading,
    // the last step of construction.
    BindScriptingObject(self, texture);
    texture->FinishLoading(kFinishLoadingFromCode);
}

void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color)
{
    // The colour arrives by address and is read only after the texture has passed the readable
    // test.
    ReadableTexture(self).SetPixel(0, x, y, *color);
}

// Returns the colour by value, whereas SetPixel takes it by address.
ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y)
{
    return ReadableTexture(self).GetPixel(0, x, y);
}

// Mathf.RoundToInt: halves to even, NaN to 0, saturated at the int range.
int RoundToIntLikeScripts(float value)
{
    // Needed as a case of its own: NaN fails both range tests below, and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode, which by default sends halves to even: 2.5
    // gives 2 and 3.5 gives 4. The work is done in double because it holds INT_MAX exactly, while
    // a float would round it up to 2147483648.
    const double rounded = std::nearbyint((double)value);
    // Also catches positive infinity. Both limits are tested before the cast, since converting a
    // double outside the int range is undefined.
    if (rounded >= (double)INT_MAX)
        return INT_MAX;
    if (rounded <= (double)INT_MIN)
        return INT_MIN;
    return (int)rounded;
}

// The texel under a ray hit: the hit's texture coordinate scaled by width and height and rounded
// as a script would, read as GetPixel reads it. One call where a pick made two.
void RaycastHit_INTERNAL_CALL_TexelUnderHit(MonoObject* collider, const Vector2f* barycentric, int face,
                                            MonoObject* texture, int width, int height, ColorRGBAf* result)
{
    // Both pointers are tested before either is used, so a null one stops the call before the
    // collider is looked at.
    EnsureNotNull(barycentric);
    EnsureNotNull(result);
    // The collider is converted unchecked, so a null one reaches the lookup as a null pointer.
    const Vector2f uv = CalculateRaycastTexCoordFromTable(ScriptingToObject<Collider>(collider), *barycentric,
                                                          (uint32_t)face);
    // The size comes from the script and is not compared with the texture's own. With uv.x = 0.5,
    // a width of 5 gives 2.5 and so texel 2, while a width of 256 gives 128. A uv of 1 gives
    // `width` itself, one past the last column, and GetPixel decides what that means.
    const int x = RoundToIntLikeScripts(uv.x * (float)width);
    const int y = RoundToIntLikeScripts(uv.y * (float)height);
    *result = ReadableTexture(texture).GetPixel(0, x, y);
}

// A block outside the texture is the script's mistake: an exception, not a logged error and a
// half-done copy.
Texture2D& BlockTexture(MonoObject* self, int x, int y, int width, int height)
{
    // Readability is tested first, so an unreadable texture gives that message even when the block
    // is wrong as well.
    Texture2D& texture = ReadableTexture(self);
    // The whole block must fit: in a texture 64 wide, a block of width 8 starting at x = 60 would
    // end at 68 and is refused. The message carries both sizes so that the script's author can see
    // which edge was crossed.
    if (!texture.ContainsPixelBlock(x, y, width, height))
        RaiseArgumentException("Pixel block (%d, %d, %d x %d) lies outside the %d x %d texture '%s'", x, y,
                               width, height, texture.GetDataWidth(), texture.GetDataHeight(),
                               texture.GetName());
    return texture;
}

// Shared by the float and the 8-bit reader. T, the managed class and the member function must
// describe the same colour type, because the member writes T values straight into the array's
// memory.
template <class T>
MonoArray* GetPixelBlock(MonoObject* self, int x, int y, int width, int height,
                         CommonScriptingClassIndex klass,
                         bool (Texture2D::*get)(int, int, int, int, T*) const)
{
    // Comes before the allocation, so a refused block costs no managed array.
    Texture2D& texture = BlockTexture(self, x, y, width, height);
    // The cast widens `width` before the multiplication: 50000 x 50000 is 2500000000, too much for
    // an int but still within a 32-bit size_t.
    const size_t count = (size_t)width * height;
    MonoArray* array = NewEngineValueArray(klass, count, sizeof(T));
    // An empty block returns an empty array; element 0 does not exist then, so its address is not
    // asked for.
    if (count > 0)
        (texture.*get)(x, y, width, height,
                       static_cast<T*>(GetScriptingArrayElementAddress(array, 0, sizeof(T))));
    return array;
}

// The writing counterpart of GetPixelBlock. Everything is tested before the member is called, so a
// refused call leaves the texture's pixels as they were.
template <class T>
void SetPixelBlock(MonoObject* self, int x, int y, int width, int height, MonoArray* colors,
                   bool (Texture2D::*set)(int, int, int, int, const T*))
{
    Texture2D& texture = BlockTexture(self, x, y, width, height);
    // Tested before the array is opened, and reported as an argument error like the other
    // mistakes.
    if (colors == nullptr)
        RaiseArgumentException("The colour array is null");
    int length = 0;
    // Gives the address of the elements and fills `length`; sizeof(T) tells it the element size
    // the native side expects.
    const void* data = EngineValueArrayData(colors, sizeof(T), length);
    // The length must match exactly: a 4 x 4 block takes 16 colours, and 15 or 17 raise. Both
    // sides are compared in 64 bits so that a large product cannot wrap round to a matching int.
    if ((int64_t)length != (int64_t)width * height)
        RaiseArgumentException("The colour array holds %d colours, the %d x %d block needs %lld", length,
                               width, height, (long long)width * height);
    // Skipped for an empty block, which needs an empty array and is no error.
    if (length > 0)
        (texture.*set)(x, y, width, height, static_cast<const T*>(data));
}

// Float colours: the native type ColorRGBAf goes with the managed class kCommonClassColor, and the
// 8-bit pair is used in GetPixels32.
MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int width, int height)
{
    return GetPixelBlock<ColorRGBAf>(self, x, y, width, height, kCommonClassColor, &Texture2D::GetPixels);
}

void Texture2D_SetPixels(MonoObject* self, int x, int y, int width, int height, MonoArray* colors)
{
    SetPixelBlock<ColorRGBAf>(self, x, y, width, height, colors, &Texture2D::SetPixels);
}

// The same block rules as GetPixels with 8-bit components, so each element is smaller.
MonoArray* Texture2D_GetPixels32(MonoObject* self, int x, int y, int width, int height)
{
    return GetPixelBlock<ColorRGBA32>(self, x, y, width, height, kCommonClassColor32,
                                      &Texture2D::GetPixels32);
}

// Differs from SetPixels only in the element type; an array of the float colours does not fit
// here.
void Texture2D_SetPixels32(MonoObject* self, int x, int y, int width, int height, MonoArray* colors)
{
    SetPixelBlock<ColorRGBA32>(self, x, y, width, height, colors, &Texture2D::SetPixels32);
}

bool Texture2D_LoadImage(MonoObject* self, MonoArray* data)
{
    // The plain checked conversion, not ReadableTexture, so this call does not ask whether scripts
    // may touch the present pixels.
    Texture2D& texture = ScriptingToObjectChecked<Texture2D>(self);
    // A null array and an empty one are treated alike: size 0 and a null pointer, with the answer
    // left to the loader.
    const int size = data != nullptr ? GetScriptingArrayLength(data) : 0;
    const void* bytes = size > 0 ? GetScriptingArrayElementAddress(data, 0, 1) : nullptr;
    // Read before loading, so the decision rests on the format the texture has when the script
    // calls.
    const TextureFormat format = texture.GetTextureFormat();
    // A texture already in one of these formats asks for the new image to be compressed too. The
    // test is a range, so it depends on the enum keeping the values from DXT1 to DXT5 together.
    const bool compress = format >= kTexFormatDXT1 && format <= kTexFormatDXT5;
    return LoadMemoryBufferIntoTexture(texture, bytes, static_cast<size_t>(size), compress, false);
}

void Texture2D_Apply(MonoObject* self, bool updateMipmaps, bool makeNoLongerReadable)
{
    // Passes the readable test as well, so Apply is not run on a texture already closed to
    // scripts.
    ReadableTexture(self).Apply(updateMipmaps, makeNoLongerReadable);
}

void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        bool recalculateMipMaps)
{
    // The destination must be readable before the question of the screen is even asked.
    Texture2D& texture = ReadableTexture(self);
    // Has to stand ahead of ReadPixels, so that no screen pixel is copied when permission is
    // missing.
    if (!IsScreenReadAllowed())
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded "
                               "texture without proper crossdomain.xml authorization");
    // The device is asked only if there is one; without it `flip` is false.
    const bool flip = HasGfxDevice() && GetGfxDevice().GetFlipProjectionY();
    // The casts cut off the fraction instead of rounding: a source with x = 10.9 and width 63.9 is
    // read from 10 with width 63.
    texture.ReadPixels(0, static_cast<int>(source->x), static_cast<int>(source->y),
                       static_cast<int>(source->width), static_cast<int>(source->height), destX, destY, flip,
                       recalculateMipMaps);
}

MonoArray* Texture2D_EncodeToPNG(MonoObject* self)
{
    Texture2D& texture = ReadableTexture(self);
    // The encoded size is known only after encoding, so the data goes to a native buffer first and
    // the managed array is made to fit.
    dynamic_array<uint8_t> bytes(MemoryLabel::DynamicArray);
    // A failed encoding returns null to the script and raises nothing; an unreadable texture has
    // already raised above.
    if (!texture.EncodeToPNG(bytes))
        return nullptr;
    MonoArray* array = NewScriptingArray(mono_get_byte_class(), bytes.size());
    // The same guard as in the other array copies: no element address is taken from an empty
    // array.
    if (!bytes.empty())
        std::memcpy(GetScriptingArrayElementAddress(array, 0, 1), bytes.data(), bytes.size());
    return array;
}

// One unit serves four managed classes: besides Texture2D it holds entries for Texture,
// RenderTexture and RaycastHit, so the class in each string matters and not the unit's name.
const InternalCallBindingUnit s_Texture2DBindings(
    "Texture2D",
    {
        {"VornaEngine.Texture::Internal_GetWidth", BindInternalCall<&Texture_Internal_GetWidth>()},
        {"VornaEngine.Texture::Internal_GetHeight", BindInternalCall<&Texture_Internal_GetHeight>()},
        {"VornaEngine.Texture::set_filterMode", BindInternalCall<&Texture_set_filterMode>()},
        {"VornaEngine.RenderTexture::Internal_GetWidth",
         BindInternalCall<&RenderTexture_Internal_GetWidth>()},
        {"VornaEngine.RenderTexture::Internal_GetHeight",
         BindInternalCall<&RenderTexture_Internal_GetHeight>()},
        {"VornaEngine.Texture2D::Internal_Create", BindInternalCall<&Texture2D_Internal_Create>()},
        {"VornaEngine.Texture2D::INTERNAL_CALL_SetPixel",
         BindInternalCall<&Texture2D_INTERNAL_CALL_SetPixel>()},
        {"VornaEngine.Texture2D::GetPixel", BindInternalCall<&Texture2D_GetPixel>()},
        {"VornaEngine.RaycastHit::INTERNAL_CALL_TexelUnderHit",
         BindInternalCall<&RaycastHit_INTERNAL_CALL_TexelUnderHit>()},
        {"VornaEngine.Texture2D::GetPixels", BindInternalCall<&Texture2D_GetPixels>()},
        {"VornaEngine.Texture2D::SetPixels", BindInternalCall<&Texture2D_SetPixels>()},
        {"VornaEngine.Texture2D::GetPixels32", BindInternalCall<&Texture2D_GetPixels32>()},
        {"VornaEngine.Texture2D::SetPixels32", BindInternalCall<&Texture2D_SetPixels32>()},
        {"VornaEngine.Texture2D::LoadImage", BindInternalCall<&Texture2D_LoadImage>()},
        {"VornaEngine.Texture2D::Apply", BindInternalCall<&Texture2D_Apply>()},
        {"VornaEngine.Texture2D::INTERNAL_CALL_ReadPixels",
         BindInternalCall<&Texture2D_INTERNAL_CALL_ReadPixels>()},
        {"VornaEngine.Texture2D::EncodeToPNG", BindInternalCall<&Texture2D_EncodeToPNG>()},
    });
} // namespace
