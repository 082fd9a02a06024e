#pragma once
// The texture formats of the OpenGL ES 3.0 device: how each texture format reaches GL (sized
// internal formats, compressed forms including ETC2, EAC and ASTC, and what is converted on the
// CPU first) and the family names its warnings print.

enum GLES30TextureFormatKind
{
    kGLES30FormatNone = 0,
    kGLES30FormatNative = 1,
    kGLES30FormatConvert = 2,
    kGLES30FormatCompressed = 3,
};

struct GLES30TextureFormat
{
    int kind;                    // GLES30TextureFormatKind
    unsigned internalFormat;     // compressed: the compressed internal format
    unsigned srgbInternalFormat; // 0: no sRGB form
    unsigned format;             // not used for compressed formats
    unsigned type;               //
    int convertTo;               // kind 2: the texture format uploaded instead
};

// Formats 0-59; others get an empty record (kind 0).
const GLES30TextureFormat& GetGLES30TextureFormat(int format);
// "PVRTC", "DXT", "ETC1", "ATC", "ETC2", "EAC" or "UNKNOWN": the device's own copy of the
// textures' GetCompressedTextureFamilyName, which sits above the device.
const char* GetCompressedTextureFamilyNameGLES30(int format);
