/*
 * Builds a small level whose two Transforms are each other's parent, loads it and asks for
 * world-space values. Those need the chain of parents, which would never end here unless the cycle
 * is cut.
 */
#include "tests/Persistence/PersistentManagerFixture.h"

#include "Runtime/Objects/Transform.h"
#include "Tools/BundleBuilder/Builder/FileText.h"

using nlohmann::ordered_json;

TEST_F(PersistentManagerTest, CyclicParentLinksInLevelDataAreCutNotWalked)
{
    // Transform 2 belongs to A and Transform 4 to B. Each names the other as both child and
    // father, so the links agree pairwise and only following them reveals the loop.
    const ordered_json text = ordered_json::parse(R"({"objects": [
      {"pathID": 1, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}], "m_Name": "A"}},
      {"pathID": 2, "class": "Transform", "fields": {
        "m_GameObject": {"m_FileID": 0, "m_PathID": 1},
        "m_Children": [{"m_FileID": 0, "m_PathID": 4}], "m_Father": {"m_FileID": 0, "m_PathID": 4}}},
      {"pathID": 3, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 4}}], "m_Name": "B"}},
      {"pathID": 4, "class": "Transform", "fields": {
        "m_GameObject": {"m_FileID": 0, "m_PathID": 3},
        "m_Children": [{"m_FileID": 0, "m_PathID": 2}], "m_Father": {"m_FileID": 0, "m_PathID": 2}}}
    ]})");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", text, bytes, error)) << error;
    m_Folder.WriteFile("level0", std::string(bytes.begin(), bytes.end()));

    LogCapture log;
    auto* transform = static_cast<Transform*>(Manager().LoadObjectFromFile(IDOf("level0", 2)));
    ASSERT_NE(transform, nullptr);
    transform->GetPosition();
    transform->GetLocalToWorldMatrix();
    // The log is captured from before the load, so the report counts whether it comes from loading
    // or from the calls above.
    EXPECT_TRUE(log.Contains("Transform parent links form a cycle"));
}
