/*
 * Supplies a texture whose answers come from plain members, so tests can choose its id, dimension
 * and size. The two mutators store the new value and then push it through the base class to the
 * environments registered on the texture.
 */
#pragma once

// A texture as the shader runtime sees it, with settable properties.

#include "Runtime/Shaders/TexEnvTexture.h"

class FakeTexEnvTexture : public Shadeline::TexEnvTexture
{
  public:
    FakeTexEnvTexture(TextureID id, int dimension, int width = 64, int height = 32)
        : m_ID(id), m_Dimension(dimension), m_Width(width), m_Height(height)
    {
    }
    TextureID GetTextureID() const override { return m_ID; }
    int GetDimension() const override { return m_Dimension; }
    int GetGPUWidth() const override { return m_Width; }
    int GetGPUHeight() const override { return m_Height; }
    float GetMipBias() const override { return m_MipBias; }
    float GetUVScaleX() const override { return m_UVScale[0]; }
    float GetUVScaleY() const override { return m_UVScale[1]; }
    // The default size of 64 by 32 gives 1/64 here and 1/32 for the other axis.
    float GetTexelSizeX() const override { return 1.0f / (float)m_Width; }
    float GetTexelSizeY() const override { return 1.0f / (float)m_Height; }

    void ApplySamplerSettings(float mipBias)
    {
        // Stored before the push, so the getter and the pushed value already agree when the users
        // are notified.
        m_MipBias = mipBias;
        NotifyTexEnvUsersMipBias(mipBias);
    }
    void ChangeUVScale(float x, float y)
    {
        m_UVScale[0] = x;
        m_UVScale[1] = y;
        NotifyTexEnvUsersUVScale(x, y);
    }

  private:
    TextureID m_ID;
    int m_Dimension;
    int m_Width;
    int m_Height;
    float m_MipBias = 0.0f;
    float m_UVScale[2] = {1.0f, 1.0f};
};
