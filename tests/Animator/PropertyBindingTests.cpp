// Binding curves to fields of components through their type trees, to a game object's active
// state and through custom binding plug-ins; reading and writing the bound values.
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/PropertyBinding.h"
#include "Runtime/Animator/PropertyTable.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Animator/TestAnimatedBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(TestAnimatedBehaviour, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TestAnimatedBehaviour)

namespace
{
using kinara::NameHash;

// Must lie within the registry's range of 0 to 24. The next number, 23, has to stay unregistered,
// since a test uses it as a type without a plug-in.
constexpr int kFakeCustomType = 22;

// Binds "glow" on TestAnimatedBehaviour through a custom type and keeps the value itself.
class FakeGlowBinding final : public IAnimationBinding
{
  public:
    float ReadFloat(const BoundProperty& bound) const override
    {
        // The word 7 is what Bind stores in the record, so a record that didn't come through Bind
        // reads as -1, which the tests can tell from a written value.
        return bound.customWord == 7 ? m_Value : -1.0f;
    }
    void WriteFloat(const BoundProperty& bound, float value) const override
    {
        if (bound.customWord == 7)
            m_Value = value;
    }
    // References are kept apart from the float value and ignore the record's word: the last id
    // written is the one read back.
    void WriteReference(const BoundProperty&, int32_t id) const override { m_Reference = id; }
    int32_t ReadReference(const BoundProperty&) const override { return m_Reference; }
    bool ParseAttribute(std::string_view, bool, GenericBinding&) const override { return false; }
    // Accepts the one attribute "glow" by its hash and tags the record with 7. A refusal returns
    // before the record is changed. The object isn't used, so the binding also works on a
    // component without such a field.
    int Bind(Object*, const GenericBinding& binding, BoundProperty& bound) const override
    {
        if (binding.attribute != NameHash("glow"))
            return kBoundValueNone;
        bound.customWord = 7;
        return kBoundValueFloat;
    }

    // Mutable because the interface declares its write methods const.
    mutable float m_Value = 0.0f;
    mutable int32_t m_Reference = 0;
};

// Gives each test an owner with one child that carries the animated behaviour, and a registry in
// which that behaviour's class has one custom plug-in. Field makes a binding aimed at the child,
// and Bind resolves it against the child's transform.
class PropertyBindingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A null pointer ends the list of component names.
        m_Owner = CreateGameObjectWithComponents("Owner", {"Transform", nullptr});
        m_Child = CreateGameObjectWithComponents("Child", {"Transform", nullptr});
        m_Child->QueryTransform()->SetParent(m_Owner->QueryTransform(), 0);
        std::string error;
        m_Behaviour = static_cast<TestAnimatedBehaviour*>(
            AddComponentByName(*m_Child, TestAnimatedBehaviour::GetClassStringStatic(), error));
        // A fatal check, as the tests dereference this pointer.
        ASSERT_NE(m_Behaviour, nullptr) << error;
        // The registry is given the address of m_Glow, so a test can look at the plug-in's state
        // directly after writing through a bound record.
        m_Registry.Register(TestAnimatedBehaviour::kClassID, kFakeCustomType, &m_Glow);
    }
    void TearDown() override { DestroyObjectImmediate(m_Owner); }

    // Path and attribute are stored as hashes of their names. The class id is cut to 16 bits, so
    // ids passed here must stay below 65536.
    GenericBinding Field(const char* attribute, int classID = TestAnimatedBehaviour::kClassID)
    {
        GenericBinding binding;
        binding.path = NameHash("Child");
        binding.attribute = NameHash(attribute);
        binding.classID = uint16_t(classID);
        return binding;
    }
    // The transform handed over is already the child's own; the binding's path still names
    // "Child", which sets it apart from a binding with path 0.
    int Bind(const GenericBinding& binding, BoundProperty& bound)
    {
        return BindProperty(m_Registry, binding, *m_Child->QueryTransform(), bound);
    }

    CustomBindingRegistry m_Registry;
    FakeGlowBinding m_Glow;
    GameObject* m_Owner = nullptr;
    GameObject* m_Child = nullptr;
    TestAnimatedBehaviour* m_Behaviour = nullptr;
};

