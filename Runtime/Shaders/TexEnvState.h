#pragma once

// The run-time state of one texture property: which device texture it binds, with which
// dimension, sampling bias, texture matrix (from the property's scale and offset or from a
// matrix property) and texture-coordinate generation mode. Each texture property of a sheet owns
// one; the shader runtime holds the built-in and the default ones. A state registers with the
// texture it binds, which pushes sampler and UV-scale changes into it. Main thread only.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <string>

namespace Shadeline
{
class PropertySheet;
class TexEnvTexture;

// The option block of a texture property in shader text.
struct TextureOptions
{
    std::string matrixName;
    std::string defaultTextureName;
    int dimension = kTexDimAny;
    int texGen = kTexGenDisabled;
};

class TexEnvState
{
  public:
    // The default state of a new texture property: no texture, declared dimension 5.
    TexEnvState();
    // A default environment of a dimension (current and declared dimension = dimension).
    explicit TexEnvState(int dimension);
    explicit TexEnvState(const TextureOptions& options);
    // Copies everything but the sheet and the scale-offset vector; registers with the texture.
    TexEnvState(const TexEnvState& other);
    TexEnvState& operator=(const TexEnvState&) = delete;
    ~TexEnvState();

    void SetTexture(TextureID texture, int dimension, TexEnvTexture* textureObject, Vector4f* scaleOffset);
    // A raw texture for immediate drawing: leaves the user list of its texture.
    void SetTextureForDrawing(TextureID texture, float uvScaleX, float uvScaleY);
    // texelSize (may be null) and the device's built-in vector builtinVector (-1 none) receive
    // (texel size x, texel size y, width, height).
    void SetBuiltinTexture(TexEnvTexture* textureObject, Vector4f* texelSize, int builtinVector);
    void UpdateFromTexture(float mipBias);
    void SetUVScale(float x, float y);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetScaleOffsetComponent(int component, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGen(int mode) { m_TexGen = mode; }

    // The binding of a texture parameter or stage (matrixProperty -1: the state's own matrix). A
    // state without a texture binds the default texture of its declared dimension.
    void PrepareBinding(int propertyID, int matrixProperty, const PropertySheet* sheet,
                        TexEnvBinding& binding);

    int GetDimension() const { return m_Dimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    TextureID GetTextureID() const { return m_TextureID; }
    TextureID GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    TexEnvTexture* GetTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }
    PropertySheet* GetSheet() const { return m_Sheet; }
    void SetSheet(PropertySheet* sheet) { m_Sheet = sheet; }
    Vector4f* GetScaleOffsetVector() const { return m_ScaleOffset; }
    void SetScaleOffsetVector(Vector4f* vector) { m_ScaleOffset = vector; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    int GetMatrixProperty() const { return m_MatrixProperty; }
    const float* GetScaleOffset() const { return m_ScaleAndOffset; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    int GetTexGen() const { return m_TexGen; }
    int GetDefaultTextureName() const { return m_DefaultTextureName; }

    // The texture's user-list bookkeeping (TexEnvTexture calls these).
    void SetTextureUser(TexEnvTexture* texture, int index)
    {
        m_Texture = texture;
        m_UserIndex = index;
    }

  private:
    // The two halves of PrepareBinding; PrepareMatrix returns whether the matrix is identity.
    void PrepareTextureAndFlags(int propertyID, TexEnvBinding& binding);
    bool PrepareMatrix(int matrixProperty, const PropertySheet* sheet, TexEnvBinding& binding) const;
    void ResolveEffectiveTextureID(TextureID texture);
    void RegisterWithTexture(TexEnvTexture* texture);
    void UnregisterFromTexture();
    void FlagOwnerChanged();
    void UpdateScaleOffsetVector();

    int m_Dimension = kTexDimNone;
    int m_DeclaredDimension = kTexDimAny;
    TextureID m_TextureID = 0;
    TextureID m_EffectiveTextureID = 0;
    TexEnvTexture* m_Texture = nullptr;
    int m_UserIndex = -1;
    PropertySheet* m_Sheet = nullptr;
    Vector4f* m_ScaleOffset = nullptr;
    float m_UVScale[2] = {1.0f, 1.0f};
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    int m_MatrixProperty = -1;
    float m_ScaleAndOffset[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    bool m_IdentityMatrix = true;
    int m_TexGen = kTexGenDisabled;
    int m_DefaultTextureName = -1;
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" outside 0..5.
const char* GetTextureDimensionName(int dimension);

// The default environments, one per dimension (0..5; others give the "any" one), and those of the
// built-in texture properties (index 0..13; null outside). Each is made on first use; the
// runtime's start-up makes them all (ShadelineRuntime.h).
TexEnvState& GetDefaultTexEnv(int dimension);
TexEnvState* GetBuiltinTexEnv(int index);
// The runtime's shutdown: the default environments, then the built-in ones, each last first.
void DestroyDefaultTexEnvs();
} // namespace Shadeline
