/*
 * Checks build settings from three sides: the scene list and the lookups made from it, the exact
 * bytes of the stream, and the layout the type tree reports. Each test fills in its own object by
 * hand, so the tests share no state. Where a lookup or version number depends on the fields just
 * set, FinishLoading is called between setting them and asking.
 */
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The first scene's data is in mainData and scene i after it in level(i - 1), so the third scene
// is level1. A level's name is its scene path without folder and extension.
TEST(BuildSettings, LevelFilesFollowTheScenesInBuildOrder)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> scenes;
        std::vector<std::string> files;
        std::vector<std::string> names;
    };
    // With no scenes the count is still one: mainData remains as a level with an empty name.
    const Row rows[] = {
        {"three scenes",
         {"Assets/Scenes/Title.scene", "Assets/Globe.scene", "Assets/Scenes/Credits.scene"},
         {"mainData", "level0", "level1"},
         {"Title", "Globe", "Credits"}},
        {"no scenes", {}, {"mainData"}, {""}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScopedObject<BuildSettings> settings;
        settings->levels = row.scenes;
        settings->FinishLoading(kFinishLoadingFromFile);
        // Fatal on a mismatch, because the loop below indexes the row's lists by the count the
        // settings report.
        ASSERT_EQ((int)row.files.size(), settings->GetLevelCount());
        for (int i = 0; i < settings->GetLevelCount(); ++i)
        {
            EXPECT_EQ(row.files[(size_t)i], settings->GetLevelPathName(i));
            EXPECT_EQ(row.names[(size_t)i], settings->GetLevelName(i));
        }
        // The indices just outside either end give an empty string.
        EXPECT_EQ("", settings->GetLevelPathName(-1));
        EXPECT_EQ("", settings->GetLevelPathName(settings->GetLevelCount()));
        EXPECT_EQ("", settings->GetLevelName(settings->GetLevelCount()));
    }
}

// The extension is dropped from the scenes, not from the name asked for, so "Globe.scene" finds
// nothing.
TEST(BuildSettings, LevelsAreFoundByNameIgnoringCaseAndExtension)
{
    ScopedObject<BuildSettings> settings;
    settings->levels = {"Assets/Title.scene", "Assets/World/Globe.scene", "Other/globe.scene"};
    settings->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(1, settings->GetLevelIndexByName("GLOBE")); // the first of two with that name
    EXPECT_EQ(0, settings->GetLevelIndexByName("title"));
    EXPECT_EQ(-1, settings->GetLevelIndexByName("Globe.scene"));
    EXPECT_EQ(-1, settings->GetLevelIndexByName("Missing"));
}

TEST(BuildSettings, StreamHasOneAlignmentAfterTheByteFieldsAndKeepsTheHashOrder)
{
    ScopedObject<BuildSettings> source;
    source->levels = {"a"};
    // Eleven different values, so a byte lost or out of place shows in the comparison.
    for (int i = 0; i < 11; ++i)
        source->m_ReservedBytes[i] = (uint8_t)(i + 1);
    source->usesOnMouseEvents = false;
    source->m_Version = "4.5.2f1";
    // The larger key comes first on purpose: a container that sorted its keys would write 1 before
    // 114.
    source->runtimeClassHashes = {{114, 7}, {1, 9}};

    // The levels take 12 bytes, the byte fields 11 and the switches 3, which makes 26; two zeros
    // bring the stream to 28, a multiple of four, before m_Version.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0, 1,   0,   0,   0,   'a', 0,   0,   0, // levels
        1, 2, 3, 4, 5,   6,   7,   8,   9,   10,  11,     // eleven bytes
        1, 1, 0, 0, 0,                                    // three switches, then alignment
        7, 0, 0, 0, '4', '.', '5', '.', '2', 'f', '1', 0, // m_Version
        0, 0, 0, 0,                                       // the unnamed string
        2, 0, 0, 0, 114, 0,   0,   0,   7,   0,   0,   0, 1, 0, 0, 0, 9, 0, 0, 0,
    };
    EXPECT_EQ(expected, SerializedBytes(*source));

    ScopedObject<BuildSettings> copy;
    CopyThroughStream(*source, *copy);
    copy->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(source->runtimeClassHashes, copy->runtimeClassHashes);
    EXPECT_FALSE(copy->usesOnMouseEvents);
    // The source never ran FinishLoading, so its number is still the default despite its
    // m_Version; the copy's follows from "4.5.2f1".
    EXPECT_EQ(0x01608000u, source->GetBuildVersionNumber()); // the default "1.6.0"
    EXPECT_EQ(0x04528001u, copy->GetBuildVersionNumber());
}
TEST(BuildSettings, ClassHashesAreAMapOfPairsInTheTypeTree)
{
    ScopedObject<BuildSettings> settings;
    TypeTree tree;
    BuildObjectTypeTree(*settings, tree, 0);
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* hashes = TypeTree::FindChildByPath(tree, "runtimeClassHashes");
    ASSERT_NE(nullptr, hashes);
    EXPECT_EQ("map", hashes->m_Type);
    const TypeTree* pair = TypeTree::FindChildByPath(tree, "runtimeClassHashes.Array.data");
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ("pair", pair->m_Type);
    // Fatal, since front and back below need a child to exist.
    ASSERT_EQ(2u, pair->m_Children.size());
    EXPECT_EQ("first", pair->m_Children.front().m_Name);
    EXPECT_EQ("int", pair->m_Children.front().m_Type);
    EXPECT_EQ("second", pair->m_Children.back().m_Name);
    EXPECT_EQ("unsigned int", pair->m_Children.back().m_Type);
}
} // namespace
