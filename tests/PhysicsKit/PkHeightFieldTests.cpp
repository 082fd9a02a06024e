#include "Platform/PhysicsKit/PkHeightField.h"
#include "tests/PhysicsKit/PkTestWorld.h"

#include <vector>

namespace
{
class PkHeightFieldTest : public PkTestWorld
{
  protected:
    // rows x columns samples with height row * 10 + column and material 2.
    PkHeightFieldDesc Describe(uint32_t rows, uint32_t columns)
    {
        samples.resize((size_t)rows * columns);
        for (uint32_t r = 0; r < rows; ++r)
            for (uint32_t c = 0; c < columns; ++c)
                samples[(size_t)r * columns + c] = (r * 10 + c) | (2u << 16) | (1u << 23) | (2u << 24);
        PkHeightFieldDesc desc;
        desc.nbRows = rows;
        desc.nbColumns = columns;
        desc.samples = samples.data();
        return desc;
    }
    PkShapeDesc Shape(PkHeightField* field)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeHeightField;
        shape.heightField = field;
        shape.heightScale = 0.5f;
        return shape;
    }
    std::vector<uint32_t> samples;
};
} // namespace

TEST_F(PkHeightFieldTest, FieldsAreRefusedCheckedAndSharedByTheirShapes)
{
    EXPECT_EQ(PkCreateHeightField(Describe(1, 4)), nullptr);
    PkHeightFieldDesc wrongFormat = Describe(3, 3);
    wrongFormat.format = 2;
    EXPECT_EQ(PkCreateHeightField(wrongFormat), nullptr);

    const int before = PkGetHeightFieldCount();
    PkHeightField* field = PkCreateHeightField(Describe(3, 4));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getHeight(2, 3), 23);
    EXPECT_EQ(field->getMaterialIndex0(1, 1), 2);
    EXPECT_EQ(field->getHeight(3, 0), 0); // outside
    // Reloading keeps the size; another size is refused.
    EXPECT_FALSE(field->loadFromDesc(Describe(4, 4)));
    PkHeightFieldDesc again = Describe(3, 4);
    samples[0] = 77;
    EXPECT_TRUE(field->loadFromDesc(again));
    EXPECT_EQ(field->getHeight(0, 0), 77);

    // A shape description needs the field and a positive height scale.
    PkShapeDesc shape = Shape(nullptr);
    EXPECT_STREQ(shape.FindInvalidField(), "height field");
    shape = Shape(field);
    shape.heightScale = 0;
    EXPECT_STREQ(shape.FindInvalidField(), "height scale");
    shape = Shape(field);
    shape.columnScale = 0;
    EXPECT_STREQ(shape.FindInvalidField(), "row or column scale");
    // Not on a moving body.
    EXPECT_EQ(MakeActor(PkPose(), Shape(field), true), nullptr);

    PkActor* ground = MakeActor(PkPose(), Shape(field), false);
    ASSERT_NE(ground, nullptr);
    // Released while a shape uses it: it stays until the shape goes.
    PkReleaseHeightField(*field);
    EXPECT_EQ(PkGetHeightFieldCount(), before + 1);
    PkRaycastHit hit;
    PkRay ray{Vector3f(1.5f, 50, 2.5f), Vector3f(0, -1, 0)};
    ASSERT_TRUE(ground->getShapes()[0]->raycast(ray, 100, hit));
    EXPECT_NEAR(hit.worldImpact.y, 17.5f * 0.5f, 1e-4f); // heights rise 10 a row, 1 a column
    scene->releaseActor(*ground);
    EXPECT_EQ(PkGetHeightFieldCount(), before);
}
