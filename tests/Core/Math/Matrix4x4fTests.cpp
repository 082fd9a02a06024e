#include "tests/Support/MathExpectations.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MatrixStack.h"
#include "Runtime/Core/Math/Rotation.h"

namespace
{

Matrix4x4f MakeMatrix(std::initializer_list<float> storageOrder)
{
    float data[16];
    int i = 0;
    for (float f : storageOrder)
        data[i++] = f;
    return Matrix4x4f(data);
}

void ExpectMatrixNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

void ExpectMatrixEq(const Matrix4x4f& expected, const Matrix4x4f& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i], actual[i]) << "element " << i;
}

bool IsZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != 0.0f)
            return false;
    return true;
}

// A general, non-affine matrix with no special structure.
Matrix4x4f GeneralMatrix()
{
    return MakeMatrix({2, 1, 0.5f, 0.1f, -1, 3, 0.25f, 0.2f, 0.3f, -0.7f, 1.5f, 0.3f, 4, -2, 1, 1});
}

Matrix4x4f SomeTRS()
{
    Matrix4x4f m;
    return m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f)),
                    Vector3f(2, 0.5f, 3));
}
} // namespace

TEST(Matrix4x4f, StorageIsColumnMajorWithTranslationAt12)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(5, 6, 7));
    EXPECT_EQ(5.0f, m[12]);
    EXPECT_EQ(6.0f, m[13]);
    EXPECT_EQ(7.0f, m[14]);
    EXPECT_EQ(m.Get(0, 3), m[12]);
    EXPECT_EQ(Vector3f(6, 8, 10), m.MultiplyPoint3(Vector3f(1, 2, 3)));
    EXPECT_EQ(Vector3f(1, 2, 3), m.MultiplyVector3(Vector3f(1, 2, 3)));
}

TEST(Matrix4x4f, TRSComposition)
{
    const Vector3f p(1, 2, 3);
    Matrix4x4f trs, translate;
    trs.SetTRS(p, Quaternionf::identity, Vector3f::one);
    translate.SetTranslate(p);
    ExpectMatrixEq(translate, trs);

    const Quaternionf q = Normalize(Quaternionf(0.3f, -0.4f, 0.2f, 0.8f));
    trs.SetTRS(p, q, Vector3f(2, 3, 4));
    EXPECT_NEAR(2.0f, Magnitude(trs.GetAxisX()), 1e-5f);
    EXPECT_NEAR(3.0f, Magnitude(trs.GetAxisY()), 1e-5f);
    EXPECT_NEAR(4.0f, Magnitude(trs.GetAxisZ()), 1e-5f);

    // T * R * S.
    Matrix4x4f t, r, s, expected;
    t.SetTranslate(p);
    QuaternionToMatrix(q, r);
    s.SetScale(Vector3f(2, 3, 4));
    MultiplyMatrices4x4(&t, &r, &expected);
    expected *= s;
    ExpectMatrixNear(expected, trs, 1e-6f);
    EXPECT_NEAR(24.0, trs.GetDeterminant(), 1e-4);
}

TEST(Matrix4x4f, TRInverseUndoesTR)
{
    const Vector3f p(4, -5, 6);
    const Quaternionf q = EulerToQuaternion(Vector3f(0.3f, 1.2f, -0.7f));
    Matrix4x4f tr, inverse, product;
    tr.SetTR(p, q);
    inverse.SetTRInverse(p, q);
    MultiplyMatrices4x4(&inverse, &tr, &product);
    ExpectMatrixNear(Matrix4x4f::identity, product, 1e-5f);
}

TEST(Matrix4x4f, QuaternionToMatrixRotatesLikeTheQuaternion)
{
    const Quaternionf q = Normalize(Quaternionf(0.2f, 0.5f, -0.3f, 0.7f));
    Matrix4x4f m;
    QuaternionToMatrix(q, m);
    const Vector3f v(1, -2, 0.5f);
    const Vector3f expected = RotateVectorByQuat(q, v);
    const Vector3f actual = m.MultiplyVector3(v);
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    EXPECT_EQ(0.0f, m[3]);
    EXPECT_EQ(0.0f, m[12]);
    EXPECT_EQ(1.0f, m[15]);
}

