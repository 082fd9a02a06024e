#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Graphics.h"
#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
PPtr<Material> s_TestHiddenMaterial;
} // namespace

// A hidden material outlives the shader it was made for (a level that brought the shader is
// unloaded): the next use takes the shader loaded now instead of drawing without one.
TEST_F(RenderLoopTest, AKeptHiddenMaterialTakesTheShaderLoadedAfterItsOwnWasDestroyed)
{
    struct Row
    {
        const char* name;
        std::function<Material*()> get;
    };
    const Row rows[] = {
        {"hidden material by name",
         [] { return GetHiddenMaterial(s_TestHiddenMaterial, "Hidden/BlitCopy"); }},
        {"blit copy", [] { return Graphics::GetBlitCopyMaterial(); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shader* first = LoadSampleShader("Internal-BlitCopy.shader");
        Material* material = row.get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetShader(), first);
        EXPECT_EQ(row.get(), material) << "kept while its shader lives";

        DeleteObjectAndUnpersist(first);
        EXPECT_EQ(row.get(), nullptr) << "no shader of that name is left";
        Shader* second = LoadSampleShader("Internal-BlitCopy.shader");
        EXPECT_EQ(row.get(), material);
        EXPECT_EQ(material->GetShader(), second);
        EXPECT_EQ(material->GetPassCount(), 1);
        // The next row finds no shader of this row's.
        DeleteObjectAndUnpersist(second);
    }
}
