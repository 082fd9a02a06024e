#pragma once
// Turning decoded video frames into GL textures on the main context. There is no texture cache
// for pixel buffers on this platform, so the plain-texture path always runs: two GL textures,
// the new frame uploaded into the back one and the two swapped. Frames are BGRA: uploaded as
// they are where the device takes BGRA, else swizzled to RGBA on the processor first. Main
// thread, with the GL context current.
#include <cstdint>
#include <vector>

struct VideoSamplingRecord
{
    // Always null here (no texture cache); kept so callers read as they would with one.
    void* cvTextureCache = nullptr;
    uint32_t cvTextureCacheTexture = 0;
    uint32_t glTex[2] = {0, 0};
    // The processor's RGBA copy where the device takes no BGRA.
    std::vector<uint8_t> swizzled;
};

// False: no texture cache here.
bool CVTextureCacheSupported();
void PrepareVideoSampling(VideoSamplingRecord* record);
void FreeVideoSampling(VideoSamplingRecord* record);
// The frame (rows top down, width x 4 bytes each) into the back texture, which becomes the
// current one; its GL name, 0 without a prepared record or frame.
uint32_t VideoSamplingTextureFromSampleBuffer(VideoSamplingRecord* record, const uint8_t* bgra, int width,
                                              int height);
uint32_t VideoSamplingCurrentTexture(const VideoSamplingRecord* record);
