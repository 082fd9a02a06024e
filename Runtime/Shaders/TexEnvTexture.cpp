/*
 * Keeps, per texture, the list of texture environments that bind it, with each environment holding
 * its own position in that list. Adding and removing update both sides together, so removal needs
 * no search, and the notify methods walk the list to push new sampler or UV values. A separate
 * table holds one default texture ID per dimension.
 */
#include "Runtime/Shaders/TexEnvTexture.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Shaders/TexEnvState.h"

namespace
{
TextureID s_DefaultTextureIDs[kTexDimCount] = {};
}

namespace Shadeline
{
TexEnvTexture::~TexEnvTexture()
{
    // Taking users from the back means no other entry has to move.
    while (!m_TexEnvUsers.empty())
        RemoveTexEnvUser(m_TexEnvUsers.back(), (int)m_TexEnvUsers.size() - 1);
}

void TexEnvTexture::AddTexEnvUser(TexEnvState* state)
{
    if (!state)
        return;
    // The size before the push is the index the new entry will get.
    state->SetTextureUser(this, (int)m_TexEnvUsers.size());
    m_TexEnvUsers.push_back(state);
}

void TexEnvTexture::RemoveTexEnvUser(TexEnvState* state, int index)
{
    AssertMsg(index >= 0 && index < (int)m_TexEnvUsers.size() && m_TexEnvUsers[(size_t)index] == state,
              "RemoveTexEnvUser with an index that is not the environment's");
    if (index < 0 || index >= (int)m_TexEnvUsers.size() || m_TexEnvUsers[(size_t)index] != state)
        return;
    TexEnvState* last = m_TexEnvUsers.back();
    m_TexEnvUsers[(size_t)index] = last;
    // When the removed user is itself the last one, this call writes to it too, so its texture
    // must be cleared afterwards, not before.
    last->SetTextureUser(this, index);
    m_TexEnvUsers.pop_back();
    state->SetTextureUser(nullptr, 0);
}

void TexEnvTexture::NotifyTexEnvUsersMipBias(float mipBias)
{
    for (TexEnvState* user : m_TexEnvUsers)
        user->UpdateFromTexture(mipBias);
}

void TexEnvTexture::NotifyTexEnvUsersUVScale(float x, float y)
{
    for (TexEnvState* user : m_TexEnvUsers)
        user->SetUVScale(x, y);
}

TextureID DefaultTextureIDForDimension(int dimension)
{
    return dimension >= 0 && dimension < kTexDimCount ? s_DefaultTextureIDs[dimension] : 0;
}

void SetDefaultTextureIDForDimension(int dimension, TextureID texture)
{
    if (dimension >= 0 && dimension < kTexDimCount)
        s_DefaultTextureIDs[dimension] = texture;
}
} // namespace Shadeline
