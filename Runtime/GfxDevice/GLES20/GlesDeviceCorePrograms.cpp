// The OpenGL ES devices' programs: the bound GLSL program, the generated fixed-function programs
// and their cache, and the built-in values and matrices each draw uploads to either.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
Matrix4x4f GlesRescaledUpper3x3(const Matrix4x4f& m, float scale)
{
    Matrix4x4f result = m;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) *= scale;
    return result;
}

float GlesLengthOfFirstColumn(const Matrix4x4f& m)
{
    return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}
} // namespace

void GlesDeviceCore::SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                                          const GpuProgramParamSet* params[kShaderTypeCount],
                                          const uint8_t* values[kShaderTypeCount])
{
    GpuProgram* vertex = programs[kShaderVertex];
    if (vertex && vertex->GetProgramType() == 6 && params[kShaderVertex])
    {
        m_CurrentProgram = static_cast<GlslGpuProgramGLES*>(vertex);
        m_CurrentParams = params[kShaderVertex];
        const int size = m_CurrentParams->GetValuesSize();
        if (values[kShaderVertex] && size > 0)
            m_CurrentValues.assign(values[kShaderVertex], values[kShaderVertex] + size);
        else
            m_CurrentValues.clear();
        return;
    }
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
    m_CurrentValues.clear();
}

void GlesDeviceCore::CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode)
{
    if (!subProgram)
        return;
    auto* program = dynamic_cast<GlslGpuProgramGLES*>(subProgram->GetGpuProgram());
    if (program && fogMode > 0)
        program->CreateFogVariant(fogMode, subProgram->GetParams(fogMode), subProgram->GetChannelBindings());
    else
        subProgram->GetParams(fogMode).FinalizeIfNeeded();
}

void GlesDeviceCore::DestroySubProgram(Shadeline::SubProgram* subProgram)
{
    delete subProgram;
}

void GlesDeviceCore::SetAttributeMask(uint32_t mask)
{
    if (m_BindDefaultVertexArray)
        m_BindDefaultVertexArray();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const int count = std::min(std::max(caps.maxVertexAttribs, 3), 32);
    const uint32_t changed = mask ^ m_EnabledAttributes;
    for (int attribute = 0; attribute < count; ++attribute)
    {
        const uint32_t bit = 1u << attribute;
        if (!(changed & bit))
            continue;
        if (mask & bit)
            GLES_CALL(glEnableVertexAttribArray)((GLuint)attribute);
        else
            GLES_CALL(glDisableVertexAttribArray)((GLuint)attribute);
    }
    m_EnabledAttributes = mask;
}

