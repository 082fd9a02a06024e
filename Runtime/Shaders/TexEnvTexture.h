#pragma once

// What the shader runtime reads of a texture, and the texture's list of the texture environments
// that bind it. The texture class derives from it; it pushes changes of its sampler settings and
// UV scale into its users (NotifyTexEnvUsers*). Main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Shadeline
{
class TexEnvState;

class TexEnvTexture
{
  public:
    TexEnvTexture() = default;
    // Every user is unregistered (its texture cleared).
    virtual ~TexEnvTexture();
    TexEnvTexture(const TexEnvTexture&) = delete;
    TexEnvTexture& operator=(const TexEnvTexture&) = delete;

    virtual TextureID GetTextureID() const = 0;
    virtual int GetDimension() const = 0;
    virtual int GetGPUWidth() const = 0;
    virtual int GetGPUHeight() const = 0;
    virtual float GetMipBias() const { return 0.0f; }
    virtual float GetUVScaleX() const { return 1.0f; }
    virtual float GetUVScaleY() const { return 1.0f; }
    virtual float GetTexelSizeX() const { return 1.0f; }
    virtual float GetTexelSizeY() const { return 1.0f; }

    // Appends the environment and stores this texture and the list index in it.
    void AddTexEnvUser(TexEnvState* state);
    // Moves the last user into index (updating its stored index), shortens the list and sets
    // the texture and index stored in the removed environment to none and 0.
    void RemoveTexEnvUser(TexEnvState* state, int index);
    const dynamic_array<TexEnvState*>& GetTexEnvUsers() const { return m_TexEnvUsers; }

  protected:
    // The texture applied its sampler settings / changed its UV scale.
    void NotifyTexEnvUsersMipBias(float mipBias);
    void NotifyTexEnvUsersUVScale(float x, float y);

  private:
    dynamic_array<TexEnvState*> m_TexEnvUsers{MemoryLabel::DynamicArray};
};

// The device texture ID of the built-in default texture of a dimension, 0 when none is set; the
// texture subsystem fills the table when it creates the default textures.
TextureID DefaultTextureIDForDimension(int dimension);
void SetDefaultTextureIDForDimension(int dimension, TextureID texture);
} // namespace Shadeline
