#pragma once
// The texture formats of the OpenGL ES 2.0 device: the GL values of each texture format, the
// format actually uploaded when the context cannot take it (with the console warning for
// compressed families decoded on the CPU) and the byte sizes of compressed levels.

#include <cstdint>

struct GLES20TextureFormat
{
    int glFormat;   // also the internal format; compressed: the compressed internal format
    int srgbFormat; // the same for sRGB sampling
    int type;       // not used for compressed formats
    int fallback;   // the format uploaded instead (0: none, then 4)
};

// Formats 0-59; others get an empty record.
const GLES20TextureFormat& GetGLES20TextureFormat(int format);
bool IsCompressedTextureFamilyGLES20(int format);

struct GLES20UploadFormat
{
    int format = 0;
    bool compressedUpload = false;
    bool decompress = false;
};
// The format to upload (prints the family's warning when a compressed one is decoded instead).
GLES20UploadFormat GetUploadFormatGLES20(int format);

// Whether an upload of the given colour space (1 or 2 ask for sRGB sampling) takes the sRGB forms:
// only where the context has the sRGB formats (hasSRGB), else it gets the plain ones rather than
// a format the context refuses.
bool UsesSrgbUploadFormat(int colorSpace, bool hasSRGB);

// Internal format and bytes of one compressed level; false (internal 0) when the format has no
// compressed form on this device.
bool GetCompressedUploadParams(int format, bool srgb, int width, int height, uint32_t& internalFormat,
                               int& byteSize);
