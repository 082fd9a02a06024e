// Object references in script fields: the remap pass rewriting instance IDs under the fields'
// meta flags, references resolved when read, and the safe forms for bad references.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptFieldTestSupport.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
// Maps IDs by a table (others unchanged) and records what it was asked.
class ScriptFieldIDMap : public GenerateIDFunctor
{
  public:
    int32_t GenerateInstanceID(int32_t id, uint32_t metaFlags) override
    {
        // The question is recorded before the lookup, so IDs that map to themselves, and null
        // references, are counted too.
        asked.push_back({id, metaFlags});
        auto it = map.find(id);
        return it != map.end() ? it->second : id;
    }
    std::map<int32_t, int32_t> map;
    std::vector<std::pair<int32_t, uint32_t>> asked;
};

// Engine objects with wrappers for the reference fields.
struct ScriptFieldReferenceTargets
{
    // Two assets of one class let a remap swap one for the other, while the transform serves as an
    // object of a different class.
    ScriptFieldReferenceTargets()
    {
        first = CreateObjectFromCode<TextAsset>();
        second = CreateObjectFromCode<TextAsset>();
        holder = CreateGameObjectWithTransform("Referenced");
        transform = holder->QueryTransform();
    }
    ~ScriptFieldReferenceTargets()
    {
        // A test that deletes this asset itself has to set the pointer to null, or it would be
        // deleted a second time here. The other objects must still be alive at this point.
        if (first != nullptr)
            DeleteTestObject(first);
        DeleteTestObject(second);
        // The transform is a component of this object and goes with it, so it isn't deleted
        // separately.
        DestroyObjectImmediate(holder);
    }
    TextAsset* first;
    TextAsset* second;
    GameObject* holder;
    Transform* transform;
};

// Runs the ordinary field transfer with a serializer that asks the functor about each reference
// instead of moving bytes. writeBack decides whether the answers are stored in the fields.
void RemapScriptFields(MonoBehaviour& behaviour, GenerateIDFunctor& functor, bool writeBack)
{
    ReferenceRemapSerializer remap(functor, 0, writeBack);
    TransferScriptingFields(remap, behaviour.GetInstance(), behaviour.GetScriptClass(),
                            behaviour.GetScriptCache());
}

MonoArray* NewFixtureObjectArray(std::initializer_list<MonoObject*> elements)
{
    // The element class has to accept text assets and transforms alike, since the tests put both
    // into such arrays. Null elements are allowed.
    MonoArray* array =
        NewScriptingArray(GetCommonScriptingClasses()->Class(kCommonClassObjectSecondEntry), elements.size());
    size_t i = 0;
    for (MonoObject* element : elements)
        SetScriptingArrayObject(array, i++, element);
    return array;
}
} // namespace

TEST(ScriptFieldReferences, RemapRewritesEveryReferenceUnderTheFieldsMetaFlags)
{
    // Declared first, so the targets are destroyed after the behaviour that refers to them has
    // been deleted at the end of the test.
    ScriptFieldReferenceTargets targets;
    MonoObject* first = GetOrCreateScriptingObject(targets.first);
    MonoObject* second = GetOrCreateScriptingObject(targets.second);
    MonoObject* transform = GetOrCreateScriptingObject(targets.transform);
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("References");
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    SetFixtureObjectField(instance, "single", first);
    SetFixtureObjectField(instance, "typed", transform);
    SetFixtureObjectField(instance, "many",
                          reinterpret_cast<MonoObject*>(NewFixtureObjectArray({first, nullptr})));
    SetFixtureObjectField(GetFixtureField<MonoObject*>(instance, "nested"), "target", first);

    ScriptFieldIDMap functor;
    // Just this one ID is mapped. The fields holding the first asset must change to the second,
    // while the transform's field is asked about and gets its own ID back.
    functor.map[targets.first->GetInstanceID()] = targets.second->GetInstanceID();
    RemapScriptFields(*behaviour, functor, true);

    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "single"), second);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "typed"), transform);
    MonoArray* many = GetFixtureField<MonoArray*>(instance, "many");
    EXPECT_EQ(GetScriptingArrayObject(many, 0), second);
    EXPECT_EQ(GetScriptingArrayObject(many, 1), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(GetFixtureField<MonoObject*>(instance, "nested"), "target"),
              second);
    // The null slot of the nested array got an element whose reference was asked for too.
    MonoArray* nestedArray = GetFixtureField<MonoArray*>(instance, "nestedArray");
    EXPECT_NE(GetScriptingArrayObject(nestedArray, 0), nullptr);
    // single, typed, two of many, nested.target, nestedArray[0].target; the int is never asked.
    ASSERT_EQ(functor.asked.size(), 6u);
    // The flags must arrive unchanged from nested classes and array elements as well as from
    // top-level fields.
    for (const auto& [id, flags] : functor.asked)
        EXPECT_EQ(flags, kScriptFieldMetaFlags) << id;
    DeleteScriptFieldBehaviour(behaviour);
}