void GlesDeviceCore::BuildFFProgramKey(FFProgramKey& key) const
{
    ResetFFProgramKey(key);
    if (m_Lighting)
    {
        key.flags |= kFFLighting;
        key.lightCount = (uint8_t)m_LightCount;
        bool allDirectional = true;
        for (int i = 0; i < m_LightCount; ++i)
        {
            key.lightTypes |= (uint32_t)(m_LightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && m_LightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (m_SeparateSpecular)
            key.flags |= kFFSpecular;
        if (m_ColorMaterialMode == 1)
            key.flags |= kFFEmissionFromVertex;
        else if (m_ColorMaterialMode == 2)
            key.flags |= kFFAmbientDiffuseFromVertex;
        else if (m_ColorMaterialMode != 0 && m_ColorMaterialMode != 255)
            ErrorString("Unsupported color material mode");
    }
    else
        key.lightCount = 0;
    if (!m_VertexColorPresent)
        key.flags |= kFFNoVertexColor;
    key.stageCount = (uint8_t)std::min(m_ActiveUnits, 8);
    for (int k = 0; k < key.stageCount; ++k)
    {
        const TextureUnitStateGLES& unit = m_Units[k];
        if (unit.dimension == kTexDimCUBE)
            key.cubeMask |= (uint8_t)(1u << k);
        key.colorCombiners[k] = unit.colorCombiner;
        key.alphaCombiners[k] = unit.alphaCombiner;
        key.texGenModes[k] = std::max(unit.texGen, 0);
        if (!unit.identityMatrix || unit.texGen > 0)
            key.texMatrixBits |= 1u << (2 * k);
        if (unit.projected)
            key.texMatrixBits |= 1u << (2 * k + 1);
    }
    key.fogMode = (int8_t)(m_Fog.mode < 0 ? 0 : std::min(m_Fog.mode, 3));
    int alpha = m_AlphaFunc;
    if (GetDeviceCapabilities().hasAlphaTestQCOM || alpha == 0 || alpha == 8 || alpha == 255)
        alpha = 0;
    key.alphaFunc = (uint8_t)alpha;
    if (m_DrawPrimitive == kPrimitivePoints)
        key.flags |= kFFPoints;
}

FFProgram* GlesDeviceCore::GetFFProgram(const FFProgramKey& key)
{
    auto found = m_FFPrograms.find(key);
    if (found != m_FFPrograms.end())
        return found->second.get();
    const bool es3 = m_Renderer == kGfxRendererOpenGLES30;
    const int version = es3 ? 300 : 200;
    auto shader = [version, es3](auto& cache, const FFProgramKey& key, GLenum type)
    {
        auto cached = cache.find(key);
        if (cached != cache.end())
            return cached->second;
        const unsigned name = GLES_CALL(glCreateShader)(type);
        const std::string text = type == GL_VERTEX_SHADER ? GenerateFFVertexProgram(key, version, es3)
                                                          : GenerateFFFragmentProgram(key, version);
        CompileGlslShader(name, type == GL_VERTEX_SHADER ? 0 : 1, text);
        cache.emplace(key, name);
        return name;
    };
    const unsigned vertex = shader(m_FFVertexShaders, key, GL_VERTEX_SHADER);
    const unsigned fragment = shader(m_FFFragmentShaders, key, GL_FRAGMENT_SHADER);
    auto program =
        std::make_unique<FFProgram>(vertex, fragment, GetDeviceCapabilities().maxVertexAttribs, es3);
    FFProgram* result = program.get();
    for (const FFProgram::UniformBlock& block : result->GetUniformBlocks())
        m_Device.RegisterConstantBuffer(GetUniformBlockNameID(block.name), block.size);
    m_FFPrograms.emplace(key, std::move(program));
    return result;
}

void GlesDeviceCore::ForgetFixedFunctionPrograms()
{
    m_FFPrograms.clear();
    for (auto& entry : m_FFVertexShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    for (auto& entry : m_FFFragmentShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    m_FFVertexShaders.clear();
    m_FFFragmentShaders.clear();
}

void GlesDeviceCore::WriteBlockMatrix(int buffer, int offset, const float* matrix, int size, int blockSize)
{
    if (buffer < 0 || offset < 0 || !m_ConstantBuffers)
        return;
    // Columns of a matrix in a block are 16 bytes apart, a 3x3 one's too.
    for (int column = 0; column < size; ++column)
    {
        if (offset + 16 * column + 4 * size > blockSize)
            return;
        m_ConstantBuffers->SetBufferData(buffer, offset + 16 * column, matrix + size * column, 4 * size);
    }
}

void GlesDeviceCore::SetBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                    const std::vector<FFProgram::UniformBlock>& blocks)
{
    const int block = param.constantBufferID;
    if (block < 0 || block >= (int)blocks.size() || !m_ConstantBuffers)
        return;
    const FFProgram::UniformBlock& info = blocks[(size_t)block];
    const int index =
        m_ConstantBuffers->BindBufferToPoint(GetUniformBlockNameID(info.name), info.binding, info.size);
    WriteBlockMatrix(index, param.index, matrix, size, info.size);
}

void GlesDeviceCore::SetParamBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                         const GpuProgramParamSet& params)
{
    if (!m_ConstantBuffers)
        return;
    for (const GpuProgramParamSet::ConstantBuffer& buffer : params.GetConstantBuffers())
    {
        if (buffer.nameID != param.constantBufferID)
            continue;
        const int index = m_ConstantBuffers->BindBufferToPoint(buffer.nameID, buffer.bindIndex, buffer.size);
        WriteBlockMatrix(index, param.index, matrix, size, buffer.size);
        return;
    }
}

void GlesDeviceCore::SendBuiltinMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                       const std::vector<FFProgram::UniformBlock>* blocks,
                                       const GpuProgramParamSet* paramBlocks)
{
    if (param.constantBufferID < 0)
    {
        if (size == 3)
            GLES_CALL(glUniformMatrix3fv)(param.index, 1, GL_FALSE, matrix);
        else
            GLES_CALL(glUniformMatrix4fv)(param.index, 1, GL_FALSE, matrix);
    }
    else if (blocks)
        SetBlockMatrix(param, matrix, size, *blocks);
    else if (paramBlocks)
        SetParamBlockMatrix(param, matrix, size, *paramBlocks);
}

void GlesDeviceCore::UploadObjectBuiltins(const BuiltinObjectParam* table, GlslUniformCache* cache,
                                          const std::vector<FFProgram::UniformBlock>* blocks,
                                          const GpuProgramParamSet* paramBlocks)
{
    Matrix4x4f worldView;
    GetMatrix(worldView.GetPtr());
    const Matrix4x4f& projection = m_Projection;
    const float scale = m_NormalizeMode == 1 ? m_InverseScale.w : 1.0f;
    auto send = [&](int entry, const Matrix4x4f& value)
    {
        if (table[entry].index >= 0)
            SendBuiltinMatrix(table[entry], value.GetPtr(), 4, blocks, paramBlocks);
    };
    if (table[0].index >= 0)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&projection, &worldView, &mvp);
        send(0, mvp);
    }
    send(1, worldView);
    send(2, m_World);
    if (table[3].index >= 0)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(GlesRescaledUpper3x3(m_World, scale), inverse);
        send(3, inverse);
    }
    if (table[4].index >= 0)
    {
        Matrix4x4f transposed;
        TransposeMatrix4x4(&worldView, &transposed);
        send(4, transposed);
    }
    if (table[5].index >= 0)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(GlesRescaledUpper3x3(worldView, scale), inverse);
        TransposeMatrix4x4(&inverse, &inverse);
        send(5, inverse);
    }
    for (int i = 0; i < 8; ++i)
    {
        if (table[6 + i].index < 0)
            continue;
        Matrix4x4f texture;
        texture.SetIdentity();
        if (i < m_ActiveUnits)
        {
            const TextureUnitStateGLES& unit = m_Units[i];
            switch (unit.texGen)
            {
            case kTexGenDisabled:
            case kTexGenObject:
            case -1:
                if (!unit.identityMatrix)
                    texture = unit.matrix;
                break;
            case kTexGenSphereMap:
            {
                Matrix4x4f rotation = worldView;
                rotation[12] = rotation[13] = rotation[14] = 0.0f;
                const float length = GlesLengthOfFirstColumn(worldView);
                Matrix4x4f sphere;
                sphere.SetIdentity();
                const float factor = length > 0.0f ? 0.5f / length : 0.0f;
                sphere[0] = factor;
                sphere[5] = factor;
                sphere[10] = 0.0f;
                sphere[12] = 0.5f;
                sphere[13] = 0.5f;
                Matrix4x4f partial;
                MultiplyMatrices4x4(&unit.matrix, &sphere, &partial);
                MultiplyMatrices4x4(&partial, &rotation, &texture);
                break;
            }
            case kTexGenEyeLinear:
                MultiplyMatrices4x4(&unit.matrix, &worldView, &texture);
                break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                texture = worldView;
                const float length = GlesLengthOfFirstColumn(m_World);
                for (int column = 0; column < 3; ++column)
                    for (int row = 0; row < 3; ++row)
                        texture.Get(row, column) /= length > 0.0f ? length : 1.0f;
                texture[12] = texture[13] = texture[14] = 0.0f;
                break;
            }
            default:
                ErrorString("Unknown TexGen mode " + std::to_string(unit.texGen));
                break;
            }
        }
        send(6 + i, texture);
    }
    if (table[14].index >= 0)
    {
        const Matrix4x4f rescaled = GlesRescaledUpper3x3(worldView, scale);
        const float normal[9] = {rescaled[0], rescaled[1], rescaled[2], rescaled[4], rescaled[5],
                                 rescaled[6], rescaled[8], rescaled[9], rescaled[10]};
        SendBuiltinMatrix(table[14], normal, 3, blocks, paramBlocks);
    }
    const BuiltinObjectParam& perDrawScale = table[15];
    if (perDrawScale.index >= 0)
    {
        // The column count takes the place of the rows in this entry.
        const int columns = std::clamp((int)perDrawScale.rows, 1, 4);
        if (perDrawScale.constantBufferID < 0)
        {
            if (cache)
                cache->Set(perDrawScale.index, m_InverseScale.GetPtr(), columns, false);
        }
        else if (paramBlocks && m_ConstantBuffers)
        {
            for (const GpuProgramParamSet::ConstantBuffer& buffer : paramBlocks->GetConstantBuffers())
            {
                if (buffer.nameID != perDrawScale.constantBufferID)
                    continue;
                const int index =
                    m_ConstantBuffers->BindBufferToPoint(buffer.nameID, buffer.bindIndex, buffer.size);
                if (index >= 0 && perDrawScale.index + 4 * columns <= buffer.size)
                    m_ConstantBuffers->SetBufferData(index, perDrawScale.index, m_InverseScale.GetPtr(),
                                                     4 * columns);
                break;
            }
        }
    }
}

