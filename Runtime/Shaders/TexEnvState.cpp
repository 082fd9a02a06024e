/*
 * Keeps what one texture property binds and turns it into a TexEnvBinding. The setters store
 * texture, UV scale, mip bias and matrix; PrepareBinding reads them later and fills in a default
 * texture where none was resolved. The texture records its link in the state through
 * SetTextureUser, so this code changes that link by calling AddTexEnvUser and RemoveTexEnvUser and
 * never writes m_Texture or m_UserIndex itself. The default and built-in states are shared by the
 * whole process, and the built-in ones also supply textures by name to states that have none.
 */
#include "Runtime/Shaders/TexEnvState.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
const char* const kTextureDimensionNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};

// A slot stays null until its state is first asked for. The slots own the states, so pointers and
// references handed out end with DestroyDefaultTexEnvs.
struct ProcessTexEnvs
{
    std::unique_ptr<Shadeline::TexEnvState> defaults[kTexDimCount];
    std::unique_ptr<Shadeline::TexEnvState> builtins[kShaderTexEnvParamCount];
};

ProcessTexEnvs& GetProcessTexEnvs()
{
    static ProcessTexEnvs envs;
    return envs;
}
} // namespace

namespace Shadeline
{
const char* GetTextureDimensionName(int dimension)
{
    return dimension >= 0 && dimension < kTexDimCount ? kTextureDimensionNames[dimension] : "unknown";
}

TexEnvState::TexEnvState()
{
    m_Matrix.SetIdentity();
}

TexEnvState::TexEnvState(int dimension) : m_Dimension(dimension), m_DeclaredDimension(dimension)
{
    m_Matrix.SetIdentity();
}

TexEnvState::TexEnvState(const TextureOptions& options)
    : m_Dimension(options.dimension), m_DeclaredDimension(options.dimension), m_TexGen(options.texGen)
{
    m_Matrix.SetIdentity();
    m_DefaultTextureName = FastPropertyName::GetID(options.defaultTextureName.c_str());
    if (!options.matrixName.empty())
    {
        m_MatrixProperty = FastPropertyName::GetID(options.matrixName.c_str());
        // The property's value is looked up at binding time, so identity cannot be promised here.
        m_IdentityMatrix = false;
    }
}

TexEnvState::TexEnvState(const TexEnvState& other)
    : m_Dimension(other.m_Dimension), m_DeclaredDimension(other.m_DeclaredDimension),
      m_TextureID(other.m_TextureID), m_EffectiveTextureID(other.m_EffectiveTextureID),
      m_MipBias(other.m_MipBias), m_Matrix(other.m_Matrix), m_MatrixProperty(other.m_MatrixProperty),
      m_IdentityMatrix(other.m_IdentityMatrix), m_TexGen(other.m_TexGen),
      m_DefaultTextureName(other.m_DefaultTextureName)
{
    std::memcpy(m_UVScale, other.m_UVScale, sizeof(m_UVScale));
    std::memcpy(m_ScaleAndOffset, other.m_ScaleAndOffset, sizeof(m_ScaleAndOffset));
    // The copy needs a user entry of its own, so the texture pointer and index are not copied but
    // set by registering.
    if (other.m_Texture)
        other.m_Texture->AddTexEnvUser(this);
}

TexEnvState::~TexEnvState()
{
    UnregisterFromTexture();
}

void TexEnvState::UnregisterFromTexture()
{
    if (m_Texture)
        m_Texture->RemoveTexEnvUser(this, m_UserIndex);
}

void TexEnvState::RegisterWithTexture(TexEnvTexture* texture)
{
    // Setting the same texture again keeps the existing user entry.
    if (texture == m_Texture)
        return;
    UnregisterFromTexture();
    texture->AddTexEnvUser(this);
}

// Tells the sheet's owner that its properties changed; a state without a sheet or an owner has
// nobody to tell.
void TexEnvState::FlagOwnerChanged()
{
    if (m_Sheet && m_Sheet->GetOwner())
        m_Sheet->GetOwner()->OnPropertiesChanged();
}

// Chooses the texture to bind: the given one, else the one the default name leads to in the
// built-in states or the global sheet, else 0. The ID is copied, so a later change of that
// fallback is not seen until SetTexture runs again.
void TexEnvState::ResolveEffectiveTextureID(TextureID texture)
{
    if (texture != 0)
    {
        m_EffectiveTextureID = texture;
        return;
    }
    const int name = m_DefaultTextureName;
    m_EffectiveTextureID = 0;
    // -1 has every bit set, so it must be ruled out before the tag bits are read.
    if (name == -1)
        return;
    if (((uint32_t)name & kShaderPropBuiltinTagMask) == kShaderPropBuiltinTexEnvTag)
    {
        // Only an index inside the built-in table names a built-in environment.
        if (const TexEnvState* builtin =
                GetBuiltinTexEnv((int)((uint32_t)name & kShaderPropBuiltinIndexMask)))
            m_EffectiveTextureID = builtin->m_EffectiveTextureID;
        return;
    }
    if (const PropertySheet* global = GetGlobalPropertySheet())
        if (const TexEnvState* state = global->FindTexEnvState(name))
            m_EffectiveTextureID = state->m_EffectiveTextureID;
}

void TexEnvState::SetTexture(TextureID texture, int dimension, TexEnvTexture* textureObject,
                             Vector4f* scaleOffset)
{
    m_ScaleOffset = scaleOffset;
    m_TextureID = texture;
    ResolveEffectiveTextureID(texture);
    m_Dimension = dimension;
    // Neutral values come first, so a raw texture ID without an object does not inherit the
    // previous texture's scale and bias.
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (!textureObject)
        return;
    m_UVScale[0] = textureObject->GetUVScaleX();
    m_UVScale[1] = textureObject->GetUVScaleY();
    m_MipBias = textureObject->GetMipBias();
    RegisterWithTexture(textureObject);
    // A mismatch is reported but not undone: a cubemap given to a 2D property logs the error and
    // stays set. A property declared "any" accepts every dimension.
    if (m_DeclaredDimension != kTexDimAny && textureObject->GetDimension() != m_DeclaredDimension)
        ErrorString(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                                 GetTextureDimensionName(textureObject->GetDimension()),
                                 GetTextureDimensionName(m_DeclaredDimension)));
}