// With write-back off the functor's answers are ignored, but the pass still sets a field to null
// when its object is gone.
TEST(ScriptFieldReferences, RemapWithoutWriteBackStillDropsWhatNoLongerResolves)
{
    ScriptFieldReferenceTargets targets;
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("References");
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    SetFixtureObjectField(instance, "single", GetOrCreateScriptingObject(targets.first));
    SetFixtureObjectField(instance, "typed", GetOrCreateScriptingObject(targets.transform));
    // The field keeps its wrapper while the native object behind it goes away, which is the state
    // the remap has to notice. Clearing the pointer keeps the targets' destructor from deleting
    // the asset again.
    DeleteTestObject(targets.first);
    targets.first = nullptr;

    ScriptFieldIDMap functor;
    // An answer that would take the transform out of its field if it were stored; the field is
    // expected to keep it.
    functor.map[targets.transform->GetInstanceID()] = 12345;
    RemapScriptFields(*behaviour, functor, false);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "single"), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "typed"), GetOrCreateScriptingObject(targets.transform));
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFieldReferences, MissingArraysAndListsAreFilledOnlyByARemapThatWritesBack)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("References");
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    ASSERT_EQ(GetFixtureField<MonoObject*>(instance, "many"), nullptr);
    // A null array is written as an empty one, but writing must leave the field itself as it was.
    WriteScriptFieldBytes(*behaviour);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "many"), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "list"), nullptr);

    ScriptFieldIDMap functor;
    // The pass that just looks has to run first: once the second one has made the array and the
    // list, this check would prove nothing.
    RemapScriptFields(*behaviour, functor, false);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "many"), nullptr);
    RemapScriptFields(*behaviour, functor, true);
    MonoArray* many = GetFixtureField<MonoArray*>(instance, "many");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(GetScriptingArrayLength(many), 0);
    MonoObject* list = GetFixtureField<MonoObject*>(instance, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetFixtureField<int32_t>(list, "_size"), 0);
    DeleteScriptFieldBehaviour(behaviour);
}

// Three reads into one instance: a good one, one with a reference of the wrong class, and one
// whose object has been deleted. Reusing the instance shows that a failed reference replaces the
// old value.
TEST(ScriptFieldReferences, ReadReferencesResolveAndObjectsOfAnotherClassAreRefused)
{
    ScriptFieldReferenceTargets targets;
    MonoBehaviour* source = NewScriptFieldBehaviour("References");
    MonoObject* instance = ScriptFieldInstance(*source);
    MonoObject* transform = GetOrCreateScriptingObject(targets.transform);
    SetFixtureObjectField(instance, "single", GetOrCreateScriptingObject(targets.first));
    SetFixtureObjectField(instance, "typed", transform);
    SetFixtureObjectField(instance, "many",
                          reinterpret_cast<MonoObject*>(NewFixtureObjectArray({transform})));
    std::vector<uint8_t> bytes = WriteScriptFieldBytes(*source);

    MonoBehaviour* copy = NewScriptFieldBehaviour("References", false);
    ReadScriptFieldBytes(*copy, bytes);
    MonoObject* read = ScriptFieldInstance(*copy);
    EXPECT_EQ(GetFixtureField<MonoObject*>(read, "single"), GetOrCreateScriptingObject(targets.first));
    EXPECT_EQ(GetFixtureField<MonoObject*>(read, "typed"), transform);
    EXPECT_EQ(GetScriptingArrayObject(GetFixtureField<MonoArray*>(read, "many"), 0), transform);

    // The Transform field given the text asset's reference (bytes 8..15 hold it) stays empty.
    std::vector<uint8_t> wrong = bytes;
    // A reference takes eight bytes, so bytes 0..7, the first field's, are laid over the second's.
    // The size stays the same and the fields behind still line up.
    std::copy(bytes.begin(), bytes.begin() + 8, wrong.begin() + 8);
    LogCapture log;
    ReadScriptFieldBytes(*copy, wrong);
    // The field held the transform after the first read, so null here means the refusal cleared
    // it.
    EXPECT_EQ(GetFixtureField<MonoObject*>(read, "typed"), nullptr);
    EXPECT_TRUE(
        log.Contains("A reference to an object of class TextAsset was read into a field of class Transform"));

    // A reference whose object is gone reads as null.
    DeleteTestObject(targets.first);
    targets.first = nullptr;
    // These bytes still hold the ID of the deleted asset, and the field still holds its wrapper
    // from the read before.
    ReadScriptFieldBytes(*copy, bytes);
    EXPECT_EQ(GetFixtureField<MonoObject*>(read, "single"), nullptr);
    DeleteScriptFieldBehaviour(copy);
    DeleteScriptFieldBehaviour(source);
}
