// The search for the transform an avatar's skeleton binds to, over real game object hierarchies.
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinara;

namespace
{
// Root, Hips, Hips/Spine, Hips/Spine/Head, Hips/LeftLeg, Hips/RightLeg.
struct SmallRig
{
    // The skeleton points into these vectors, so they must neither grow after the constructor nor
    // be copied away from it.
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<uint32_t> nameIDs;
    Skeleton skeleton;

    SmallRig()
    {
        const struct
        {
            const char* name;
            int parent;
        } bones[] = {{"Root", -1}, {"Hips", 0}, {"Spine", 1}, {"Head", 2}, {"LeftLeg", 1}, {"RightLeg", 1}};
        std::vector<std::string> paths;
        for (const auto& bone : bones)
        {
            Node node;
            node.m_ParentId = bone.parent;
            nodes.push_back(node);
            // Paths leave out the root's own name: Hips is just "Hips", and Head becomes
            // "Hips/Spine/Head". The root itself gets an empty path and the ID 0.
            const std::string path =
                bone.parent <= 0 ? bone.name : paths[size_t(bone.parent)] + "/" + bone.name;
            paths.push_back(bone.parent < 0 ? std::string() : path);
            // IDs hash the whole path while nameIDs hash the bare name. The hierarchy search needs
            // the first, the search among direct children the second.
            ids.push_back(bone.parent < 0 ? 0u : PathHashOf(AppendPathHash(kEmptyPathRegister, path)));
            nameIDs.push_back(NameHash(bone.name));
        }
        // Pointers are taken only once the vectors are full, because push_back may move their
        // storage.
        skeleton.m_Count = uint32_t(nodes.size());
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
    }
};

class AvatarRootSearchTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Goes from the newest object to the oldest, so children made after their parents go
        // first. The stored ID is looked up instead of the pointer, which must not be touched if
        // the object has already been destroyed.
        for (size_t i = m_Objects.size(); i-- > 0;)
            if (Object::IDToPointer(m_IDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
    }

    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        m_Objects.push_back(gameObject);
        m_IDs.push_back(gameObject->GetInstanceID());
        Transform* transform = gameObject->QueryTransform();
        if (parent != nullptr)
        {
            EXPECT_TRUE(transform->SetParent(parent, 0));
        }
        return transform;
    }
    // Hips with Spine/Head and the two legs under `parent`; legsFirst puts them before Spine.
    Transform* MakeRig(Transform* parent, bool legsFirst = false)
    {
        Transform* hips = Make("Hips", parent);
        if (legsFirst)
        {
            Make("LeftLeg", hips);
            Make("RightLeg", hips);
        }
        // The inner Make runs first, so Spine exists under Hips before Head is attached to it.
        Make("Head", Make("Spine", hips));
        if (!legsFirst)
        {
            Make("LeftLeg", hips);
            Make("RightLeg", hips);
        }
        return hips;
    }

    SmallRig m_Rig;
    std::vector<GameObject*> m_Objects;
    std::vector<int32_t> m_IDs;
};

// Five of the six skeleton nodes count. The transform the match starts at stands in for the root,
// whatever its name.
TEST_F(AvatarRootSearchTest, RigAtTheAnimatorScoresEveryNodeButTheRoot)
{
    Transform* hero = Make("Hero");
    MakeRig(hero);
    EXPECT_EQ(MatchSkeletonBelow(*hero, m_Rig.skeleton, 0, kEmptyPathRegister), 5);
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, kAvatarRootSearchHierarchy), hero);
}

TEST_F(AvatarRootSearchTest, ChildrenOutOfSkeletonOrderStillMatch)
{
    Transform* hero = Make("Hero");
    MakeRig(hero, true);
    EXPECT_EQ(MatchSkeletonBelow(*hero, m_Rig.skeleton, 0, kEmptyPathRegister), 5);
}

// From Hero the score is 0, since neither Armature nor Weapon has the path "Hips" and nothing
// below an unmatched child is compared. From Armature the paths line up.
TEST_F(AvatarRootSearchTest, RigUnderAnExtraTransformIsFoundThere)
{
    Transform* hero = Make("Hero");
    Transform* armature = Make("Armature", hero);
    MakeRig(armature);
    Make("Weapon", hero);
    EXPECT_EQ(MatchSkeletonBelow(*hero, m_Rig.skeleton, 0, kEmptyPathRegister), 0);
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, kAvatarRootSearchHierarchy),
              armature);
}

