// Box shapes take their faces and edges from a box of the same size built just before them, as a
// scaled object's boxes are all rebuilt at once: a box must land exactly as it does when its
// features are worked out on their own, whatever boxes came before it.
#include "Runtime/Core/Math/Rotation.h"
#include "tests/PhysicsKit/PkTestWorld.h"

#include <cmath>
#include <cstring>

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

    // Boxes of other sizes, more of them than any record of recent sizes keeps.
    void BuildOtherSizes()
    {
        for (int i = 1; i <= 8; ++i)
            if (PkActor* other = Box(Vector3f(0.1f * i, 0.2f, 0.3f), PkPose(), false))
                scene->releaseActor(*other);
    }

    // A tilted box dropped onto a ground of triangles, whose faces it meets through its own
    // faces and edges, until it settles: its pose.
    PkPose Drop()
    {
        PkShapeDesc floor;
        floor.type = kPkShapeTriangleMesh;
        floor.triangleMesh = CookMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
        PkActor* ground = MakeActor(PkPose(), floor, false);
        PkActor* box =
            Box(kBoxHalf, PkPose(EulerToQuaternion(Vector3f(0.4f, 0.3f, 0.2f)), Vector3f(0, 1.5f, 0)), true);
        EXPECT_NE(ground, nullptr);
        EXPECT_NE(box, nullptr);
        if (ground == nullptr || box == nullptr)
            return PkPose();
        Step(1.0f / 60.0f, 90);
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
