// Rect transforms: the layout against the parent's rectangle, its stored form, re-laying out
// children, and reparenting that keeps the rectangle where it was.
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/GUI/Canvas/RectTransform.h"
#include "Runtime/GUI/Canvas/RectTransformReparenting.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Runs each test with its own reparenting handler installed, because reparenting is handled
// through a replaceable hook and not by the rect transform alone.
class RectTransformTest : public GUITest
{
  protected:
    void SetUp() override
    {
        GUITest::SetUp();
        // The setter hands back the handler it replaces, which is kept so that TearDown can put it
        // back.
        m_PreviousReparenting = SetRectTransformReparenting(&m_Reparenting);
    }
    void TearDown() override
    {
        // The installed handler is a member of this fixture, so it must be taken out before the
        // fixture is destroyed. Otherwise the hook would be left pointing at a dead object.
        SetRectTransformReparenting(m_PreviousReparenting);
        GUITest::TearDown();
    }
    // Creates an object with both components and returns its rect transform. The component list
    // must end with nullptr. The parent is linked through the Transform, since the hierarchy is
    // kept there, and before the caller sets any layout values. Keep hands the object to the
    // fixture.
    UI::RectTransform& MakeRect(const char* name, UI::RectTransform* parent = nullptr)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents(name, {"Transform", "RectTransform", nullptr});
        Keep(gameObject);
        if (parent != nullptr)
            gameObject->QueryTransform()->SetParent(parent->GetGameObject()->QueryTransform(), 0);
        return *static_cast<UI::RectTransform*>(
            gameObject->FindComponentOfExactClass(UI::RectTransform::kClassID));
    }
    // The layout writes its resulting position into the Transform beside the rect, so tests read
    // the position from here and the rectangle from the RectTransform.
    static Transform& TransformOf(UI::RectTransform& rect) { return *rect.GetGameObject()->QueryTransform(); }

  private:
    UI::RectTransformReparenting m_Reparenting;
    IRectTransformReparenting* m_PreviousReparenting = nullptr;
};
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeAgainstTheParentRectangle)
{
    struct Row
    {
        const char* name;
        Vector2f anchorMin, anchorMax, position, sizeDelta, pivot;
        Vector3f localPosition;
        Rectf rect;
    };
    // The parent's rectangle is (-50, -50, 100, 100).
    for (const Row& row : {
             Row{"defaults",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 100},
                 {0.5f, 0.5f},
                 {0, 0, 0},
                 {-50, -50, 100, 100}},
             Row{"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 0}, {-50, -50, 100, 100}},
             Row{"bottom left corner, pivot at its corner",
                 {0, 0},
                 {0, 0},
                 {10, 20},
                 {30, 40},
                 {0, 0},
                 {-40, -30, 0},
                 {0, 0, 30, 40}},
             Row{"right half, pivot top right",
                 {0.5f, 0},
                 {1, 1},
                 {0, 0},
                 {-10, 0},
                 {1, 1},
                 {50, 50, 0},
                 {-40, -100, 40, 100}},
         })
    {
        SCOPED_TRACE(row.name);
        // A new parent with default values is made for each row, so nothing carries over from the
        // row before.
        UI::RectTransform& parent = MakeRect("Parent");
        UI::RectTransform& child = MakeRect("Child", &parent);
        child.SetAnchorMin(row.anchorMin);
        child.SetAnchorMax(row.anchorMax);
        child.SetPosition(row.position);
        child.SetSizeDelta(row.sizeDelta);
        child.SetPivot(row.pivot);
        child.UpdateAndNotify();
        EXPECT_EQ(parent.GetRect(), Rectf(-50, -50, 100, 100));
        EXPECT_EQ(TransformOf(child).GetLocalPosition(), row.localPosition);
        EXPECT_EQ(child.GetRect(), row.rect);
    }
}

TEST_F(RectTransformTest, WithoutAParentTheLocalPositionIsThePosition)
{
    UI::RectTransform& rect = MakeRect("Alone");
    rect.SetAnchorMin(Vector2f(0, 0));
    // Stretched anchors have nothing to stretch against here, so the size is the size delta alone,
    // 20 x 10. With the pivot (0.25, 1) the rectangle starts at (-0.25 x 20, -1 x 10) = (-5, -10).
    rect.SetAnchorMax(Vector2f(1, 1));
    rect.SetPosition(Vector2f(7, -3));
    rect.SetSizeDelta(Vector2f(20, 10));
    rect.SetPivot(Vector2f(0.25f, 1));
    // Here x and y already hold the wanted values, so only z can cause a rewrite. NaN compares
    // unequal to everything, itself included.
    TransformOf(rect).SetLocalPosition(Vector3f(7, -3, std::numeric_limits<float>::quiet_NaN()));
    // The result is a set of flags. It is masked because other changes may be reported along with
    // the position.
    EXPECT_EQ(rect.UpdateRect() & UI::RectTransform::kLocalPositionChanged,
              UI::RectTransform::kLocalPositionChanged)
        << "a NaN z is rewritten though x and y match";
    // The components are compared one at a time, leaving z out.
    EXPECT_EQ(TransformOf(rect).GetLocalPosition().x, 7.0f);
    EXPECT_EQ(TransformOf(rect).GetLocalPosition().y, -3.0f);
    EXPECT_EQ(rect.GetRect(), Rectf(-5, -10, 20, 10));
}

