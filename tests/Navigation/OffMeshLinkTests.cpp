/*
 * Places OffMeshLink components on a level of two islands and checks what they leave in the nav
 * mesh and how agents use it. A link with two end transforms gets a dynamic connection; the
 * component hands out its reference, and an agent reports the same reference while it crosses. A
 * baked link works on a connection that the level text already stores. The tests load a level
 * first, then set the component's properties and call FinishLoading, and for dynamic links they
 * step the scene before looking at the mesh.
 */
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "tests/Navigation/NavigationComponentFixture.h"

#include <gtest/gtest.h>

namespace
{
// Two islands split by a gap at x 7..9.
const char* const kIslandsLevel = "tiles 2 1\ntile-size 8\nhole 7 0 9 8\n";
} // namespace

class OffMeshLinkTest : public NavigationComponentTest
{
  protected:
    // Needs a loaded level. The end transforms stay in m_Start and m_End, so a test can move an
    // end later and step again.
    OffMeshLink* MakeLink(const Vector3f& from, const Vector3f& to)
    {
        m_Start = MakeObject("Start", from)->QueryTransform();
        m_End = MakeObject("End", to)->QueryTransform();
        GameObject* gameObject = MakeObject("Link", Vector3f(0, 0, 0));
        std::string error;
        OffMeshLink* link = static_cast<OffMeshLink*>(AddComponentByName(*gameObject, "OffMeshLink", error));
        link->SetStart(m_Start);
        link->SetEnd(m_End);
        // Lets a later Step follow an end that has moved; the test that moves m_End relies on it.
        link->SetAutoUpdatePositions(true);
        link->FinishLoading(kFinishLoadingDefault);
        Step(1);
        return link;
    }

    Transform* m_Start = nullptr;
    Transform* m_End = nullptr;
};

TEST_F(OffMeshLinkTest, DynamicLinkJoinsTheIslandsAndAnAgentCrossesIt)
{
    LoadLevel(kIslandsLevel);
    OffMeshLink* link = MakeLink(Vector3f(6.5f, 0, 4), Vector3f(9.5f, 0, 4));
    ASSERT_NE(link->GetDynamicReference(), 0u);
    uint32_t userId = 0;
    EXPECT_EQ(GetSettingsNavMesh()->getOffMeshLinkUserId(link->GetDynamicReference(), &userId),
              kNavStatusSuccess);
    // The connection's user id is the component's instance id, which leads from the mesh back to
    // the component. The id is stored unsigned, so the cast brings back a negative one.
    EXPECT_EQ((int32_t)userId, link->GetInstanceID());

    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 4));
    ASSERT_TRUE(agent->SetDestination(Vector3f(14.5f, 0, 4)));
    bool onLink = false;
    for (int frame = 0; frame < 300; ++frame)
    {
        Step(1);
        // The agent is on the link for part of the run only, so the flag gathers what every frame
        // shows. The loop runs on after that to let the agent arrive.
        onLink = onLink || agent->GetCurrentOffMeshConnection() == link->GetDynamicReference();
    }
    EXPECT_TRUE(onLink);
    EXPECT_NEAR(agent->GetGameObject()->QueryTransform()->GetPosition().x, 14.5f, 1e-2f);
}

TEST_F(OffMeshLinkTest, NotWalkableLayerNeverGetsAConnection)
{
    LoadLevel(kIslandsLevel);
    m_Start = MakeObject("Start", Vector3f(6.5f, 0, 4))->QueryTransform();
    m_End = MakeObject("End", Vector3f(9.5f, 0, 4))->QueryTransform();
    std::string error;
    OffMeshLink* link =
        static_cast<OffMeshLink*>(AddComponentByName(*MakeObject("Link", Vector3f()), "OffMeshLink", error));
    link->SetStart(m_Start);
    link->SetEnd(m_End);
    // Set before FinishLoading, so no connection can come from an earlier layer. MakeLink finishes
    // loading by itself and would be too early here.
    link->SetNavMeshLayer(NavMeshLayers::kNotWalkableLayer);
    link->FinishLoading(kFinishLoadingDefault);
    Step(3);
    EXPECT_EQ(link->GetDynamicReference(), 0u);
}

