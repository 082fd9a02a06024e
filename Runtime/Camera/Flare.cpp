/*
 * Keeps a flare's texture layout and turns an image index into a rectangle of that texture. The
 * rectangles are inset by half a texel, which is cached in the object and marked stale by a
 * negative value when the texture is set or loading finishes. RefreshHalfTexel has to run before
 * GetImageRect, which uses the cached values unchecked.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Texture.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(Flare, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Flare)

Flare::Flare(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Flare::~Flare() = default;

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement());
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    SetHalfTexelStale();
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture;
}

void Flare::SetTexture(Texture* texture)
{
    m_FlareTexture = texture;
    SetHalfTexelStale();
}

void Flare::RefreshHalfTexel()
{
    // Zero counts as fresh, so a flare without a texture has no inset until it is marked stale
    // again.
    if (m_HalfTexelX >= 0.0f && m_HalfTexelY >= 0.0f)
        return;
    const Texture* texture = m_FlareTexture;
    m_HalfTexelX = texture ? std::fabs(texture->GetTexelSizeX()) * 0.5f : 0.0f;
    m_HalfTexelY = texture ? std::fabs(texture->GetTexelSizeY()) * 0.5f : 0.0f;
}

Rectf Flare::GetImageRect(unsigned int imageIndex) const
{
    // x, y from the left and top; width and height.
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;
    bool keepTopLeft = false;
    const int n = static_cast<int>(imageIndex);
    if (m_TextureLayout == 0)
    {
        if (n == 0)
            h = 0.5f;
        else
        {
            w = 0.5f;
            h = 0.25f;
            // Image 4 is the last cell of the lower half: x = (3 % 2) * 0.5 = 0.5 and y = 0.5 + (3
            // / 2) * 0.25 = 0.75.
            x = ((n - 1) % 2) * 0.5f;
            y = 0.5f + ((n - 1) / 2) * 0.25f;
        }
    }
    else if (m_TextureLayout == 1)
    {
        if (n == 0)
            h = 0.5f;
        else if (n == 1 || n == 2)
        {
            w = 0.5f;
            h = 0.25f;
            y = n == 1 ? 0.5f : 0.75f;
        }
        else
        {
            w = 0.25f;
            h = 0.125f;
            x = 0.5f + ((n - 3) % 2) * 0.25f;
            y = 0.5f + ((n - 3) / 2) * 0.125f;
        }
        keepTopLeft = n <= 2;
    }
    else
    {
        // Layout 3 gives a 2 by 2 grid, where image 3 starts at x 0.5, y 0.5; layout 2 is the
        // whole texture.
        const int grid = m_TextureLayout - 1;
        w = h = 1.0f / grid;
        x = (n % grid) * w;
        y = (n / grid) * h;
    }
    const float left = keepTopLeft ? x : x + m_HalfTexelX;
    const float top = keepTopLeft ? y : y + m_HalfTexelY;
    const float right = x + w - m_HalfTexelX;
    const float bottom = y + h - m_HalfTexelY;
    return Rectf(left, top, right - left, bottom - top);
}