TEST(Matrix4x4f, MultiplyIsSafeWhenOutputAliasesAnInput)
{
    const Matrix4x4f a = GeneralMatrix();
    const Matrix4x4f b = SomeTRS();
    Matrix4x4f expected;
    MultiplyMatrices4x4(&a, &b, &expected);

    // Against a plain triple loop.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.Get(r, k) * b.Get(k, c);
            EXPECT_NEAR(sum, expected.Get(r, c), 1e-5f);
        }

    Matrix4x4f intoA = a;
    MultiplyMatrices4x4(&intoA, &b, &intoA);
    ExpectMatrixEq(expected, intoA);
    Matrix4x4f intoB = b;
    MultiplyMatrices4x4(&a, &intoB, &intoB);
    ExpectMatrixEq(expected, intoB);

    Matrix4x4f viaOperator = a;
    viaOperator *= b;
    ExpectMatrixEq(expected, viaOperator);
}

TEST(Matrix4x4f, AffineAndArrayProducts)
{
    const Matrix4x4f a = SomeTRS();
    Matrix4x4f b;
    b.SetTRS(Vector3f(-3, 0.5f, 2), EulerToQuaternion(Vector3f(1, 2, 3)), Vector3f(1, 1, 2));
    Matrix4x4f full, affine;
    MultiplyMatrices4x4(&a, &b, &full);
    MultiplyMatrices3x4(a, b, affine);
    ExpectMatrixNear(full, affine, 1e-5f);
    EXPECT_EQ(1.0f, affine[15]);

    const Matrix4x4f as[3] = {a, b, GeneralMatrix()};
    const Matrix4x4f bs[3] = {b, GeneralMatrix(), a};
    Matrix4x4f out[3], withBase[3];
    MultiplyMatrixArray4x4(as, bs, out, 3);
    const Matrix4x4f base = GeneralMatrix();
    MultiplyMatrixArrayWithBase4x4(&base, as, bs, withBase, 3);
    for (int i = 0; i < 3; ++i)
    {
        Matrix4x4f expected, expectedWithBase;
        MultiplyMatrices4x4(&as[i], &bs[i], &expected);
        ExpectMatrixEq(expected, out[i]);
        MultiplyMatrices4x4(&base, &expected, &expectedWithBase);
        ExpectMatrixEq(expectedWithBase, withBase[i]);
    }

    // A count below 1 writes nothing.
    Matrix4x4f untouched[1];
    untouched[0].SetZero();
    MultiplyMatrixArray4x4(as, bs, untouched, 0);
    MultiplyMatrixArrayWithBase4x4(&base, as, bs, untouched, -3);
    EXPECT_TRUE(IsZero(untouched[0]));
}

TEST(Matrix4x4f, ScaleTranslateTranspose)
{
    const Matrix4x4f m = GeneralMatrix();
    Matrix4x4f scaled = m, expected, s;
    scaled.Scale(Vector3f(2, 3, 4));
    s.SetScale(Vector3f(2, 3, 4));
    MultiplyMatrices4x4(&m, &s, &expected);
    ExpectMatrixNear(expected, scaled, 1e-6f);

    Matrix4x4f translated = m, t;
    translated.Translate(Vector3f(1, -2, 3));
    t.SetTranslate(Vector3f(1, -2, 3));
    MultiplyMatrices4x4(&m, &t, &expected);
    ExpectMatrixNear(expected, translated, 1e-5f);

    Matrix4x4f transposed;
    TransposeMatrix4x4(&m, &transposed);
    Matrix4x4f inPlace = m;
    TransposeMatrix4x4(&inPlace, &inPlace);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(m.Get(r, c), transposed.Get(c, r));
            EXPECT_EQ(m.Get(r, c), inPlace.Get(c, r));
        }
    Matrix4x4f copy;
    CopyMatrix4x4(&m, &copy);
    ExpectMatrixEq(m, copy);
}

TEST(Matrix4x4f, BasisSetters)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), p(10, 11, 12);
    Matrix4x4f m;
    m.SetBasisTransposed(a, b, c);
    EXPECT_EQ(1.0f, m[0]);
    EXPECT_EQ(4.0f, m[1]);
    EXPECT_EQ(7.0f, m[2]);
    EXPECT_EQ(2.0f, m[4]);
    EXPECT_EQ(0.0f, m[12]);
    EXPECT_EQ(1.0f, m[15]);

    m.SetPositionAndOrthoNormalBasis(p, a, b, c);
    EXPECT_EQ(a, m.GetAxisX());
    EXPECT_EQ(b, m.GetAxisY());
    EXPECT_EQ(c, m.GetAxisZ());
    EXPECT_EQ(p, m.GetPosition());
    EXPECT_EQ(0.0f, m[3]);
    EXPECT_EQ(1.0f, m[15]);

    Matrix3x3f m3;
    m3.SetBasisTransposed(a, b, c);
    const Matrix4x4f widened(m3);
    EXPECT_EQ(2.0f, widened[4]);
    EXPECT_EQ(0.0f, widened[3]);
    EXPECT_EQ(0.0f, widened[12]);
    EXPECT_EQ(1.0f, widened[15]);
}