TEST_F(OffMeshLinkTest, EndsMovingByTheRadiusRecreateTheConnection)
{
    LoadLevel(kIslandsLevel);
    OffMeshLink* link = MakeLink(Vector3f(6.5f, 0, 4), Vector3f(9.5f, 0, 4));
    const dtRef first = link->GetDynamicReference();
    ASSERT_NE(first, 0u);
    const float radius = GetSettingsNavMesh()->getDynamicOffMeshLink(first)->rad;
    m_End->SetPosition(Vector3f(9.5f, 0, 4 + radius * 0.9f));
    Step(1);
    EXPECT_EQ(link->GetDynamicReference(), first);
    EXPECT_FLOAT_EQ(GetSettingsNavMesh()->getDynamicOffMeshLink(first)->end[2], 4.0f);
    // The distance counts from the end stored in the connection, not from the last position. This
    // move adds a tenth of the radius to the one before, yet the end is now a full radius from the
    // stored z of 4, so the connection is made again.
    m_End->SetPosition(Vector3f(9.5f, 0, 4 + radius));
    Step(1);
    ASSERT_NE(link->GetDynamicReference(), 0u);
    EXPECT_FLOAT_EQ(GetSettingsNavMesh()->getDynamicOffMeshLink(link->GetDynamicReference())->end[2],
                    4 + radius);
}

TEST_F(OffMeshLinkTest, AnAgentOnADynamicLinkKeepsItWhenCarvingRebuildsTiles)
{
    LoadLevel(kIslandsLevel);
    OffMeshLink* link = MakeLink(Vector3f(6.5f, 0, 4), Vector3f(9.5f, 0, 4));
    NavMeshAgent* agent = MakeAgent(Vector3f(5.5f, 0, 4));
    ASSERT_TRUE(agent->SetDestination(Vector3f(14.5f, 0, 4)));
    for (int frame = 0; frame < 200 && agent->GetCurrentOffMeshConnection() == 0; ++frame)
        Step(1);
    ASSERT_NE(agent->GetCurrentOffMeshConnection(), 0u);

    // A carving obstacle far from the link makes the manager clear and re-place every link.
    GameObject* gameObject = MakeObject("Carver", Vector3f(2, 0, 2));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
    obstacle->SetCarve(true);
    obstacle->SetEnabled(false);
    obstacle->SetEnabled(true);
    // A step this short hardly moves the agent, so it is still on the link when the references are
    // compared.
    Step(1, 0.001f);
    EXPECT_NE(link->GetDynamicReference(), 0u);
    // Compared with the link's present reference, not one saved before carving, because placing
    // the link again may change it.
    EXPECT_EQ(agent->GetCurrentOffMeshConnection(), link->GetDynamicReference());
}

TEST_F(OffMeshLinkTest, BakedLinkIsStampedAndKeepsItsStateWhenDisabled)
{
    LoadLevel("tiles 2 1\ntile-size 8\nhole 7 0 9 8\nlink 6.5 0 4 9.5 0 4\n");
    dtNavMesh* mesh = GetSettingsNavMesh();
    const dtRef baked = mesh->getStoredOffMeshLinkRef(0, 0);
    std::string error;
    GameObject* gameObject = MakeObject("Baked", Vector3f());
    OffMeshLink* link = static_cast<OffMeshLink*>(AddComponentByName(*gameObject, "OffMeshLink", error));
    link->SetBakedReference(baked);
    link->SetCostOverride(5.0f);
    link->SetActivated(false);
    link->FinishLoading(kFinishLoadingDefault);
    uint32_t userId = 0;
    EXPECT_EQ(mesh->getOffMeshLinkUserId(baked, &userId), kNavStatusSuccess);
    EXPECT_EQ((int32_t)userId, link->GetInstanceID());
    const dtStoredOffMeshLink* stored = nullptr;
    const dtTilePoly* poly = nullptr;
    ASSERT_TRUE(mesh->getStoredOffMeshLink(baked, &stored, &poly));
    EXPECT_EQ(stored->costOverride, 5.0f);
    // Flags of 0 close the connection's polygon; 1, further down, opens it. The same pointer shows
    // both, as it points into the mesh.
    EXPECT_EQ(poly->flags, 0u);
    link->SetActivated(true);
    link->SetEnabled(false); // disabling applies m_Activated again instead of deactivating
    EXPECT_EQ(poly->flags, 1u);
    EXPECT_EQ(GetNavMeshManager()->GetOffMeshLinkCount(), 0);
}