void TexEnvState::SetTextureForDrawing(TextureID texture, float uvScaleX, float uvScaleY)
{
    // Replaces just the effective ID, the one PrepareBinding sends; m_TextureID and m_Dimension
    // keep their values.
    m_EffectiveTextureID = texture;
    m_MipBias = 0.0f;
    UnregisterFromTexture();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    // Without a vector, a later SetUVScale no longer writes into the one this state was given
    // before.
    m_ScaleOffset = nullptr;
}

void TexEnvState::SetBuiltinTexture(TexEnvTexture* textureObject, Vector4f* texelSize, int builtinVector)
{
    if (!textureObject)
    {
        SetTexture(0, kTexDimNone, nullptr, nullptr);
        return;
    }
    SetTexture(textureObject->GetTextureID(), textureObject->GetDimension(), textureObject, nullptr);
    const Vector4f size(textureObject->GetTexelSizeX(), textureObject->GetTexelSizeY(),
                        (float)textureObject->GetGPUWidth(), (float)textureObject->GetGPUHeight());
    if (texelSize)
        *texelSize = size;
    if (builtinVector >= 0 && builtinVector < kShaderVecParamCount)
        GetBuiltinParamValuesForLookup().SetVectorParam(builtinVector, size);
}

void TexEnvState::UpdateFromTexture(float mipBias)
{
    m_MipBias = mipBias;
    FlagOwnerChanged();
}

void TexEnvState::UpdateScaleOffsetVector()
{
    // The vector holds the product of both scales: a UV scale of 0.5 with a property scale of 2
    // gives 1. The offset goes in unscaled.
    if (m_ScaleOffset)
        *m_ScaleOffset = Vector4f(m_UVScale[0] * m_ScaleAndOffset[0], m_UVScale[1] * m_ScaleAndOffset[1],
                                  m_ScaleAndOffset[2], m_ScaleAndOffset[3]);
}

void TexEnvState::SetUVScale(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    UpdateScaleOffsetVector();
    FlagOwnerChanged();
}

void TexEnvState::SetScale(float x, float y)
{
    // Values within 1e-6 of 1 are stored as exactly 1. The identity flag is not raised again,
    // because an offset or another matrix entry may still differ from identity. Both values must
    // be near 1; (2, 1) is stored as given.
    if (std::fabs(x - 1.0f) < 1e-6f && std::fabs(y - 1.0f) < 1e-6f)
    {
        m_ScaleAndOffset[0] = m_ScaleAndOffset[1] = 1.0f;
        m_Matrix[0] = m_Matrix[5] = 1.0f;
        return;
    }
    m_ScaleAndOffset[0] = x;
    m_ScaleAndOffset[1] = y;
    m_IdentityMatrix = false;
    m_Matrix[0] = x;
    m_Matrix[5] = y;
}

void TexEnvState::SetOffset(float x, float y)
{
    if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f)
    {
        m_ScaleAndOffset[2] = m_ScaleAndOffset[3] = 0.0f;
        m_Matrix[12] = m_Matrix[13] = 0.0f;
        return;
    }
    m_ScaleAndOffset[2] = x;
    m_ScaleAndOffset[3] = y;
    m_IdentityMatrix = false;
    // Elements 12 and 13 hold the translation of a column-major matrix, as 0 and 5 hold its scale.
    m_Matrix[12] = x;
    m_Matrix[13] = y;
}

void TexEnvState::SetScaleOffsetComponent(int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // Components 0 and 1 are the scale, 2 and 3 the offset. All four are written back to the
    // matrix, so they also replace what SetMatrix put in those entries.
    m_IdentityMatrix = false;
    m_ScaleAndOffset[component] = value;
    m_Matrix[0] = m_ScaleAndOffset[0];
    m_Matrix[5] = m_ScaleAndOffset[1];
    m_Matrix[12] = m_ScaleAndOffset[2];
    m_Matrix[13] = m_ScaleAndOffset[3];
}

