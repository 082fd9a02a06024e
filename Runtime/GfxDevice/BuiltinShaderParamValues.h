#pragma once

// The values of the built-in vector and matrix parameters, addressed by the index of their
// names (BuiltinShaderParams.h). The device holds one block; material and pass code reach it
// through the property-sheet lookups of the tagged property IDs. The built-in texture
// environments live with the shader runtime, which owns their type.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

class BuiltinShaderParamValues
{
  public:
    // Every value zero except the x of vorna_LightPosition0-7, which is 1.
    BuiltinShaderParamValues();

    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    Vector4f& GetWritableVectorParam(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }
    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    Matrix4x4f& GetWritableMatrixParam(int index) { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }

    // Checked access for IDs that come from outside: null when the index is outside the table.
    const Vector4f* FindVectorParam(int index) const
    {
        return index >= 0 && index < kShaderVecParamCount ? &m_Vectors[index] : nullptr;
    }
    const Matrix4x4f* FindMatrixParam(int index) const
    {
        return index >= 0 && index < kShaderMatParamCount ? &m_Matrices[index] : nullptr;
    }

  private:
    Vector4f m_Vectors[kShaderVecParamCount];
    Matrix4x4f m_Matrices[kShaderMatParamCount];
};
