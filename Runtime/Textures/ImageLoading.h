#pragma once

// PNG and JPEG bytes into a Texture2D (texture image loading, downloaded images, photos). The
// texture takes the decoded size and format: ARGB32 from PNG, RGB24 from JPEG, keeping its
// mip-map setting; a texture that already has that size and format keeps its buffer.

#include <cstddef>

class Texture2D;

// JPEG first, then PNG; when neither decodes, the texture becomes the 8x8 RGB24 error image (a
// red question mark on white, no mip maps) and a warning names the texture and both decoders'
// reasons. Then, with makeNonReadable, the texture is made non-readable as Texture2D::Apply
// does, and it is updated (mip maps rebuilt, uploaded). Always true: the answer does not tell
// the error image from a loaded one (the warning does). compress has no effect (no device
// reports compressing on load).
bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress,
                                 bool makeNonReadable);

// The decoders alone: false, the texture as it was or holding part of the image, when the data
// does not decode.
bool LoadJPEGIntoTexture(Texture2D& texture, const void* data, size_t size);
bool LoadPNGIntoTexture(Texture2D& texture, const void* data, size_t size);
