/*
 * Pins down the serialized form of game objects and transforms, byte by byte and as type trees,
 * and what reading it back does. Expected streams are put together with SerializedBytes, then
 * compared with what an object writes or fed to ReadObjectFromMemory. The order of the chained
 * calls is therefore the format itself: moving one changes the bytes. Other tests cover entries
 * with a wrong class, copies between live objects and values that are not finite.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Objects/GameObjectTestClasses.h"
#include "tests/Objects/SerializedBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using GameObjectSerializationTest = GameObjectTest;

// Returns what the object writes as a std::vector, so that EXPECT_EQ can compare it and print
// differences. The bytes are copied out because the temporary buffer ends with this function.
std::vector<uint8_t> Written(Object& object)
{
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    WriteObjectToMemory(object, buffer, 0);
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

} // namespace

TEST_F(GameObjectSerializationTest, GameObjectStream)
{
    GameObject& gameObject = MakeGameObject("Cube");
    TestRecorder& recorder = AddTestComponent<TestRecorder>(gameObject);
    gameObject.SetLayer(5);
    gameObject.SetTag(7);
    Transform& transform = *gameObject.QueryTransform();

    // The component count comes first, then a class ID and a reference for each component, then
    // layer, name, tag and the active flag. The tag takes 16 bits and the flag one byte.
    const SerializedBytes expected = SerializedBytes()
                                         .Int(2)
                                         .Int(Transform::kClassID)
                                         .Reference(&transform)
                                         .Int(TestRecorder::kClassID)
                                         .Reference(&recorder)
                                         .Int(5)
                                         .String("Cube")
                                         .UInt16(7)
                                         .Byte(1);
    EXPECT_EQ(Written(gameObject), expected.Get());

    // Read into a fresh game object: the entries arrive as tagged IDs and resolve on use.
    GameObject& copy = MakeGameObject("Other", false);
    // A new game object already has a transform. Taking it out leaves the list empty, so the
    // components found after the read come from the stream.
    copy.RemoveComponentAtIndex(0);
    ReadObjectFromMemory(copy, expected.Buffer(), 0);
    EXPECT_STREQ(copy.GetName(), "Cube");
    EXPECT_EQ(copy.GetLayer(), 5u);
    EXPECT_EQ(copy.GetTag(), 7);
    // The copy was made inactive, so this value can only have come from the stream.
    EXPECT_TRUE(copy.IsActive());
    // An assertion rather than an expectation, because the next line reads index 1.
    ASSERT_EQ(copy.GetComponentCount(), 2);
    // The reference resolves to the same live recorder, not to a duplicate, so two game objects
    // now list it.
    EXPECT_EQ(copy.GetComponentAtIndex(1), &recorder);
    // Hand the shared components back before either game object goes.
    copy.RemoveComponentAtIndex(1);
    // Removed from the back: taking index 0 first would move the recorder down to index 0, and
    // index 1 would no longer exist.
    copy.RemoveComponentAtIndex(0);
    // The original still lists both components, so their owner pointers must lead to it again
    // before TearDown destroys the game objects.
    recorder.SetGameObjectInternal(&gameObject);
    transform.SetGameObjectInternal(&gameObject);
}

TEST_F(GameObjectSerializationTest, AnEntryNamingAnotherClassIsNotAnsweredAsIt)
{
    // The list names the recorder a mesh renderer: lookups by class answer what the object is, so
    // nothing casts a recorder to a renderer.
    GameObject& gameObject = MakeGameObject("Listed");
    TestRecorder& recorder = AddTestComponent<TestRecorder>(gameObject);
    Transform& transform = *gameObject.QueryTransform();
    // The second entry pairs the mesh renderer's class ID with a reference to the recorder, a
    // mismatch that only a stream can bring in.
    const SerializedBytes bytes = SerializedBytes()
                                      .Int(2)
                                      .Int(Transform::kClassID)
                                      .Reference(&transform)
                                      .Int(TestMeshRenderer::kClassID)
                                      .Reference(&recorder)
                                      .Int(0)
                                      .String("Listed")
                                      .UInt16(0)
                                      .Byte(1);
    ReadObjectFromMemory(gameObject, bytes.Buffer(), 0);
    // The list keeps the class ID as it was read, so the mismatch is really present when the
    // lookups below run.
    ASSERT_EQ(gameObject.GetComponentClassIDAtIndex(1), TestMeshRenderer::kClassID);
    EXPECT_EQ(gameObject.FindComponentOfExactClass(TestMeshRenderer::kClassID), nullptr);
    EXPECT_EQ(gameObject.FindComponentDerivedFrom(TestRenderer::kClassID), nullptr);
    std::vector<Component*> renderers;
    // The search through the hierarchy must agree with the two direct lookups, for a base class as
    // well as an exact one.
    gameObject.GetComponentsInChildren(true, TestRenderer::kClassID, renderers);
    EXPECT_TRUE(renderers.empty());
    // The correctly labelled entry is still found after the read.
    EXPECT_EQ(gameObject.QueryTransform(), &transform);
}

TEST_F(GameObjectSerializationTest, TransformStreamAndCopyInMemory)
{
    Transform& parent = MakeTransform("Parent");
    Transform& transform = MakeTransform("T", &parent);
    Transform& child = MakeTransform("Child", &transform);
    transform.SetLocalPosition(Vector3f(1, 2, 3));
    transform.SetLocalScale(Vector3f(2, 2, 2));

    // Rotation is written before position and scale, as x, y, z, w, so 0, 0, 0, 1 is the identity.
    // The child count and the children follow, and the parent comes last.
    const SerializedBytes expected =
        SerializedBytes()
            .Reference(transform.GetGameObject())
            .Floats({0, 0, 0, 1, /* rotation */ 1, 2, 3, /* position */ 2, 2, 2 /* scale */})
            .Int(1)
            .Reference(&child)
            .Reference(&parent);
    EXPECT_EQ(Written(transform), expected.Get());

    // A copy between live objects takes the placement and keeps the hierarchy.
    Transform& other = MakeTransform("Other");
    ASSERT_TRUE(CopyObjectSerializedData(transform, other));
    EXPECT_EQ(other.GetLocalPosition(), Vector3f(1, 2, 3));
    // The copied scale (2, 2, 2) has three equal factors, hence uniform. This checks that the kind
    // follows the copied scale.
    EXPECT_EQ(other.GetLocalScaleKind(), ScaleKindUniform);
    // The source has a parent, a child and its own game object, and its stream names all three.
    // None of these references may reach the destination.
    EXPECT_EQ(other.GetParent(), nullptr);
    EXPECT_EQ(other.GetChildrenCount(), 0);
    EXPECT_STREQ(other.GetGameObject()->GetName(), "Other");

    // Copying a transform into a game object is refused.
    LogCapture log;
    EXPECT_FALSE(CopyObjectSerializedData(transform, *other.GetGameObject()));
    EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
}

