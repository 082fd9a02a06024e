/*
 * These tests check the numbers a transform computes and the messages it sends: scale kinds, world
 * and local placement, cached matrices, change notifications and sibling order. Expected values
 * are worked out by hand or composed separately with SetTRS, then compared within a tolerance.
 * Angles are in radians. TestRecorder writes to a static log, so a test clears it once its setup
 * is done and before the change it wants to observe.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Objects/GameObjectTestClasses.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The tolerance is absolute and applies to each axis by itself. Callers pass a wider one where
// errors add up over a chain of transforms or an inverse.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation, so the sign of the dot product is dropped. Both must have unit
// length. The limit of 1e-5 lets through a difference of about 0.009 radians, roughly half a
// degree.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected)
{
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, 1e-5f);
}

Quaternionf AboutY(float radians)
{
    return EulerToQuaternion(Vector3f(0.0f, radians, 0.0f));
}

using TransformTest = GameObjectTest;
} // namespace

// The kind is a set of flags, so the expected value is an int that can hold a combination of them.
TEST(ScaleKindTest, LocalKindsAndChains)
{
    struct Row
    {
        const char* name;
        Vector3f scale;
        int kind;
    };
    // 1.00005 is 0.00005 away from one and so counts as one. For (-1, -1, -1) three negative axes
    // are an odd number, which makes it a mirror, and a mirror is reported as non-uniform even
    // with equal axes.
    const Row rows[] = {
        {"one", Vector3f(1, 1, 1), ScaleKindNone},
        {"within 1e-4 of one", Vector3f(1, 1.00005f, 1), ScaleKindNone},
        {"uniform", Vector3f(2, 2, 2), ScaleKindUniform},
        {"negative uniform mirrors", Vector3f(-1, -1, -1), ScaleKindNonUniform | ScaleKindOddNegative},
        {"one negative axis", Vector3f(1, 2, -3), ScaleKindNonUniform | ScaleKindOddNegative},
        {"non-uniform", Vector3f(1, 2, 3), ScaleKindNonUniform},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComputeScaleKind(row.scale), row.kind);
    }

    // Two mirrors cancel; uniform is dropped once the chain is non-uniform.
    const ScaleKind child = ComputeScaleKind(Vector3f(-1, 1, 1));
    // Each of the two scales flips one axis. Combining them must cancel the odd-negative flag;
    // joining the flags with a plain OR would leave it set.
    const ScaleKind parent = ComputeScaleKind(Vector3f(1, -1, 1));
    EXPECT_EQ(CombineScaleKind(child, parent), ScaleKindNonUniform);
    EXPECT_EQ(CombineScaleKind(ScaleKindUniform, ScaleKindNonUniform), ScaleKindNonUniform);
}

// Runs the same reparenting with and without kWorldPositionStays. Each row makes its own parent
// and child, so the first row's result cannot leak into the second.
TEST_F(TransformTest, SetParentKeepsWorldPlacementOnlyWhenAsked)
{
    struct Row
    {
        const char* name;
        int flags;
        Vector3f expectedWorldPosition;
        Vector3f expectedLocalPosition;
    };
    // Parent at (10, 0, 0), turned a quarter about y and scaled by 2; child at world (1, 2, 3).
    const Row rows[] = {
        {"world position stays", kWorldPositionStays, Vector3f(1, 2, 3), Vector3f(-1.5f, 1.0f, -4.5f)},
        {"local values stay", 0, Vector3f(16, 4, -2), Vector3f(1, 2, 3)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Transform& parent = MakeTransform("Parent");
        parent.SetLocalPosition(Vector3f(10, 0, 0));
        parent.SetLocalRotation(AboutY(kTestPi / 2));
        parent.SetLocalScale(Vector3f(2, 2, 2));
        Transform& child = MakeTransform("Child");
        child.SetLocalPosition(Vector3f(1, 2, 3));
        child.SetLocalRotation(AboutY(kTestPi / 4));

        ASSERT_TRUE(child.SetParent(&parent, row.flags));
        EXPECT_EQ(child.GetParent(), &parent);
        ExpectNear(child.GetPosition(), row.expectedWorldPosition);
        ExpectNear(child.GetLocalPosition(), row.expectedLocalPosition);
        // Keeping the world placement means the local scale must cancel the parent's 2, hence 0.5.
        // Without the flag the turns add up, a half plus a quarter of pi, and the parent's scale
        // shows through.
        if (row.flags & kWorldPositionStays)
        {
            ExpectSameRotation(child.GetRotation(), AboutY(kTestPi / 4));
            ExpectNear(child.GetLossyScale(), Vector3f(1, 1, 1));
            ExpectNear(child.GetLocalScale(), Vector3f(0.5f, 0.5f, 0.5f));
        }
        else
        {
            ExpectSameRotation(child.GetRotation(), AboutY(3 * kTestPi / 4));
            ExpectNear(child.GetLossyScale(), Vector3f(2, 2, 2));
        }
    }
}

// The root's uneven scale above a rotated middle is the hard case, since scale and rotation then
// cannot be swapped. Round trips and comparisons between the matrix and point functions need no
// hand-made numbers.
TEST_F(TransformTest, WorldAndLocalConversionsRoundTrip)
{
    Transform& root = MakeTransform("Root");
    root.SetLocalPosition(Vector3f(1, -2, 3));
    root.SetLocalRotation(EulerToQuaternion(Vector3f(0.3f, 1.1f, -0.4f)));
    root.SetLocalScale(Vector3f(2, 3, 0.5f));
    Transform& middle = MakeTransform("Middle", &root);
    middle.SetLocalPosition(Vector3f(0, 4, 0));
    middle.SetLocalRotation(EulerToQuaternion(Vector3f(-0.7f, 0.2f, 0.9f)));
    Transform& leaf = MakeTransform("Leaf", &middle);
    leaf.SetLocalPosition(Vector3f(0.5f, 0.5f, -1));
    leaf.SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));

    const Vector3f point(3, -1, 2);
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(point)), point);
    ExpectNear(leaf.InverseTransformDirection(leaf.TransformDirection(point)), point);
    ExpectNear(leaf.GetLocalToWorldMatrix().MultiplyPoint3(point), leaf.TransformPoint(point));
    ExpectNear(leaf.GetWorldToLocalMatrix().MultiplyPoint3(leaf.TransformPoint(point)), point, 1e-3f);
    // Rotation and scale leave the local origin where it is, so what remains is the transform's
    // world position.
    ExpectNear(leaf.TransformPoint(Vector3f::zero), leaf.GetPosition());

    // World setters land where asked, whatever the ancestors do.
    leaf.SetPosition(Vector3f(7, 8, 9));
    ExpectNear(leaf.GetPosition(), Vector3f(7, 8, 9), 1e-3f);
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.1f, 0.2f, 0.3f));
    leaf.SetRotation(rotation);
    ExpectSameRotation(leaf.GetRotation(), rotation);

    // The renderer form splits rotation from the non-uniform scale but composes the same matrix.
    Matrix4x4f rigid, scaleOnly;
    float uniformScale = 0;
    const ScaleKind kind = leaf.ComposeLocalToWorldMatrixAndScale(rigid, scaleOnly, uniformScale);
    // Masked, because the kind may carry further flags that do not matter here.
    EXPECT_EQ(kind & ScaleKindNonUniform, ScaleKindNonUniform);
    Matrix4x4f recomposed;
    // The scale matrix is on the right and so acts on a point first. Swapping the operands would
    // give a different matrix for this leaf.
    MultiplyMatrices4x4(&rigid, &scaleOnly, &recomposed);
    EXPECT_TRUE(CompareApproximately(recomposed, leaf.GetLocalToWorldMatrix(), 1e-3f));
}

// Input without a mathematical answer must still give a fixed, finite one, which is why most
// checks here compare exactly.
TEST_F(TransformTest, DegenerateInputsGiveDefinedValues)
{
    Transform& transform = MakeTransform("T");
    // A quaternion of length zero cannot be normalized, so identity is stored instead.
    transform.SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf::identity);

    // A zero scale axis inverts to 0, not infinity.
    transform.SetLocalScale(Vector3f(0, 1, 1));
    // The inverse of scale 0 is taken as 0, so x becomes 5 * 0 = 0, while y and z divide by 1 and
    // stay 6 and 7.
    EXPECT_EQ(transform.InverseTransformPoint(Vector3f(5, 6, 7)), Vector3f(0, 6, 7));

    // A near-zero axis rotates nothing.
    transform.SetLocalRotation(AboutY(0.5f));
    transform.RotateAroundWorldAxis(Vector3f(0, 0, 0), 1.0f);
    ExpectSameRotation(transform.GetLocalRotation(), AboutY(0.5f));
}

// A setter given nan or infinity must log one message naming the object and the value, and leave
// the transform as it was.
TEST_F(TransformTest, PlacementsThatAreNotFiniteAreRefused)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    Transform& transform = MakeTransform("T");
    transform.SetLocalPosition(Vector3f(1, 2, 3));
    transform.SetLocalScale(Vector3f(2, 2, 2));
    struct Row
    {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture; nan and inf are passed in as
        // arguments, and each row uses the one it needs.
        void (*apply)(Transform&, float, float);
        const char* message;
    } rows[] = {
        {"position", [](Transform& t, float n, float) { t.SetPosition(Vector3f(n, 0, 0)); },
         "Transform 'T': position (nan, 0, 0) is not finite; it was ignored"},
        {"local position", [](Transform& t, float, float i) { t.SetLocalPosition(Vector3f(0, i, 0)); },
         "Transform 'T': localPosition (0, inf, 0) is not finite; it was ignored"},
        {"rotation", [](Transform& t, float n, float) { t.SetRotation(Quaternionf(n, 0, 0, 1)); },
         "Transform 'T': rotation (nan, 0, 0, 1) is not finite; it was ignored"},
        {"scale", [](Transform& t, float, float i) { t.SetLocalScale(Vector3f(1, 1, -i)); },
         "Transform 'T': localScale (1, 1, -inf) is not finite; it was ignored"},
        {"euler angles", [](Transform& t, float n, float) { t.SetLocalEulerAngles(Vector3f(0, n, 0)); },
         "Transform 'T': localEulerAngles (0, nan, 0) is not finite; it was ignored"},
        {"rotate", [](Transform& t, float n, float) { t.RotateAroundLocal(Vector3f(0, 1, 0), n); },
         "Transform 'T': rotation angle nan is not finite; it was ignored"},
        {"silent", [](Transform& t, float n, float) { t.SetPositionSilently(Vector3f(0, 0, n)); },
         "Transform 'T': position (0, 0, nan) is not finite; it was ignored"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so that the count of one belongs to this call alone. The
        // silent setter must report too: it holds back change messages, not this check.
        LogCapture capture;
        row.apply(transform, nan, inf);
        EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // All rows act on the same transform, so these final checks would show a change made by any of
    // the refused calls.
    EXPECT_EQ(transform.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf::identity);
}

// Compares a 40-level chain with a product built up by hand, one SetTRS matrix for each level,
// parent on the left.
TEST_F(TransformTest, DeepHierarchyComposesAndCachesEveryLevel)
{
    // Deeper than the composition's stack, so the upper part is composed by an ancestor.
    const int depth = 40;
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    Matrix4x4f expected = Matrix4x4f::identity;
    for (int i = 0; i < depth; ++i)
    {
        Transform& t = MakeTransform("Level", parent);
        t.SetLocalPosition(Vector3f(0.5f, float(i % 3), -0.25f));
        t.SetLocalRotation(EulerToQuaternion(Vector3f(0.05f * i, 0.1f, -0.02f * i)));
        // Levels 0, 7, 14, 21, 28 and 35 get an uneven scale, so the chain cannot be treated as
        // rotation and translation alone.
        t.SetLocalScale(i % 7 == 0 ? Vector3f(1.1f, 0.9f, 1.0f) : Vector3f(1, 1, 1));
        Matrix4x4f local;
        local.SetTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
        expected *= local;
        chain.push_back(&t);
        parent = &t;
    }
    // The leaf is asked first on purpose: this single call is what fills the caches that the loop
    // below compares.
    EXPECT_TRUE(CompareApproximately(chain.back()->GetLocalToWorldMatrix(), expected, 1e-3f));

    // Every level's matrix, cached by that one composition, matches an uncached walk.
    for (Transform* t : chain)
    {
        Matrix4x4f cached;
        t->ComposeLocalToWorldMatrix(cached);
        Matrix4x4f walked, scaleOnly;
        float uniform;
        t->ComposeLocalToWorldMatrixAndScale(walked, scaleOnly, uniform);
        Matrix4x4f full;
        MultiplyMatrices4x4(&walked, &scaleOnly, &full);
        EXPECT_TRUE(CompareApproximately(cached, full, 1e-3f));
    }

    // A change at the root reaches the cached leaf.
    chain.front()->SetLocalPosition(Vector3f(100, 0, 0));
    // Element 12 is the x translation. The root has no parent to turn or scale its offset, so
    // moving it from 0.5 to 100 shifts the leaf by exactly 99.5.
    EXPECT_NEAR(chain.back()->GetLocalToWorldMatrix()[12] - expected[12], 99.5f, 1e-2f);
}

// The change is made two levels above the listener. Quiet has no listening component, yet it must
// not stop the message from reaching Listening, and it is still marked as changed.
TEST_F(TransformTest, ChangeNotificationReachesListeningDescendantsOnly)
{
    Transform& root = MakeTransform("Root");
    Transform& quiet = MakeTransform("Quiet", &root);
    Transform& listening = MakeTransform("Listening", &quiet);
    TestRecorder& recorder = AddTestComponent<TestRecorder>(*listening.GetGameObject());
    (void)recorder;
    TestRecorder::s_Log.clear();

    root.SetLocalRotation(AboutY(1.0f));
    // The descendant always sees its position move as well.
    EXPECT_EQ(TestRecorder::s_Log, std::vector<std::string>{"message OnTransformChanged Listening 3"});
    EXPECT_TRUE(quiet.GetHasChanged());

    TestRecorder::s_Log.clear();
    // Takes a world position, as the matrix check shows. No message is sent, but a matrix cached
    // earlier must still be dropped, or the old position would come back.
    listening.SetPositionSilently(Vector3f(1, 1, 1));
    EXPECT_TRUE(TestRecorder::s_Log.empty());
    ExpectNear(listening.GetLocalToWorldMatrix().GetPosition(), Vector3f(1, 1, 1));
}

// A transform may not become the child of itself or of its own descendant, since either would
// close a loop. SetParent then returns false, and the checks below show the old links are intact.
TEST_F(TransformTest, SetParentRefusals)
{
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    Transform& grandchild = MakeTransform("Grandchild", &child);

    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_FALSE(root.SetParent(&grandchild));
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &root);
    ASSERT_EQ(root.GetChildrenCount(), 1);
    EXPECT_EQ(grandchild.GetDepth(), 2);
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(grandchild));
    EXPECT_EQ(&grandchild.GetRoot(), &root);
}

// Follows one list of children through a series of moves, so each expected order depends on the
// move before it.
TEST_F(TransformTest, SiblingOrder)
{
    Transform& parent = MakeTransform("Parent");
    Transform& a = MakeTransform("A", &parent);
    Transform& b = MakeTransform("B", &parent);
    Transform& c = MakeTransform("C", &parent);
    // Reads the children afresh on each call and joins their one-letter names, giving "ABC" at the
    // start.
    auto order = [&]
    {
        std::string names;
        for (int i = 0; i < parent.GetChildrenCount(); ++i)
            names += parent.GetChild(i)->GetGameObject()->GetName();
        return names;
    };
    AddTestComponent<TestRecorder>(*c.GetGameObject());
    TestRecorder::s_Log.clear();

    c.SetAsLastSibling();
    EXPECT_TRUE(TestRecorder::s_Log.empty()) << "already last: nothing is sent";
    // An index past the end means the last place: A leaves the front and ABC becomes BCA.
    a.SetSiblingIndex(99);
    EXPECT_EQ(order(), "BCA");
    c.SetAsFirstSibling();
    EXPECT_EQ(order(), "CBA");
    // C has one message from its own move to the front. A's earlier move shifted C from index 2 to
    // 1 without telling it.
    EXPECT_EQ(TestRecorder::s_Log, std::vector<std::string>{"message OnTransformChanged C 32"});
    a.SetSiblingIndex(1);
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    // A transform without a parent reports index 0.
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
}
