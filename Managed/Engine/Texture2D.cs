using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A two-dimensional texture. Scripts make them, read and write the pixels of readable ones, load
// PNG or JPEG bytes into them and encode them as PNG; a download's body becomes one
// (WWW.texture). Pixel writes reach the device at Apply.
public sealed class Texture2D : Texture
{
    public Texture2D(int width, int height)
    {
        Internal_Create(this, width, height, TextureFormat.ARGB32, true, false, IntPtr.Zero);
    }

    public Texture2D(int width, int height, TextureFormat format, bool mipmap)
    {
        Internal_Create(this, width, height, format, mipmap, false, IntPtr.Zero);
    }

    public void SetPixel(int x, int y, Color color)
    {
        INTERNAL_CALL_SetPixel(this, x, y, ref color);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Color GetPixel(int x, int y);

    // Blocks of pixels in one call, rows bottom first; a block outside the texture, or an array
    // that does not hold the block, raises an ArgumentException and changes nothing.
    public Color[] GetPixels()
    {
        return GetPixels(0, 0, width, height);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Color[] GetPixels(int x, int y, int blockWidth, int blockHeight);

    public void SetPixels(Color[] colors)
    {
        SetPixels(0, 0, width, height, colors);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetPixels(int x, int y, int blockWidth, int blockHeight, Color[] colors);

    public Color32[] GetPixels32()
    {
        return GetPixels32(0, 0, width, height);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Color32[] GetPixels32(int x, int y, int blockWidth, int blockHeight);

    public void SetPixels32(Color32[] colors)
    {
        SetPixels32(0, 0, width, height, colors);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetPixels32(int x, int y, int blockWidth, int blockHeight, Color32[] colors);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool LoadImage(byte[] data);

    public void Apply()
    {
        Apply(true, false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    // Null when the pixels cannot be encoded.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern byte[] EncodeToPNG();

    // From the active render target into the texture at (destX, destY).
    public void ReadPixels(Rect source, int destX, int destY)
    {
        INTERNAL_CALL_ReadPixels(this, ref source, destX, destY, true);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_Create(Texture2D self, int width, int height, TextureFormat format,
                                       bool mipmap, bool linear, IntPtr nativeTex);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetPixel(Texture2D self, int x, int y, ref Color color);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_ReadPixels(Texture2D self, ref Rect source, int destX, int destY,
                                                bool recalculateMipMaps);
}
}