void GlesDeviceCore::BeforeDrawCall()
{
    BuiltinShaderParamValues& values = m_Values;
    if (m_Lighting)
    {
        values.SetVectorParam(kShaderVecFFMatEmission, m_MaterialEmissive);
        values.SetVectorParam(kShaderVecFFMatAmbient, m_MaterialAmbient);
        values.SetVectorParam(kShaderVecFFMatDiffuse, m_MaterialDiffuse);
        values.SetVectorParam(kShaderVecFFMatSpecular, m_MaterialSpecular);
        values.SetVectorParam(kShaderVecFFMatShininess,
                              Vector4f(m_Shininess, m_Shininess, m_Shininess, m_Shininess));
    }
    const DeviceFogParams& fog = m_Fog;
    if (fog.mode > 0)
    {
        values.SetVectorParam(kShaderVecFFFogColor, fog.color);
        float z = 0.0f, w = 0.0f;
        const float range = fog.end - fog.start;
        if (fog.mode == 1 && std::fabs(range) > 0.0001f)
        {
            z = -1.0f / range;
            w = fog.end / range;
        }
        values.SetVectorParam(kShaderVecFFFogParams,
                              Vector4f(fog.density * 1.2011224f, fog.density * 1.442695f, z, w));
        const float fogValues[8] = {fog.density * 1.2011224f,
                                    fog.density * 1.442695f,
                                    z,
                                    w,
                                    fog.color.x,
                                    fog.color.y,
                                    fog.color.z,
                                    fog.color.w};
        std::memcpy(m_FogValues, fogValues, sizeof(m_FogValues));
    }
    const float alphaRef = m_AlphaRef;
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));

    if (m_CurrentProgram && m_CurrentParams)
    {
        // Only programs of a context with uniform blocks have constant buffers.
        const bool blocks = m_ConstantBuffers && !m_CurrentParams->GetConstantBuffers().empty();
        if (blocks)
            m_ConstantBuffers->ClearBindings();
        // A renderer's property block holds for its own draw only: the pass's values stay as
        // they are for the next renderer of the same pass.
        const uint8_t* drawValues = m_CurrentValues.empty() ? nullptr : m_CurrentValues.data();
        if (drawValues && !m_MaterialProperties.GetProperties().empty())
        {
            m_OverriddenValues = m_CurrentValues;
            m_CurrentParams->OverrideValues(m_MaterialProperties, m_OverriddenValues.data());
            drawValues = m_OverriddenValues.data();
        }
        m_MaterialProperties.Clear();
        const int variant = m_CurrentProgram->Apply(*m_CurrentParams, drawValues, std::max(fog.mode, 0),
                                                    m_FogValues, blocks ? m_ConstantBuffers : nullptr);
        UploadObjectBuiltins(m_CurrentParams->GetBuiltinParams(), &m_CurrentProgram->GetUniformCache(variant),
                             nullptr, blocks ? m_CurrentParams : nullptr);
        if (blocks)
            m_ConstantBuffers->UploadAndBind();
        return;
    }
    // Fixed-function programs take the pass's state, not a renderer's properties.
    m_MaterialProperties.Clear();
    values.SetVectorParam(kShaderVecFFColor, m_Color);
    for (int i = 0; i < std::min(m_ActiveUnits, 8); ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, m_Units[i].envColor);
    FFProgramKey key;
    BuildFFProgramKey(key);
    FFProgram* program = GetFFProgram(key);
    if (m_ConstantBuffers)
        m_ConstantBuffers->ClearBindings();
    program->Apply(values);
    UploadObjectBuiltins(program->GetBuiltinParams(), &program->GetUniformCache(),
                         &program->GetUniformBlocks());
    if (m_ConstantBuffers && !program->GetUniformBlocks().empty())
        m_ConstantBuffers->UploadAndBind();
}