void TexEnvState::SetMatrix(const float matrix[16])
{
    // PrepareMatrix prefers a matrix property to the stored matrix, so the property must go for
    // this one to take effect.
    m_MatrixProperty = -1;
    std::memcpy(m_Matrix.m_Data, matrix, sizeof(m_Matrix.m_Data));
    m_IdentityMatrix = false;
}

void TexEnvState::PrepareBinding(int propertyID, int matrixProperty, const PropertySheet* sheet,
                                 TexEnvBinding& binding)
{
    // Clears the whole structure, padding included, so no old bytes remain in the binding.
    std::memset(&binding, 0, sizeof(binding));
    PrepareTextureAndFlags(propertyID, binding);
    // Must follow PrepareTextureAndFlags, which assigns the flags outright and would wipe the
    // identity bit.
    if (PrepareMatrix(matrixProperty, sheet, binding))
        binding.flags |= 0x100;
}

void TexEnvState::PrepareTextureAndFlags(int propertyID, TexEnvBinding& binding)
{
    if (m_EffectiveTextureID == 0)
    {
        // The default is stored in the state, not just in the binding, so later calls reuse it
        // until the texture changes.
        m_EffectiveTextureID = DefaultTextureIDForDimension(m_DeclaredDimension);
        // "NONE" and "any" name no concrete kind of texture, so the binding says 2D.
        if (m_Dimension == kTexDimNone || m_Dimension == kTexDimAny)
            m_Dimension = kTexDim2D;
    }
    binding.texture = (int32_t)m_EffectiveTextureID;
    binding.property = propertyID;
    binding.mipBias = m_MipBias;
    // Bits 0 to 3 hold the dimension and bits 4 to 7 the generation mode: dimension 2 with mode 1
    // gives 0x12, or 0x112 once PrepareBinding adds the identity bit.
    binding.flags = (uint16_t)((m_Dimension & 0xF) | ((m_TexGen & 0xF) << 4));
}

bool TexEnvState::PrepareMatrix(int matrixProperty, const PropertySheet* sheet, TexEnvBinding& binding) const
{
    bool identity;
    // The caller's matrix property wins over the state's own; the stored matrix is used when both
    // are -1.
    const int matrixID = matrixProperty != -1 ? matrixProperty : m_MatrixProperty;
    if (matrixID == -1)
    {
        std::memcpy(binding.matrix, m_Matrix.m_Data, sizeof(binding.matrix));
        identity = m_IdentityMatrix;
    }
    else
    {
        Matrix4x4f identityMatrix;
        identityMatrix.SetIdentity();
        // The property may hold fewer than 16 floats: with 4, the first four entries are replaced
        // and the other twelve stay identity.
        std::memcpy(binding.matrix, identityMatrix.m_Data, sizeof(binding.matrix));
        int count = 0;
        PropertySource source;
        const float* values = PropertySheet::LookupMatrix(sheet, matrixID, 16, count, source);
        std::memcpy(binding.matrix, values, sizeof(float) * (size_t)(count < 16 ? count : 16));
        // The values are not examined, so even a property that holds an identity matrix counts as
        // non-identity.
        identity = false;
    }
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f)
    {
        // Scales the first two rows, translation included: with a UV scale of 0.5, an offset of
        // 0.2 in element 12 becomes 0.1.
        for (int i = 0; i < 4; ++i)
        {
            binding.matrix[i * 4 + 0] *= m_UVScale[0];
            binding.matrix[i * 4 + 1] *= m_UVScale[1];
        }
        identity = false;
    }
    return identity;
}

TexEnvState& GetDefaultTexEnv(int dimension)
{
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    std::unique_ptr<TexEnvState>& state = GetProcessTexEnvs().defaults[dimension];
    if (!state)
        state = std::make_unique<TexEnvState>(dimension);
    return *state;
}

TexEnvState* GetBuiltinTexEnv(int index)
{
    // Unlike GetDefaultTexEnv, which falls back to "any", a bad index gives null here, so callers
    // must test the result.
    if (index < 0 || index >= kShaderTexEnvParamCount)
        return nullptr;
    std::unique_ptr<TexEnvState>& state = GetProcessTexEnvs().builtins[index];
    if (!state)
        state = std::make_unique<TexEnvState>();
    return state.get();
}

void DestroyDefaultTexEnvs()
{
    ProcessTexEnvs& envs = GetProcessTexEnvs();
    // Each state leaves its texture's user list as it is destroyed. The slots become null, so a
    // later lookup would make a new state.
    for (int i = kTexDimCount - 1; i >= 0; --i)
        envs.defaults[i].reset();
    for (int i = kShaderTexEnvParamCount - 1; i >= 0; --i)
        envs.builtins[i].reset();
}
} // namespace Shadeline
