#pragma once

// Textures a test makes and destroys, and the process-wide quality state put back after it.

#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/TextureQuality.h"
#include "Runtime/Textures/TextureReload.h"

#include <memory>

template <class T> struct TestTextureDeleter
{
    void operator()(T* texture) const { DeleteObjectAndUnpersist(texture); }
};
template <class T> using TestTexturePtr = std::unique_ptr<T, TestTextureDeleter<T>>;

template <class T> TestTexturePtr<T> MakeTestTexture(MemoryLabel label = MemoryLabel::BaseObject)
{
    T* texture = CreateObjectFromCode<T>(label);
    texture->Reset();
    return TestTexturePtr<T>(texture);
}

// Puts the anisotropy mode and limits and the master texture limit back as a new process has them.
class TextureQualityRestorer
{
  public:
    ~TextureQualityRestorer()
    {
        SetMasterTextureLimit(0, false);
        SetAnisotropicFilteringMode(kAnisotropicEnable, true);
    }
};