TEST(Matrix4x4f, Projections)
{
    struct Row
    {
        const char* name;
        Matrix4x4f matrix;
        std::initializer_list<std::pair<int, float>> elements; // all others 0
    };
    Matrix4x4f ortho, perspective, cotan;
    ortho.SetOrtho(-1, 1, -1, 1, -1, 1);
    perspective.SetPerspective(90, 1, 1, 3);
    cotan.SetPerspectiveCotan(2, 1, 3);
    const Row rows[] = {
        {"ortho unit cube", ortho, {{0, 1}, {5, 1}, {10, -1}, {15, 1}}},
        {"perspective 90 degrees", perspective, {{0, 1}, {5, 1}, {10, -2}, {11, -1}, {14, -3}}},
        {"perspective cotangent 2", cotan, {{0, 2}, {5, 2}, {10, -2}, {11, -1}, {14, -3}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        float expected[16] = {};
        for (const auto& [index, value] : row.elements)
            expected[index] = value;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(expected[i], row.matrix[i], 1e-6f) << "element " << i;
    }

    Matrix4x4f frustum;
    frustum.SetFrustum(-1, 1, 1, -1, 1, 3);
    EXPECT_TRUE(CompareApproximately(perspective, frustum, 1e-6f));

    // The near plane maps to z = -1 and the far plane to z = +1, looking along -z.
    Vector3f nearPoint, farPoint;
    ASSERT_TRUE(perspective.PerspectiveMultiplyPoint3(Vector3f(0, 0, -1), nearPoint));
    ASSERT_TRUE(perspective.PerspectiveMultiplyPoint3(Vector3f(0, 0, -3), farPoint));
    EXPECT_NEAR(-1.0f, nearPoint.z, 1e-6f);
    EXPECT_NEAR(1.0f, farPoint.z, 1e-6f);
    Vector3f degenerate(5, 5, 5);
    EXPECT_FALSE(perspective.PerspectiveMultiplyPoint3(Vector3f(1, 1, 0), degenerate));
    EXPECT_EQ(Vector3f::zero, degenerate);

    Matrix4x4f offCentre;
    offCentre.SetOrtho(0, 4, 0, 2, 1, 11);
    EXPECT_EQ(0.5f, offCentre[0]);
    EXPECT_EQ(-1.0f, offCentre[12]);
    EXPECT_EQ(1.0f, offCentre[5]);
    EXPECT_EQ(-1.0f, offCentre[13]);
    EXPECT_EQ(-0.2f, offCentre[10]);
    EXPECT_EQ(-1.2f, offCentre[14]);
}

TEST(Matrix4x4f, InvertGeneral)
{
    const Matrix4x4f m = GeneralMatrix();
    Matrix4x4f inverse, product;
    ASSERT_TRUE(InvertMatrix4x4General(m, inverse));
    MultiplyMatrices4x4(&m, &inverse, &product);
    ExpectMatrixNear(Matrix4x4f::identity, product, 1e-5f);

    // In place.
    Matrix4x4f inPlace = m;
    ASSERT_TRUE(InvertMatrix4x4General(inPlace, inPlace));
    ExpectMatrixEq(inverse, inPlace);

    // A permutation matrix inverts to its transpose exactly.
    const Matrix4x4f permutation = MakeMatrix({0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    Matrix4x4f transposed = permutation;
    transposed.Transpose();
    ASSERT_TRUE(InvertMatrix4x4General(permutation, inverse));
    ExpectMatrixEq(transposed, inverse);

    // Singular: a zero column, and two equal rows.
    const Matrix4x4f singular[] = {
        MakeMatrix({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3}),
        MakeMatrix({1, 1, 3, 4, 2, 2, 7, 8, 5, 5, 1, 2, 9, 9, 2, 3}),
    };
    for (const Matrix4x4f& s : singular)
    {
        Matrix4x4f out = Matrix4x4f::identity;
        EXPECT_FALSE(InvertMatrix4x4General(s, out));
        EXPECT_TRUE(IsZero(out));
    }
}

TEST(Matrix4x4f, InvertAffine)
{
    const Matrix4x4f m = SomeTRS();
    Matrix4x4f affine, general;
    ASSERT_TRUE(InvertMatrix4x4Affine(m, affine));
    ASSERT_TRUE(InvertMatrix4x4General(m, general));
    ExpectMatrixNear(general, affine, 1e-5f);

    struct Row
    {
        const char* name;
        float scale;
        bool expected;
    };
    const Row rows[] = {
        {"scale 1e-7: det squared 1e-42 is below 1e-25", 1e-7f, false},
        {"scale 1e-3: det squared 1e-18 passes", 1e-3f, true},
        {"zero scale", 0.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Matrix4x4f scaled, out = Matrix4x4f::identity;
        scaled.SetTRS(Vector3f(1, 2, 3), Quaternionf::identity, Vector3f(row.scale, row.scale, row.scale));
        EXPECT_EQ(row.expected, InvertMatrix4x4Affine(scaled, out));
        if (row.expected)
        {
            EXPECT_NEAR(1.0f / row.scale, out[0], 1.0f);
            EXPECT_NEAR(-1.0f / row.scale, out[12], 1.0f);
        }
        else
            EXPECT_TRUE(IsZero(out));
    }
}

TEST(Matrix4x4f, ClassifyMatrixScale)
{
    struct Row
    {
        const char* name;
        Vector3f scale;
        int expected;
        float expectedUniform;
    };
    const Row rows[] = {
        {"identity", Vector3f(1, 1, 1), 0, 1.0f},
        {"uniform 2", Vector3f(2, 2, 2), 1, 2.0f},
        {"non-uniform", Vector3f(1, 2, 1), 2, 1.0f},
        {"zero column", Vector3f(1, 0, 1), 2, 1.0f},
        {"within epsilon of 1", Vector3f(1.000001f, 0.999999f, 1), 0, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Matrix4x4f m;
        m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.4f, 0.2f, 0.1f)), row.scale);
        float uniform = -7.0f;
        EXPECT_EQ(row.expected, ClassifyMatrixScale(m, uniform, 1e-5f));
        EXPECT_NEAR(row.expectedUniform, uniform, 1e-5f);
    }
}

TEST(Matrix4x4f, CompareApproximatelyIsStrict)
{
    const Matrix4x4f a = Matrix4x4f::identity;
    Matrix4x4f b = a;
    b[5] = 1.5f;
    EXPECT_FALSE(CompareApproximately(a, b, 0.5f)); // difference exactly epsilon
    EXPECT_TRUE(CompareApproximately(a, b, 0.5001f));
    b[5] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(CompareApproximately(a, b, 1e30f));
}

TEST(Matrix3x3f, InvertAndProducts)
{
    Matrix3x3f m;
    QuaternionToMatrix(EulerToQuaternion(Vector3f(0.3f, -0.2f, 1.1f)), m);
    Matrix3x3f s;
    s.SetScale(Vector3f(2, 3, 4));
    m *= s;

    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    Matrix3x3f product = m;
    product *= inverse;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r == c ? 1.0f : 0.0f, product.Get(r, c), 1e-5f);

    Matrix3x3f invTranspose = m;
    ASSERT_TRUE(invTranspose.InvertTranspose());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inverse.Get(r, c), invTranspose.Get(c, r));

    // Squaring in place reads the rows it is overwriting.
    Matrix3x3f squared = m, expected;
    squared *= squared;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            expected.Get(r, c) =
                m.Get(r, 0) * m.Get(0, c) + m.Get(r, 1) * m.Get(1, c) + m.Get(r, 2) * m.Get(2, c);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(expected[i], squared[i], 1e-5f);

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(0.0f, singular[i]);
}

TEST(MatrixStack, StartsAtIdentityAndRefusesToOverrun)
{
    MatrixStack stack;
    EXPECT_EQ(1, stack.m_Depth);
    EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, stack.GetTop(), 1e-9f));
    EXPECT_FALSE(stack.Pop());
    for (int i = 1; i < MatrixStack::kCapacity; ++i)
        EXPECT_TRUE(stack.Push());
    EXPECT_FALSE(stack.Push());
    EXPECT_EQ(MatrixStack::kCapacity, stack.m_Depth);
}

TEST(Matrix4x4f, DeterminantOfRotationAndProjection)
{
    Matrix4x4f r;
    QuaternionToMatrix(EulerToQuaternion(Vector3f(kTestPi / 3, kTestPi / 5, kTestPi / 7)), r);
    EXPECT_NEAR(1.0, r.GetDeterminant(), 1e-6);
    EXPECT_NEAR(0.0, MakeMatrix({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 5, 5, 5}).GetDeterminant(), 1e-12);
    EXPECT_NEAR(-6.0, MakeMatrix({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3}).GetDeterminant(), 1e-12);
}