TEST_F(GameObjectSerializationTest, LoadedPlacementThatIsNotFiniteIsPutBack)
{
    Transform& transform = MakeTransform("Far");
    const float nan = std::nanf("");
    // One bad component is enough to lose the whole value: the position (INFINITY, 2, 3) becomes
    // (0, 0, 0), and its finite 2 and 3 are not kept. The scale is finite and stays as written.
    const SerializedBytes bytes =
        SerializedBytes()
            .Reference(transform.GetGameObject())
            .Floats({nan, 0, 0, 1, /* rotation */ INFINITY, 2, 3, /* position */ 2, 2, 2})
            .Int(0)
            .Reference(nullptr);
    LogCapture log;
    ReadObjectFromMemory(transform, bytes.Buffer(), 0);
    // Repaired as it is read, so that nothing loaded with it sees the values; logged as it finishes.
    EXPECT_EQ(transform.GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf::identity);
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(2, 2, 2));
    // The read repairs without logging; the messages wait for FinishLoading.
    EXPECT_TRUE(log.Entries().empty());
    transform.FinishLoading(0);
    EXPECT_TRUE(log.Contains("Transform 'Far': m_LocalPosition was not finite; (0, 0, 0) is used"))
        << log.ConsoleText();
    EXPECT_TRUE(log.Contains("Transform 'Far': m_LocalRotation was not finite; the identity is used"));
    // One entry for each repaired field and none for the scale.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(GameObjectSerializationTest, TypeTrees)
{
    GameObject& gameObject = MakeGameObject("Typed");
    TypeTree tree;
    BuildObjectTypeTree(gameObject, tree, 0);
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Version, 4);
    // Collected as "name:type" from the direct children only, so one comparison covers names,
    // types and order.
    std::vector<std::string> fields;
    for (const TypeTree& field : tree.m_Children)
        fields.push_back(field.m_Name + ":" + field.m_Type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                                "m_Tag:UInt16", "m_IsActive:bool"}));
    // The path goes through the vector's Array node to its data element, a pair of class ID and
    // reference; "second" is the reference.
    const TypeTree* second = TypeTree::FindChildByPath(tree, "m_Component.Array.data.second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Type, "PPtr<Component>");

    TypeTree transformTree;
    BuildObjectTypeTree(*gameObject.QueryTransform(), transformTree, 0);
    fields.clear();
    for (const TypeTree& field : transformTree.m_Children)
        fields.push_back(field.m_Name + ":" + field.m_Type);
    // The same order as the bytes in TransformStreamAndCopyInMemory; a change to the format has to
    // update both.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_LocalRotation:Quaternionf",
                                        "m_LocalPosition:Vector3f", "m_LocalScale:Vector3f",
                                        "m_Children:vector", "m_Father:PPtr<Transform>"}));
}
