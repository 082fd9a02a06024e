// Box shapes work out their faces and edges when a pair first needs them, or take them from a box
// of the same size that did just before, as a scaled object's boxes are all rebuilt at once: a
// box must land exactly as it does when its features are worked out on their own, whatever boxes
// came before it, and a box given a new size must land and be hit as one built at that size.
#include "Runtime/Core/Math/Rotation.h"
#include "tests/PhysicsKit/PkTestWorld.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const Vector3f kBoxHalf(0.5f, 0.3f, 0.7f);
} // namespace

class PkBoxFeaturesTest : public PkTestWorld
{
  protected:
    PkActor* Box(const Vector3f& half, const PkPose& pose, bool dynamic)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeBox;
        shape.dimensions = half;
        return MakeActor(pose, shape, dynamic);
    }

    // Boxes of other sizes, more of them than any record of recent sizes keeps, overlapping for
    // a step so that each works out its features.
    void BuildOtherSizes()
    {
        std::vector<PkActor*> others;
        for (int i = 1; i <= 8; ++i)
            if (PkActor* other = Box(Vector3f(0.1f * i, 0.2f, 0.3f), PkPose(), true))
                others.push_back(other);
        Step(1.0f / 60.0f, 1);
        for (PkActor* other : others)
            scene->releaseActor(*other);
    }

    // A tilted box dropped onto a ground of triangles, whose faces it meets through its own
    // faces and edges, until it settles: its pose. A box built at another size first is given
    // the box's size before it falls; a ray down onto it from above is recorded in `hit`.
    PkPose Drop(const Vector3f* builtAt = nullptr, PkRaycastHit* hit = nullptr)
    {
        PkShapeDesc floor;
        floor.type = kPkShapeTriangleMesh;
        floor.triangleMesh = CookMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
        PkActor* ground = MakeActor(PkPose(), floor, false);
        PkActor* box = Box(builtAt != nullptr ? *builtAt : kBoxHalf,
                           PkPose(EulerToQuaternion(Vector3f(0.4f, 0.3f, 0.2f)), Vector3f(0, 1.5f, 0)), true);
        EXPECT_NE(ground, nullptr);
        EXPECT_NE(box, nullptr);
        if (ground == nullptr || box == nullptr)
            return PkPose();
        if (builtAt != nullptr)
        {
            box->getShapes()[0]->setDimensions(kBoxHalf);
            box->updateMassFromShapes(0.0f, 1.0f);
        }
        Step(1.0f / 60.0f, 90);
        if (hit != nullptr)
        {
            const PkRay down{box->getGlobalPose().position + Vector3f(0.05f, 3.0f, 0.02f),
                             Vector3f(0, -1, 0)};
            PkRaycastHit found;
            EXPECT_NE(scene->raycastClosestShape(down, kPkAllShapes, found, 0xffffffffu, 10.0f), nullptr);
            hit->distance = found.distance;
            hit->worldImpact = found.worldImpact;
            hit->worldNormal = found.worldNormal;
        }
        const PkPose pose = box->getGlobalPose();
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
        return pose;
    }
};

TEST_F(PkBoxFeaturesTest, ABoxLandsTheSameWithFeaturesWorkedOutOrTakenFromTheLastBox)
{
    BuildOtherSizes();
    const PkPose workedOut = Drop();
    // The box's size was built last: the next box of that size takes its features.
    const PkPose taken = Drop();
    BuildOtherSizes();
    const PkPose workedOutAgain = Drop();
    // It fell and rests on the ground.
    EXPECT_NEAR(workedOut.position.y, 0.3f, 0.05f);
    EXPECT_EQ(0, std::memcmp(&workedOut, &taken, sizeof(PkPose)));
    EXPECT_EQ(0, std::memcmp(&workedOut, &workedOutAgain, sizeof(PkPose)));
}

TEST_F(PkBoxFeaturesTest, ABoxGivenANewSizeLandsAndIsHitAsOneBuiltAtThatSize)
{
    PkRaycastHit fresh, rescaled;
    const PkPose built = Drop(nullptr, &fresh);
    for (const Vector3f& first : {Vector3f(0.2f, 0.2f, 0.2f), Vector3f(0.9f, 0.1f, 0.4f), kBoxHalf})
    {
        SCOPED_TRACE(testing::Message() << first.x << " " << first.y << " " << first.z);
        const PkPose grown = Drop(&first, &rescaled);
        EXPECT_EQ(0, std::memcmp(&built, &grown, sizeof(PkPose)));
        EXPECT_EQ(fresh.distance, rescaled.distance);
        EXPECT_EQ(0, std::memcmp(&fresh.worldImpact, &rescaled.worldImpact, sizeof(Vector3f)));
        EXPECT_EQ(0, std::memcmp(&fresh.worldNormal, &rescaled.worldNormal, sizeof(Vector3f)));
    }
}