TEST_F(PropertyBindingTest, FloatFieldsBindByPropertyPath)
{
    // The two records bind a plain field and one component of a vector, whose path joins the names
    // with a dot.
    BoundProperty speed, offsetY;
    EXPECT_EQ(Bind(Field("m_Speed"), speed), kBoundValueFloat);
    EXPECT_EQ(Bind(Field("m_Offset.y"), offsetY), kBoundValueFloat);
    ASSERT_EQ(speed.kind, kBoundPropertyFloat);
    EXPECT_EQ(speed.targetObject, m_Behaviour);
    WriteBoundFloat(speed, 2.5f);
    WriteBoundFloat(offsetY, -3.0f);
    EXPECT_EQ(m_Behaviour->m_Speed, 2.5f);
    EXPECT_EQ(m_Behaviour->m_Offset.y, -3.0f);
    // The record for y addresses that one float, so its neighbour in the vector keeps its value.
    EXPECT_EQ(m_Behaviour->m_Offset.x, 0.0f);
    EXPECT_EQ(ReadBoundFloat(offsetY), -3.0f);
}

TEST_F(PropertyBindingTest, BoolsAndFlagBytesWriteTrueAboveTheThreshold)
{
    // One is a plain bool and the other the behaviour's enabled flag; both must answer as bools
    // and follow the same threshold.
    BoundProperty grounded, enabled;
    EXPECT_EQ(Bind(Field("m_Grounded"), grounded), kBoundValueBool);
    EXPECT_EQ(Bind(Field("m_Enabled"), enabled), kBoundValueBool);
    ASSERT_EQ(grounded.kind, kBoundPropertyBool);
    ASSERT_EQ(enabled.kind, kBoundPropertyBool);
    // The magnitude decides, with a threshold between 0.0009 and 0.0011: -0.5 is true although it
    // is negative.
    const struct
    {
        float value;
        bool expected;
    } cases[] = {{0.0009f, false}, {0.0011f, true}, {-0.5f, true}, {0.0f, false}, {1.0f, true}};
    for (const auto& c : cases)
    {
        WriteBoundFloat(grounded, c.value);
        WriteBoundFloat(enabled, c.value);
        EXPECT_EQ(m_Behaviour->m_Grounded, c.expected) << c.value;
        EXPECT_EQ(m_Behaviour->GetEnabled(), c.expected) << c.value;
        // Reading gives 1 or 0 rather than the number written: after writing 0.0011 it returns 1.
        EXPECT_EQ(ReadBoundFloat(grounded), c.expected ? 1.0f : 0.0f);
    }
}

TEST_F(PropertyBindingTest, UnresolvedBindingsStayUnboundAndInert)
{
    // One record serves the three attempts, and its kind must be none after each of them.
    BoundProperty bound;
    // Excluded from animation, unknown, and a class the game object lacks.
    for (const GenericBinding& binding :
         {Field("m_Baked"), Field("m_Missing"), Field("m_Speed", kAnimatorClassID + 1000)})
    {
        EXPECT_EQ(Bind(binding, bound), kBoundValueNone);
        EXPECT_EQ(bound.kind, kBoundPropertyNone);
    }
    // With kind none a write changes nothing and a read gives 0, so callers can run through
    // unbound records without testing them first.
    WriteBoundFloat(bound, 5.0f);
    EXPECT_EQ(ReadBoundFloat(bound), 0.0f);
    EXPECT_EQ(m_Behaviour->m_Baked, 0.0f);
}

TEST_F(PropertyBindingTest, AnimatorCurvesAnswerFloatWithoutARecord)
{
    BoundProperty bound;
    // The returned value type and the record's kind answer different questions here: the curve
    // counts as a float, but the record has no target to write to. A float answer alone therefore
    // doesn't show that the record is bound.
    EXPECT_EQ(Bind(Field("Speed", kAnimatorClassID), bound), kBoundValueFloat);
    EXPECT_EQ(bound.kind, kBoundPropertyNone);
}

