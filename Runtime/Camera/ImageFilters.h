#pragma once

// Image filters of one camera: scripts that take the rendered frame and write the next one. The
// camera renders into a temporary texture; each filter reads the previous result and writes the
// next, the last one the camera's own target. Filters of the opaque stage run after opaque
// geometry, the others at the end of the camera's frame. The temporary textures come from the
// pool and live from Prepare to the end of the final stage. Main thread.

#include <vector>

class Component;
class RenderTexture;

struct ImageFilter
{
    typedef void (*Callback)(Component* script, RenderTexture* source, RenderTexture* destination);

    // The script component whose filter this is (its place on its game object orders the filters).
    Component* script = nullptr;
    Callback callback = nullptr;
    // The filter's output is low dynamic range.
    bool transformsToLDR = false;
    // Runs after opaque geometry.
    bool opaqueStage = false;
};

class ImageFilters
{
  public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // In the order of the scripts on their game object, whatever the order of adding.
    void AddImageFilter(const ImageFilter& filter);
    // Every entry with the filter's script and callback.
    void RemoveImageFilter(const ImageFilter& filter);

    // The temporary textures the camera renders into; nothing when there are no filters and the
    // camera is not forced into a texture. Without render textures, logged once per run.
    void Prepare(bool forceIntoTexture, bool hdr, int antiAliasing);
    // Runs one stage into destination (null: the back buffer).
    void DoRender(RenderTexture* destination, bool forceIntoTexture, bool opaqueStage,
                  bool renderDirectlyToBackBuffer, bool hdr);

    RenderTexture* GetFirstTarget() const { return m_FirstTexture; }
    RenderTexture* GetOpaqueResult() const { return m_OpaqueResult; }
    RenderTexture* GetSourceTexture(bool forceIntoTexture, bool renderDirectlyToBackBuffer) const;
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_FinalFilters; }

    // Whether a blit runs inside a filter, the current source and final destination.
    static bool IsInsideFilter();
    static RenderTexture* GetCurrentSource();
    static RenderTexture* GetCurrentFinalDestination();

  private:
    // Back to the pool; every role that held it is cleared.
    void ReleaseChainTexture(RenderTexture* texture);
    RenderTexture* SwapImageFilterTextureForLDR(RenderTexture* texture, bool linear);

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_FinalFilters;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_OpaqueResult = nullptr;
};

// A temporary chain texture of the current camera's size (with depth format 2 or none), HDR or
// the default format, sRGB for LDR in linear colour space, its vertical texel size corrected.
RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear, int antiAliasing);
