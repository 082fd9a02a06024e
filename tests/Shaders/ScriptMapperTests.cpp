/*
 * Looks shaders up by name in a mapper and checks which object comes back. A lookup tries the name
 * as given, then the current name that a fixed table holds for a former one; both comparisons are
 * exact. FindDependencyShader follows the same names but takes its answer from a baked list, or
 * from the mapper while recording the find. The fixture tests share m_Mapper, where a shader from
 * MakeShader can be found at once.
 */
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

using ScriptMapperTest = ShadelineRuntimeTest;

TEST(ScriptMapperNames, FormerNamesAreComparedExactly)
{
    struct Row
    {
        const char* asked;
        const char* replacement;
    };
    // The leading blank belongs to the former name: " Glossy" has a replacement, while "Glossy"
    // without the blank and " glossy" in lower case give null.
    const Row rows[] = {
        {" Glossy", "Specular"},
        {" VertexLit", "VertexLit"},
        {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
        {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
        {" glossy", nullptr},
        {"Glossy", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.asked);
        const char* replacement = ScriptMapper::GetAlternativeShaderName(row.asked);
        if (row.replacement)
            EXPECT_STREQ(replacement, row.replacement);
        else
            EXPECT_EQ(replacement, nullptr);
    }
}

TEST_F(ScriptMapperTest, FindsShadersByNameAndFormerName)
{
    Shader* specular = MakeShader("Shader \"Specular\" { SubShader { Pass { } } }");
    EXPECT_EQ(m_Mapper->FindShader("Specular"), specular);
    EXPECT_EQ(m_Mapper->FindShader(" Glossy"), specular);
    EXPECT_EQ(m_Mapper->FindShader(" glossy"), nullptr);
    EXPECT_EQ(m_Mapper->FindShader("specular"), nullptr);
}

TEST_F(ScriptMapperTest, HiddenAndDestroyedEntries)
{
    MakeShader("Shader \"Twin\" { SubShader { Pass { } } }");
    MakeShader("Shader \"Twin\" { SubShader { Pass { } } }");
    // first and second in the order of the name index.
    auto twins = m_Mapper->GetShaders().GetNameIndex().equal_range("Twin");
    // The roles are read from the index and not from the creation order, because the choice
    // between equal names follows the index.
    Shader* first = twins.first->second;
    Shader* second = std::next(twins.first)->second;
    // With the last entry hidden, the lookup settles for the one before it.
    second->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(m_Mapper->FindShader("Twin"), first);
    second->SetHideFlags(0);
    first->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(m_Mapper->FindShader("Twin"), second);
    // Both visible: the last.
    first->SetHideFlags(0);
    EXPECT_EQ(m_Mapper->FindShader("Twin"), second);

    // A destroyed shader is skipped; a name left with only such entries tries its former name.
    Shader* gone = MakeShader("Shader \" Glossy\" { SubShader { Pass { } } }");
    Shader* specular = MakeShader("Shader \"Specular\" { SubShader { Pass { } } }");
    // A live shader that bears the former name itself wins over the replacement.
    EXPECT_EQ(m_Mapper->FindShader(" Glossy"), gone);
    DeleteObjectAndUnpersist(gone);
    EXPECT_EQ(m_Mapper->FindShader(" Glossy"), specular);
}

TEST_F(ScriptMapperTest, DependencyLookupBakedAndNot)
{
    Shader* specular = MakeShader("Shader \"Specular\" { SubShader { Pass { } } }");
    std::vector<PPtr<Shader>> baked = {PPtr<Shader>(specular)};
    EXPECT_EQ(FindDependencyShader(" Glossy", baked, true), specular);
    EXPECT_EQ(FindDependencyShader("Specular", baked, true), specular);
    // A baked lookup stays within its list: the mapper knows this shader, yet the empty list gives
    // null.
    std::vector<PPtr<Shader>> none;
    EXPECT_EQ(FindDependencyShader("Specular", none, true), nullptr);

    std::vector<PPtr<Shader>> recorded;
    EXPECT_EQ(FindDependencyShader(" Glossy", recorded, false), specular);
    EXPECT_EQ(FindDependencyShader("Specular", recorded, false), specular);
    // Two finds of one shader, by former and by current name, leave a single record; the failed
    // lookup below adds none.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].GetInstanceID(), specular->GetInstanceID());
    EXPECT_EQ(FindDependencyShader("Missing", recorded, false), nullptr);
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(ScriptMapperTest, ReadingRebuildsTheNameIndex)
{
    Shader* shader = MakeShader("Shader \"Serialized\" { SubShader { Pass { } } }");
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*m_Mapper, bytes, 0);
    ScriptMapper* copy = Track(CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject));
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->FindShader("Serialized"), shader);
    // Equal sizes show that reading left no missing or doubled names in the index.
    EXPECT_EQ(copy->GetShaders().GetNameIndex().size(), copy->GetShaders().GetObjectToName().size());
}