TEST_F(PropertyBindingTest, ActiveStateBindsBelowTheAnimatorOnly)
{
    // Path 0 together with the owner's transform aims the curve at the owner itself, where the
    // active state is refused. The same attribute on the child binds.
    GenericBinding own = Field("m_IsActive", kGameObjectClassID);
    own.path = 0;
    BoundProperty bound;
    EXPECT_EQ(BindProperty(m_Registry, own, *m_Owner->QueryTransform(), bound), kBoundValueNone);
    EXPECT_EQ(bound.kind, kBoundPropertyNone);

    EXPECT_EQ(Bind(Field("m_IsActive", kGameObjectClassID), bound), kBoundValueBool);
    ASSERT_EQ(bound.kind, kBoundPropertyGameObjectActive);
    // The target is the game object rather than one of its components.
    EXPECT_EQ(bound.targetObject, m_Child);
    WriteBoundFloat(bound, 0.0f);
    EXPECT_FALSE(m_Child->IsActive());
    EXPECT_EQ(ReadBoundFloat(bound), 0.0f);
    WriteBoundFloat(bound, 1.0f);
    EXPECT_TRUE(m_Child->IsActive());
    // Among the game object's fields tried here, the name is refused while the active state binds.
    EXPECT_EQ(Bind(Field("m_Name", kGameObjectClassID), bound), kBoundValueNone);
}

TEST_F(PropertyBindingTest, CustomTypesBindThroughTheirPlugIn)
{
    // "glow" is answered by the plug-in through the custom type, not looked up among the
    // behaviour's fields.
    GenericBinding glow = Field("glow");
    glow.customType = kFakeCustomType;
    BoundProperty bound;
    EXPECT_EQ(Bind(glow, bound), kBoundValueFloat);
    // For a custom binding the record's kind is the custom type number itself, 22 here, so custom
    // types and built-in kinds share one range of numbers.
    ASSERT_EQ(bound.kind, kFakeCustomType);
    EXPECT_EQ(bound.customBinding, &m_Glow);
    EXPECT_EQ(bound.targetObject, m_Behaviour);
    // Passes through the record to the plug-in, which tests the word 7 and stores the value in
    // itself; the read comes back the same way.
    WriteBoundFloat(bound, 0.75f);
    EXPECT_EQ(m_Glow.m_Value, 0.75f);
    EXPECT_EQ(ReadBoundFloat(bound), 0.75f);

    // The plug-in refuses the attribute; no plug-in for the type.
    GenericBinding other = Field("dim");
    other.customType = kFakeCustomType;
    BoundProperty refused;
    EXPECT_EQ(Bind(other, refused), kBoundValueNone);
    EXPECT_EQ(refused.kind, kBoundPropertyNone);
    // Type 23 has no registration, so the binding fails before any plug-in could look at the
    // attribute.
    glow.customType = kFakeCustomType + 1;
    EXPECT_EQ(Bind(glow, refused), kBoundValueNone);

    // The registry holds custom types 0 to 24; a registration past them is ignored.
    CustomBindingRegistry registry;
    // 24 is the last number accepted. The count of one registration below shows that the call with
    // 25 left nothing behind.
    registry.Register(TestAnimatedBehaviour::kClassID, 24, &m_Glow);
    registry.Register(TestAnimatedBehaviour::kClassID, 25, &m_Glow);
    EXPECT_EQ(registry.GetBinding(24), &m_Glow);
    EXPECT_EQ(registry.GetBinding(25), nullptr);
    EXPECT_EQ(registry.GetRegistrations().size(), 1u);
}

TEST_F(PropertyBindingTest, ReferenceCurvesNeedACustomType)
{
    // The attribute is the one the plug-in accepts, so the first failure comes from the missing
    // custom type and not from the name.
    GenericBinding reference = Field("glow");
    reference.isPPtrCurve = 1;
    BoundProperty bound;
    EXPECT_EQ(BindCustomReference(m_Registry, reference, *m_Child->QueryTransform(), bound), kBoundValueNone);
    EXPECT_EQ(bound.kind, kBoundPropertyNone);
    reference.customType = kFakeCustomType;
    // The answer is what the plug-in's Bind returned, a float, even though the curve carries
    // references. The return value doesn't tell the two sorts of curve apart.
    EXPECT_EQ(BindCustomReference(m_Registry, reference, *m_Child->QueryTransform(), bound),
              kBoundValueFloat);
    // Goes to the plug-in's m_Reference; its float value isn't involved.
    WriteBoundReference(bound, 1234);
    EXPECT_EQ(ReadBoundReference(bound), 1234);
}

