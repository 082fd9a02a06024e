/*
 * Runs the math types through a recording writer and a reader that replays its values, which pins
 * down field names, type names, their order and the packing of values. Names and order are part of
 * the serialized form, so renaming or reordering a field breaks these checks even when a round
 * trip still works.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "tests/Core/Math/FakeTransfer.h"

namespace
{
template <class T> std::vector<std::string> FieldsOf(T value)
{
    FakeWriter writer;
    writer.Transfer(value, "v");
    return writer.fields;
}

// The reader consumes the values in the order they were written. The blank should differ from the
// value, or a field that was never read would go unnoticed.
template <class T> T RoundTrip(T value, T blank)
{
    FakeWriter writer;
    writer.Transfer(value, "v");
    FakeReader reader(writer.values);
    reader.Transfer(blank, "v");
    return blank;
}
} // namespace

TEST(SerializeFields, ValueTypesNameTheirFields)
{
    typedef std::vector<std::string> Names;
    EXPECT_EQ((Names{"v:Vector2f", "v/x", "v/y"}), FieldsOf(Vector2f(1, 2)));
    EXPECT_EQ((Names{"v:Vector3f", "v/x", "v/y", "v/z"}), FieldsOf(Vector3f(1, 2, 3)));
    EXPECT_EQ((Names{"v:Vector4f", "v/x", "v/y", "v/z", "v/w"}), FieldsOf(Vector4f(1, 2, 3, 4)));
    EXPECT_EQ((Names{"v:Quaternionf", "v/x", "v/y", "v/z", "v/w"}), FieldsOf(Quaternionf(1, 2, 3, 4)));
    EXPECT_EQ((Names{"v:Rectf", "v/x", "v/y", "v/width", "v/height"}), FieldsOf(Rectf(1, 2, 3, 4)));
    EXPECT_EQ((Names{"v:ColorRGBA", "v/r", "v/g", "v/b", "v/a"}), FieldsOf(ColorRGBAf(1, 2, 3, 4)));
    // Both colour types report the name ColorRGBA, but this one writes a single packed word
    // instead of four channels.
    EXPECT_EQ((Names{"v:ColorRGBA", "v/rgba"}), FieldsOf(ColorRGBA32(1, 2, 3, 4)));
    EXPECT_EQ((Names{"v:AABB", "v/m_Center:Vector3f", "v/m_Center/x", "v/m_Center/y", "v/m_Center/z",
                     "v/m_Extent:Vector3f", "v/m_Extent/x", "v/m_Extent/y", "v/m_Extent/z"}),
              FieldsOf(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6))));

    EXPECT_EQ(Vector3f(1, 2, 3), RoundTrip(Vector3f(1, 2, 3), Vector3f()));
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), RoundTrip(ColorRGBA32(1, 2, 3, 4), ColorRGBA32()));
}

TEST(SerializeFields, ColourWordHasRedLowest)
{
    FakeWriter writer;
    ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    writer.Transfer(c, "c");
    ASSERT_EQ(1u, writer.values.size());
    // A double holds any 32-bit integer exactly, so the comparison loses no bits.
    EXPECT_EQ(double(0x44332211u), writer.values[0]);
}

TEST(SerializeFields, MatrixIsWrittenRowByRow)
{
    float data[16];
    for (int i = 0; i < 16; ++i)
        data[i] = float(i);
    Matrix4x4f m(data);
    FakeWriter writer;
    writer.Transfer(m, "m");
    // One entry for the matrix itself and sixteen for its elements; values holds only the
    // elements, so its indices are one lower.
    ASSERT_EQ(17u, writer.fields.size());
    EXPECT_EQ("m:Matrix4x4f", writer.fields[0]);
    EXPECT_EQ("m/e00", writer.fields[1]);
    EXPECT_EQ("m/e01", writer.fields[2]);
    EXPECT_EQ("m/e10", writer.fields[5]);
    EXPECT_EQ("m/e33", writer.fields[16]);
    // "e01" is row 0, column 1: element 4; "e10" is element 1.
    EXPECT_EQ(4.0, writer.values[1]);
    EXPECT_EQ(1.0, writer.values[4]);

    Matrix4x4f back;
    // Zeroed so that a nonzero element the reader misses stays different from m.
    back.SetZero();
    FakeReader reader(writer.values);
    reader.Transfer(back, "m");
    EXPECT_TRUE(CompareApproximately(m, back, 1e-9f));
}