TEST_F(AvatarRootSearchTest, HighestScoreWinsOverEarlierPartialMatch)
{
    // Hero's own Hips holds only the spine; the full rig sits later under Armature.
    Transform* hero = Make("Hero");
    Make("Spine", Make("Hips", hero));
    Transform* armature = Make("Armature", hero);
    MakeRig(armature);
    // Hips and Hips/Spine match, giving 2. Armature scores 5, so the search cannot stop at the
    // first transform with a match.
    EXPECT_EQ(MatchSkeletonBelow(*hero, m_Rig.skeleton, 0, kEmptyPathRegister), 2);
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, kAvatarRootSearchHierarchy),
              armature);
}

TEST_F(AvatarRootSearchTest, NothingMatchingGivesNone)
{
    Transform* hero = Make("Hero");
    Make("Body", Make("Mesh", hero));
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, kAvatarRootSearchHierarchy),
              nullptr);
    // With the hierarchy flag off the search counts names of direct children, and neither Mesh nor
    // Body is a skeleton name.
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, 0), nullptr);
}

TEST_F(AvatarRootSearchTest, FirstOfTwoIdenticalRigsWins)
{
    Transform* hero = Make("Hero");
    Transform* first = Make("RigA", hero);
    MakeRig(first);
    MakeRig(Make("RigB", hero));
    // Both rigs score 5. The later one must beat the best score, not merely equal it, to replace
    // the first.
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, kAvatarRootSearchHierarchy), first);
}

TEST_F(AvatarRootSearchTest, OptimizedModeCountsNamedDirectChildren)
{
    // Optimized rigs keep only a few exposed transforms, directly under one object.
    Transform* hero = Make("Hero");
    Transform* exposed = Make("Exposed", hero);
    Make("Hips", exposed);
    Make("Head", exposed);
    Make("Sword", exposed);
    // Hips and Head are skeleton names and Sword is not. Their depth in the skeleton does not
    // matter: Head counts without Spine or its full path.
    EXPECT_EQ(CountChildNameMatches(*exposed, m_Rig.skeleton, m_Rig.nameIDs.data()), 2);
    EXPECT_EQ(FindAvatarRoot(m_Rig.skeleton, m_Rig.nameIDs.data(), *hero, 0), exposed);
}

TEST_F(AvatarRootSearchTest, BindingRootIsTheBestMatchOrTheAnimatorsOwn)
{
    Transform* hero = Make("Hero");
    Transform* armature = Make("Armature", hero);
    Transform* hips = MakeRig(armature);
    AvatarConstant avatar;
    // The result is a reference, so a failed search has to fall back to the animator's own
    // transform instead of giving null.
    EXPECT_EQ(&GetBindingRoot(*hero, &avatar, true), hero); // no skeleton
    EXPECT_EQ(&GetBindingRoot(*hero, nullptr, true), hero);
    avatar.m_AvatarSkeleton.Set(&m_Rig.skeleton);
    // The name IDs run parallel to the skeleton's nodes, hence the shared count.
    avatar.m_SkeletonNameIDCount = m_Rig.skeleton.m_Count;
    avatar.m_SkeletonNameIDArray.Set(m_Rig.nameIDs.data());
    EXPECT_EQ(&GetBindingRoot(*hero, &avatar, true), armature);
    // Optimized: Hips's children carry three skeleton names, Armature's one.
    EXPECT_EQ(&GetBindingRoot(*hero, &avatar, false), hips);
    Transform* lone = Make("Lone");
    // Lone has no children, so nothing matches and it is its own binding root even with a skeleton
    // present.
    EXPECT_EQ(&GetBindingRoot(*lone, &avatar, true), lone);
}

TEST_F(AvatarRootSearchTest, ChildProbeStartsAtTheGivenSiblingAndWraps)
{
    Transform* hips = Make("Hips");
    Transform* spine = Make("Spine", hips);
    Make("LeftLeg", hips);
    // The register holds the path hashed so far. Adding "Spine" to it has to give the same hash as
    // the full "Hips/Spine" stored in the rig.
    const uint32_t hipsRegister = AppendPathHash(kEmptyPathRegister, "Hips");
    uint32_t out = 0;
    // Spine is sibling 0 and the probe starts at 1, so it looks at LeftLeg first and then wraps
    // round to find Spine.
    EXPECT_EQ(FindChildByPathHash(*hips, hipsRegister, m_Rig.ids[2], out, 1), spine);
    EXPECT_EQ(out, AppendPathHash(hipsRegister, "Spine"));
    // RightLeg was not created under Hips, so the probe ends with null after one round of the
    // siblings.
    EXPECT_EQ(FindChildByPathHash(*hips, hipsRegister, m_Rig.ids[5], out, 0), nullptr);
}
} // namespace