TEST_F(PropertyBindingTest, TheFirstOfTwoComponentsOfTheClassIsBound)
{
    // Saved scenes may hold two; the add-component rules would refuse the second.
    auto* second = CreateObjectFromCode<TestAnimatedBehaviour>();
    // Added after the behaviour from SetUp, which therefore stays the first of its class on the
    // child.
    m_Child->AddComponentInternal(second);
    BoundProperty bound;
    EXPECT_EQ(Bind(Field("m_Speed"), bound), kBoundValueFloat);
    EXPECT_EQ(bound.targetObject, m_Behaviour);
    // The cached class table serves the second instance with its own base.
    bound.field = reinterpret_cast<uint8_t*>(second) +
                  (static_cast<uint8_t*>(bound.field) - reinterpret_cast<uint8_t*>(m_Behaviour));
    // The write follows the field pointer alone: targetObject still names the first behaviour, yet
    // the second one changes.
    WriteBoundFloat(bound, 9.0f);
    EXPECT_EQ(second->m_Speed, 9.0f);
    // 1 is the speed the first behaviour started with, so the write didn't reach it.
    EXPECT_EQ(m_Behaviour->m_Speed, 1.0f);
}

TEST_F(PropertyBindingTest, FieldWritesNotifyEachRunOfOneTargetOnce)
{
    // The order matters: records 0, 1 and 3 belong to the behaviour, and record 2, for the game
    // object, sits between them.
    BoundProperty records[4];
    Bind(Field("m_Speed"), records[0]);
    Bind(Field("m_Offset.x"), records[1]);
    Bind(Field("m_IsActive", kGameObjectClassID), records[2]);
    Bind(Field("m_Grounded"), records[3]);
    // The active-state record between them does not split the behaviour's run.
    m_Behaviour->m_FinishModes.clear();
    NotifyBoundFieldWrites(records, 4);
    // Three records of the behaviour lead to one entry; a notification per record would give
    // three, and a run split at record 2 would give two.
    EXPECT_EQ(m_Behaviour->m_FinishModes, (std::vector<int>{16}));
}

// A script's fields lie in its managed instance; a field that would reach past the instance's
// end is left out even though it starts inside.
TEST(PropertyTableTest, ScriptFieldsMustLieWhollyInsideTheInstance)
{
    // Sixteen bytes stand in for the managed memory of a script; the fields below are placed by
    // their distance from its start.
    alignas(8) uint8_t instance[16] = {};
    TypeTree root;
    // A field fits when its offset plus its size is at most 16: the float at 8 ends at 12, the
    // float at 14 would end at 18, and the bool at 15 ends at exactly 16.
    const struct
    {
        const char* name;
        const char* type;
        size_t offset;
    } fields[] = {{"inside", "float", 8}, {"straddles", "float", 14}, {"lastByte", "bool", 15}};
    for (const auto& field : fields)
    {
        // The reference is used just within its iteration, because adding another child may move
        // the earlier ones.
        TypeTree& node = root.m_Children.emplace_back();
        node.m_Name = field.name;
        node.m_Type = field.type;
        node.m_DirectPtr = instance + field.offset;
    }
    PropertyTable table;
    table.BuildFromScriptTree(root, instance, sizeof(instance));
    // The field left out isn't counted either, so the count is two and looking it up gives null.
    ASSERT_EQ(table.GetEntryCount(), 2u);
    ASSERT_NE(table.Find(NameHash("inside")), nullptr);
    // The table stores the distance from the instance's start, worked out from the field's direct
    // pointer.
    EXPECT_EQ(table.Find(NameHash("inside"))->offset, 8u);
    EXPECT_EQ(table.Find(NameHash("straddles")), nullptr);
    EXPECT_EQ(table.Find(NameHash("lastByte"))->kind, kBoundPropertyBool);
}

TEST(PropertyTableTest, NestedPathsHashWithDots)
{
    TypeTree root;
    TypeTree& colour = root.m_Children.emplace_back();
    colour.m_Name = "m_Color";
    colour.m_Type = "ColorRGBA";
    colour.m_ByteOffset = 32;
    TypeTree& red = colour.m_Children.emplace_back();
    red.m_Name = "r";
    red.m_Type = "float";
    // Offsets count from the start of the object, not from the parent node: parent and child both
    // say 32, and the entry is expected at 32, not 64.
    red.m_ByteOffset = 32;
    PropertyTable table;
    table.BuildFromObjectTree(root);
    ASSERT_NE(table.Find(NameHash("m_Color.r")), nullptr);
    EXPECT_EQ(table.Find(NameHash("m_Color.r"))->offset, 32u);
    // A nested field is filed under its whole path, so its last name alone finds nothing.
    EXPECT_EQ(table.Find(NameHash("r")), nullptr);
}
} // namespace