TEST_F(RectTransformTest, AChangedParentLaysOutItsChildren)
{
    UI::RectTransform& parent = MakeRect("Parent");
    UI::RectTransform& child = MakeRect("Child", &parent);
    UI::RectTransform& grandchild = MakeRect("Grandchild", &child);
    // The child comes before the grandchild, because the grandchild is laid out against the
    // child's rectangle. Full anchors and a zero size delta make both take exactly their parent's
    // size.
    for (UI::RectTransform* rect : {&child, &grandchild})
    {
        rect->SetAnchorMin(Vector2f(0, 0));
        rect->SetAnchorMax(Vector2f(1, 1));
        rect->SetSizeDelta(Vector2f(0, 0));
        rect->UpdateAndNotify();
    }
    parent.SetSizeDelta(Vector2f(300, 60));
    // Only the parent is updated. The new size has to travel two levels down by itself, giving 300
    // x 60 around the centre pivot, or (-150, -30).
    parent.UpdateAndNotify();
    EXPECT_EQ(child.GetRect(), Rectf(-150, -30, 300, 60));
    EXPECT_EQ(grandchild.GetRect(), Rectf(-150, -30, 300, 60));
    EXPECT_EQ(parent.UpdateRect(), 0) << "laid out: nothing left to change";
}

TEST_F(RectTransformTest, ReparentingKeepsTheRectangleInPlace)
{
    UI::RectTransform& left = MakeRect("Left");
    UI::RectTransform& right = MakeRect("Right");
    TransformOf(right).SetLocalPosition(Vector3f(200, 0, 0));
    // Without a parent the position becomes the local position, so it repeats the 200 set on the
    // Transform.
    right.SetPosition(Vector2f(200, 0));
    right.SetSizeDelta(Vector2f(400, 100));
    right.UpdateAndNotify();
    UI::RectTransform& moved = MakeRect("Moved", &left);
    moved.SetAnchorMin(Vector2f(0, 0));
    moved.SetAnchorMax(Vector2f(1, 1));
    // Under the left parent, 100 x 100, this gives a rectangle of 80 x 80.
    moved.SetSizeDelta(Vector2f(-20, -20));
    moved.UpdateAndNotify();
    // Both values are taken before the move, since the same object is changed in place.
    const Rectf before = moved.GetRect();
    const Vector3f world = TransformOf(moved).GetPosition();
    // This call leaves out the second argument that MakeRect gives as 0, and it is the form
    // expected to keep the rectangle.
    ASSERT_TRUE(TransformOf(moved).SetParent(&TransformOf(right)));
    EXPECT_EQ(moved.GetRect(), before) << "the same size under the larger parent";
    EXPECT_EQ(TransformOf(moved).GetPosition(), world);
    // The anchors still span the whole parent, now 400 x 100. To stay 80 x 80 the delta must
    // become 80 - 400 = -320 and 80 - 100 = -20.
    EXPECT_EQ(moved.GetSizeDelta(), Vector2f(-320, -20));
}

TEST_F(RectTransformTest, TheStoredFormIsByteExact)
{
    UI::RectTransform& rect = MakeRect("Stored");
    // The ten values set here all differ from one another, so two fields written in the wrong
    // order would show in the bytes.
    rect.SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect.SetAnchorMax(Vector2f(0.3f, 0.4f));
    rect.SetPosition(Vector2f(5, 6));
    rect.SetSizeDelta(Vector2f(7, 8));
    rect.SetPivot(Vector2f(0, 1));
    TypeTree tree;
    BuildObjectTypeTree(rect, tree, 0);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_AnchorMin:Vector2f",
                                                "m_AnchorMax:Vector2f", "m_Position:Vector2f",
                                                "m_SizeDelta:Vector2f", "m_Pivot:Vector2f"}));
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(rect, written, 0);
    // Only the 8-byte game object reference is copied from the output. Unlike the GUI elements,
    // this component stores no enabled flag, so its own fields start at byte 8 and end at byte 48.
    std::vector<uint8_t> expected(written.begin(), written.begin() + 8);
    for (float value : {0.1f, 0.2f, 0.3f, 0.4f, 5.0f, 6.0f, 7.0f, 8.0f, 0.0f, 1.0f})
        AppendStoredBytes(expected, value);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
    UI::RectTransform& copy = MakeRect("Copy");
    ReadObjectFromMemory(copy, written, 0);
    EXPECT_EQ(copy.GetAnchorMax(), Vector2f(0.3f, 0.4f));
    // The pivot is stored last, so reading it correctly shows that the fields before it took up
    // the expected space.
    EXPECT_EQ(copy.GetPivot(), Vector2f(0, 1));
}
