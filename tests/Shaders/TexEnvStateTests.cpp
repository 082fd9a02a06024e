/*
 * Checks how a texture environment turns its scale, offset, texture and matrix property into what
 * a draw binds, and how it stays registered with the texture it uses. Default texture ids,
 * built-in environments and the global property sheet belong to the whole process, so a test that
 * fills them resets them before it ends. The fake textures live on the stack, which makes the
 * order in which textures and environments end part of what the tests rely on.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "ShadersTestSupport.h"

#include <gtest/gtest.h>

TEST(TexEnvState, ScaleAndOffsetSnapButNeverRestoreIdentity)
{
    Shadeline::TexEnvState state;
    // 1.0000005f is a float distinct from 1.0f, so the exact comparison below holds only because
    // the setter snaps the value.
    state.SetScale(1.0000005f, 1.0f);
    EXPECT_EQ(state.GetScaleOffset()[0], 1.0f);
    EXPECT_TRUE(state.IsIdentityMatrix());
    state.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(state.IsIdentityMatrix());
    EXPECT_EQ(state.GetMatrix()[0], 2.0f);

    Shadeline::TexEnvState offset;
    offset.SetOffset(0.5f, 0.0f);
    // The offset sits in elements 12 (x) and 13 (y) of the matrix, while the scale starts at
    // element 0.
    EXPECT_EQ(offset.GetMatrix()[12], 0.5f);
    offset.SetOffset(0.0f, 0.0f);
    EXPECT_EQ(offset.GetScaleOffset()[2], 0.0f);
    EXPECT_EQ(offset.GetMatrix()[12], 0.0f);
    // The matrix is numerically identity again, but the flag does not come back. A false flag
    // therefore means that the matrix may differ from identity, not that it does.
    EXPECT_FALSE(offset.IsIdentityMatrix());

    Shadeline::TexEnvState component;
    // Component 3 is the y offset, the last of scale x, scale y, offset x and offset y, hence
    // element 13 below.
    component.SetScaleOffsetComponent(3, 0.25f);
    EXPECT_EQ(component.GetMatrix()[13], 0.25f);
    EXPECT_FALSE(component.IsIdentityMatrix());
    // Nothing is asserted afterwards; the call only has to return.
    component.SetScaleOffsetComponent(7, 1.0f); // no such component
}

TEST(TexEnvState, BindingsCarryUVScaleDimensionAndDefaults)
{
    // Two different ids let the rows tell which dimension's default was bound.
    Shadeline::SetDefaultTextureIDForDimension(kTexDim2D, 900);
    Shadeline::SetDefaultTextureIDForDimension(kTexDimCUBE, 904);
    struct Row
    {
        const char* name;
        int declared;
        float uvX;
        int texture;
        int dimension;
        bool identity;
        float element0;
    };
    const Row rows[] = {
        {"UV scale clears identity", kTexDimAny, 0.5f, 0, kTexDim2D, false, 0.5f},
        {"no texture binds the 2D default", kTexDim2D, 1.0f, 900, kTexDim2D, true, 1.0f},
        {"no texture binds the cube default", kTexDimCUBE, 1.0f, 904, kTexDimCUBE, true, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shadeline::TextureOptions options;
        options.dimension = row.declared;
        Shadeline::TexEnvState state(options);
        // Rows with a scale of 1 skip the call, so they cover a state whose UV scale was never
        // set.
        if (row.uvX != 1.0f)
            state.SetUVScale(row.uvX, 1.0f);
        TexEnvBinding binding;
        // 7 is an arbitrary property id that has to come back in the binding. No sheet is passed,
        // so the matrix bound is the state's own.
        state.PrepareBinding(7, -1, nullptr, binding);
        // A 0 in the texture column means the expected id is looked up here instead of being
        // written in the table.
        EXPECT_EQ(binding.texture,
                  row.texture ? row.texture : (int)Shadeline::DefaultTextureIDForDimension(5));
        EXPECT_EQ(binding.property, 7);
        EXPECT_EQ(binding.GetDimension(), row.dimension);
        EXPECT_EQ(binding.IsIdentityMatrix(), row.identity);
        EXPECT_EQ(binding.matrix[0], row.element0);
    }
    // The defaults would otherwise stay set for tests that run later in the same process.
    Shadeline::SetDefaultTextureIDForDimension(kTexDim2D, 0);
    Shadeline::SetDefaultTextureIDForDimension(kTexDimCUBE, 0);
}

TEST(TexEnvState, MatrixPropertiesReplaceTheOwnMatrix)
{
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    const int matrixID = FastPropertyName::GetID("_EnvMatrix");
    // The 3 at element 0 cannot come from the state, whose own scale is never changed, so finding
    // it in the binding proves the sheet's matrix was taken.
    float values[16] = {};
    values[0] = 3.0f;
    values[15] = 1.0f;
    sheet->SetMatrix(matrixID, 16, values);
    Shadeline::TextureOptions options;
    options.matrixName = "_EnvMatrix";
    options.texGen = kTexGenEyeLinear;
    Shadeline::TexEnvState state(options);
    EXPECT_EQ(state.GetMatrixProperty(), matrixID);
    TexEnvBinding binding;
    state.PrepareBinding(1, -1, sheet, binding);
    EXPECT_EQ(binding.matrix[0], 3.0f);
    EXPECT_FALSE(binding.IsIdentityMatrix());
    EXPECT_EQ(binding.GetTexGen(), kTexGenEyeLinear);
    // The sheet is given up through Release instead of being deleted.
    sheet->Release();
}

TEST(TexEnvState, DefaultTextureNamesResolveThroughBuiltInsAndTheGlobalSheet)
{
    FakeTexEnvTexture white(61, kTexDim2D);
    Shadeline::GetBuiltinTexEnv(0)->SetBuiltinTexture(&white, nullptr, -1);

    Shadeline::TextureOptions builtinDefault;
    builtinDefault.defaultTextureName = "white";
    Shadeline::TexEnvState named(builtinDefault);
    // Id 0 with a null texture makes the state fall back to its default name.
    named.SetTexture(0, kTexDimNone, nullptr, nullptr);
    EXPECT_EQ(named.GetEffectiveTextureID(), 61u);

    FakeTexEnvTexture global(62, kTexDim2D);
    Shadeline::GetGlobalPropertySheet()->SetTexture(FastPropertyName::GetID("_GlobalDefault"), &global);
    Shadeline::TextureOptions globalDefault;
    globalDefault.defaultTextureName = "_GlobalDefault";
    Shadeline::TexEnvState fromGlobal(globalDefault);
    fromGlobal.SetTexture(0, kTexDimNone, nullptr, nullptr);
    EXPECT_EQ(fromGlobal.GetEffectiveTextureID(), 62u);

    Shadeline::TextureOptions unknownDefault;
    unknownDefault.defaultTextureName = "_NeitherBuiltinNorGlobal";
    unknownDefault.dimension = kTexDim2D;
    Shadeline::TexEnvState unknown(unknownDefault);
    unknown.SetTexture(0, kTexDimNone, nullptr, nullptr);
    // A name found in neither place gives id 0, although the options declare a dimension.
    EXPECT_EQ(unknown.GetEffectiveTextureID(), 0u);

    // The sheet outlives this test while the texture is a local, so the pointer has to be taken
    // out before the scope ends.
    Shadeline::GetGlobalPropertySheet()->SetTexture(FastPropertyName::GetID("_GlobalDefault"), nullptr);
    // Without a texture the environment keeps its registration; the texture's end clears it.
    Shadeline::GetBuiltinTexEnv(0)->SetBuiltinTexture(nullptr, nullptr, -1);
    EXPECT_EQ(Shadeline::GetBuiltinTexEnv(0)->GetEffectiveTextureID(), 0u);
    // The one user is the built-in environment; the state that resolved its default by name did
    // not register.
    EXPECT_EQ(white.GetTexEnvUsers().size(), 1u);
}

TEST(TexEnvState, TexturesPushChangesIntoTheirUsers)
{
    // Declared before the states, so the textures are destroyed after them and a state can still
    // take itself off its texture's list.
    FakeTexEnvTexture texture(71, kTexDim2D);
    FakeTexEnvTexture other(72, kTexDim2D);
    Shadeline::TexEnvState a;
    Shadeline::TexEnvState b;
    a.SetTexture(71, kTexDim2D, &texture, nullptr);
    b.SetTexture(71, kTexDim2D, &texture, nullptr);
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 2u);
    // Each state remembers its place in the texture's list: a has 0, b has 1.
    EXPECT_EQ(b.GetUserIndex(), 1);
    texture.ApplySamplerSettings(-0.5f);
    EXPECT_EQ(a.GetMipBias(), -0.5f);
    EXPECT_EQ(b.GetMipBias(), -0.5f);

    a.SetTexture(72, kTexDim2D, &other, nullptr); // moves to the other texture
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 1u);
    EXPECT_EQ(b.GetUserIndex(), 0); // the last user took the freed place
    {
        // Copying registers the copy as a user of its own and its destruction takes it off again,
        // so the count goes 1, 2, 1.
        Shadeline::TexEnvState copy(b);
        EXPECT_EQ(texture.GetTexEnvUsers().size(), 2u);
        EXPECT_EQ(copy.GetTexture(), &texture);
    }
    EXPECT_EQ(texture.GetTexEnvUsers().size(), 1u);
    // Drawing with a bare id drops the registration and changes the effective id to 99, yet the
    // assigned id stays 71.
    b.SetTextureForDrawing(99, 1, 1);
    EXPECT_TRUE(texture.GetTexEnvUsers().empty());
    EXPECT_EQ(b.GetEffectiveTextureID(), 99u);
    EXPECT_EQ(b.GetTextureID(), 71u);

    LogCapture capture;
    Shadeline::TextureOptions cubeOnly;
    cubeOnly.dimension = kTexDimCUBE;
    Shadeline::TexEnvState cube(cubeOnly);
    // A mismatch is reported but not refused: the 2D texture ends up assigned all the same.
    cube.SetTexture(71, kTexDim2D, &texture, nullptr);
    EXPECT_TRUE(
        capture.Contains("Error assigning 2D texture to cubemap texture property: Dimensions must match"));
    EXPECT_EQ(cube.GetTexture(), &texture);
}
