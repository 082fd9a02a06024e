/*
 * Passes curves and gradients through a fake writer and reader to pin the order and names of their
 * serialized fields and what happens after a read. FakeWriter lists field paths and leaf values;
 * FakeReader feeds such a list back in the same order, so a test can change single values by
 * index. Reading has to drop a curve's caches and bring a gradient's key counts into range.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Curves/OptimizedGradient.h"
#include "tests/Core/Math/FakeTransfer.h"

TEST(AnimationCurveSerializeFields, LayoutAndReadInvalidatesTheCaches)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0, 1, 2, 3));
    curve.AddKey(Keyframe(1, 4, 5, 6));
    curve.SetPostInfinity(2);
    FakeWriter writer;
    writer.Transfer(curve, "curve");
    EXPECT_EQ(2, writer.version);
    const std::vector<std::string> expected = {
        "curve:AnimationCurve",        "curve/m_Curve[]",
        "curve/m_Curve/data:Keyframe", "curve/m_Curve/data/time",
        "curve/m_Curve/data/value",    "curve/m_Curve/data/inSlope",
        "curve/m_Curve/data/outSlope", "curve/m_Curve/data:Keyframe",
        "curve/m_Curve/data/time",     "curve/m_Curve/data/value",
        "curve/m_Curve/data/inSlope",  "curve/m_Curve/data/outSlope",
        "curve/m_PreInfinity",         "curve/m_PostInfinity",
    };
    EXPECT_EQ(expected, writer.fields);
    // The key count comes first, then time, value, inSlope and outSlope for each key, then the
    // stored wrap modes: 2 for the default clamp, 1 for the loop set as 2.
    EXPECT_EQ((std::vector<double>{2, 0, 1, 2, 3, 1, 4, 5, 6, 2, 1}), writer.values);

    // A curve that has cached a segment reads other keys and answers from them.
    AnimationCurve target;
    target.AddKey(Keyframe(0, 100));
    target.AddKey(Keyframe(1, 100));
    // Both paths are evaluated to fill their caches; if the read kept these, the comparisons below
    // would still see 100.
    EXPECT_EQ(100.0f, target.Evaluate(0.5f));
    EXPECT_EQ(100.0f, target.EvaluateClamp(0.5f));
    FakeReader reader(writer.values);
    reader.Transfer(target, "curve");
    ASSERT_EQ(2, target.GetKeyCount());
    EXPECT_EQ(curve.Evaluate(0.5f), target.Evaluate(0.5f));
    EXPECT_EQ(curve.EvaluateClamp(0.5f), target.EvaluateClamp(0.5f));
    EXPECT_EQ(2, target.GetPostInfinity());

    // Quaternion keys carry Quaternionf values under the same key type name.
    AnimationCurveQuat quat;
    quat.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf::identity));
    FakeWriter quatWriter;
    quatWriter.Transfer(quat, "q");
    EXPECT_EQ("q/m_Curve/data:Keyframe", quatWriter.fields[2]);
    EXPECT_EQ("q/m_Curve/data/value:Quaternionf", quatWriter.fields[4]);
}

TEST(AnimationCurveSerializeFields, CurveReadWithoutKeysEvaluatesToZero)
{
    AnimationCurve target;
    target.AddKey(Keyframe(0, 5));
    target.EvaluateClamp(0.0f);
    // A key count of 0 followed straight by the two wrap modes.
    FakeReader reader({0, 8, 8});
    reader.Transfer(target, "curve");
    EXPECT_EQ(0, target.GetKeyCount());
    EXPECT_EQ(0.0f, target.Evaluate(0.0f));
    EXPECT_EQ(0.0f, target.EvaluateClamp(0.0f));
}

TEST(GradientSerializeFields, LayoutAndCountRepairs)
{
    GradientNEW gradient;
    FakeWriter writer;
    writer.Transfer(gradient, "g");
    // The gradient itself, two entries for each of 8 keys, 16 times, 2 counts and the alignment:
    // 36 entries.
    ASSERT_EQ(1u + 8 * 2 + 16 + 2 + 1, writer.fields.size());
    EXPECT_EQ("g:GradientNEW", writer.fields[0]);
    EXPECT_EQ("g/key0:ColorRGBA", writer.fields[1]);
    EXPECT_EQ("g/key0/rgba", writer.fields[2]);
    EXPECT_EQ("g/key7/rgba", writer.fields[16]);
    EXPECT_EQ("g/ctime0", writer.fields[17]);
    EXPECT_EQ("g/atime7", writer.fields[32]);
    EXPECT_EQ("g/m_NumColorKeys", writer.fields[33]);
    EXPECT_EQ("g/m_NumAlphaKeys", writer.fields[34]);
    EXPECT_EQ("g/<align>", writer.fields[35]);

    // Counts from a file: far above 8 (which would run past every fixed table) and 0.
    // Leaf values: eight key words, sixteen times, then the two counts.
    std::vector<double> values = writer.values;
    ASSERT_EQ(26u, values.size());
    values[1] = double(ColorRGBA32(10, 20, 30, 40).GetPacked()); // key1
    values[24] = 200;                                            // m_NumColorKeys
    values[25] = 0;                                              // m_NumAlphaKeys
    GradientNEW read;
    FakeReader reader(values);
    reader.Transfer(read, "g");
    // 200 is cut to the 8 slots there are, and 0 becomes 2 keys, which also resets the first two
    // alpha times to 0 and 65535.
    EXPECT_EQ(8, read.m_NumColorKeys);
    EXPECT_EQ(2, read.m_NumAlphaKeys);
    EXPECT_EQ(ColorRGBA32(10, 20, 30, 255), read.m_Keys[1]); // alpha copied from key 0, colour kept
    EXPECT_EQ(0, read.m_AlphaTimes[0]);
    EXPECT_EQ(65535, read.m_AlphaTimes[1]);

    OptimizedGradient table;
    table.Generate(read);
    // At most 8 colour times and 8 alpha times can go into the table.
    EXPECT_LE(table.count, 16u);
    read.Evaluate(0.5f);
}
