/*
 * Writes graphics settings to memory and reads them into fresh objects, first with an empty shader
 * list and then with one entry. It also pins the serialized layout to a single vector field and
 * checks that Reset leaves the list alone.
 */
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

namespace
{
// Lets unique_ptr release engine objects through DeleteObjectAndUnpersist instead of plain delete.
// Taking the base Object lets one deleter serve both settings and shaders.
struct GraphicsSettingsDeleter
{
    void operator()(Object* object) const { DeleteObjectAndUnpersist(object); }
};
} // namespace

TEST(GraphicsSettings, AlwaysIncludedShadersRoundTripAndSurviveReset)
{
    std::unique_ptr<GraphicsSettings, GraphicsSettingsDeleter> settings(
        CreateObjectFromCode<GraphicsSettings>());
    std::unique_ptr<Shader, GraphicsSettingsDeleter> shader(CreateObjectFromCode<Shader>());
    TypeTree tree;
    BuildObjectTypeTree(*settings, tree, 0);
    ASSERT_EQ(tree.m_Children.size(), 1u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_AlwaysIncludedShaders");
    EXPECT_EQ(tree.m_Children.front().m_Type, "vector");

    // An empty list reads as empty.
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*settings, bytes, 0);
    std::unique_ptr<GraphicsSettings, GraphicsSettingsDeleter> empty(
        CreateObjectFromCode<GraphicsSettings>());
    ReadObjectFromMemory(*empty, bytes, 0);
    EXPECT_TRUE(empty->GetAlwaysIncludedShaders().empty());

    settings->GetAlwaysIncludedShadersForWriting().push_back(PPtr<Shader>(shader->GetInstanceID()));
    // The buffer still holds the empty list, and the read below finds one entry only if this write
    // replaces it.
    WriteObjectToMemory(*settings, bytes, 0);
    std::unique_ptr<GraphicsSettings, GraphicsSettingsDeleter> copy(CreateObjectFromCode<GraphicsSettings>());
    // Created just before the read, so what it captures comes from reading and not from the setup.
    LogCapture log;
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(copy->GetAlwaysIncludedShaders().size(), 1u);
    EXPECT_EQ(copy->GetAlwaysIncludedShaders()[0].GetInstanceID(), shader->GetInstanceID());
    copy->Reset();
    EXPECT_EQ(copy->GetAlwaysIncludedShaders().size(), 1u);
}
