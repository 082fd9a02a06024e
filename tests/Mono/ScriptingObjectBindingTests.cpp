#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "tests/Mono/ScriptingTestClasses.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <mono/metadata/blob.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/tokentype.h>

#include <cstring>
#include <vector>

namespace
{
void Delete(Object* object)
{
    // DeleteObjectNoLock leaves the locking to its caller, so the lock has to surround it.
    LockObjectCreation();
    DeleteObjectNoLock(object);
    UnlockObjectCreation();
}

// The managed exception a raise left behind: class name and message.
std::string RaisedText(const ScriptingExceptionRaised& raised)
{
    MonoObject* exception = reinterpret_cast<MonoObject*>(raised.Exception());
    MonoString* message = nullptr;
    // Message is declared on the base Exception class, so the lookup there serves each exception
    // type raised.
    MonoProperty* property = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
    message = reinterpret_cast<MonoString*>(mono_property_get_value(property, exception, nullptr, nullptr));
    char* text = mono_string_to_utf8(message);
    std::string result = std::string(mono_class_get_name(mono_object_get_class(exception))) + ": " + text;
    // The UTF-8 text belongs to the caller and is freed with mono_free, only after it has been
    // copied into result.
    mono_free(text);
    return result;
}
} // namespace

TEST(ScriptingClassTable, EngineClassesMapToTheirNearestWrapperClass)
{
    MonoManager& manager = GetTestMonoManager();
    // The table has to reach this ID before the lookups below can mean anything.
    ASSERT_GT(manager.ClassIDToScriptingClassCount(), TestUnmapped::kClassID);
    EXPECT_EQ(manager.ClassIDToScriptingClass(TestTexture::kClassID), EngineClass("Texture"));
    // There is no closer managed class for the 2D texture, so it shares the one of its base.
    EXPECT_EQ(manager.ClassIDToScriptingClass(TestTexture2D::kClassID), EngineClass("Texture"));
    // At worst the managed Object.
    EXPECT_EQ(manager.ClassIDToScriptingClass(TestUnmapped::kClassID), EngineClass("Object"));
    EXPECT_EQ(manager.ScriptingClassToClassID(EngineClass("Object")), Object::kClassID);
    // The lowest class ID of that name answers: the engine's own texture class when it is linked
    // (the text bindings bring it), else the stand-in.
    int lowestTexture = -1;
    // The first hit ends the loop, which makes it the lowest ID. IDs without a class record are
    // skipped before their name is asked for.
    for (int id = 0; id <= TestTexture::kClassID && lowestTexture < 0; ++id)
        if (FindClassRecord(id) != nullptr && ClassIDToName(id) == "Texture")
            lowestTexture = id;
    EXPECT_EQ(manager.ScriptingClassToClassID(EngineClass("Texture")), lowestTexture);
    // A script class stands for no engine class, and -1 says so.
    EXPECT_EQ(manager.ScriptingClassToClassID(FindFixtureClass("", "GlobalScript")), -1);
}

TEST(ScriptingObjectBinding, OneWrapperPerObject)
{
    Object* texture = CreateObjectFromCode<TestTexture2D>();
    MonoObject* wrapper = GetOrCreateScriptingObject(texture);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(mono_object_get_class(wrapper), EngineClass("Texture"));
    // The second request must find the existing wrapper; two wrappers for one object would break
    // reference comparison in managed code.
    EXPECT_EQ(GetOrCreateScriptingObject(texture), wrapper);
    EXPECT_EQ(InstanceIDToScriptingObject(texture->GetInstanceID()), wrapper);
    EXPECT_EQ(GetScriptingObjectInstanceID(wrapper), texture->GetInstanceID());
    EXPECT_EQ(GetScriptingObjectNativePointer(wrapper), texture);
    EXPECT_NE(texture->GetGCHandle(), 0u);

    MonoObject* second = NewScriptingObject(EngineClass("Texture"));
    // Binding a second wrapper to an object that already has one returns the first and leaves the
    // newcomer unbound, with ID 0.
    EXPECT_EQ(BindScriptingObject(second, texture), wrapper);
    EXPECT_EQ(GetScriptingObjectInstanceID(second), 0);

    EXPECT_EQ(GetOrCreateScriptingObject(nullptr), nullptr);
    EXPECT_EQ(InstanceIDToScriptingObject(0), nullptr);
    Object* unmapped = CreateObjectFromCode<TestUnmapped>();
    MonoObject* plain = GetOrCreateScriptingObject(unmapped);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(mono_object_get_class(plain), EngineClass("Object"));
    Delete(unmapped);
    Delete(texture);
}

TEST(ScriptingToObject, ResolvesLiveWrappersOnly)
{
    Object* texture = CreateObjectFromCode<TestTexture>();
    MonoObject* live = GetOrCreateScriptingObject(texture);
    MonoObject* neverBound = NewScriptingObject(EngineClass("Texture"));
    Object* doomed = CreateObjectFromCode<TestTexture>();
    MonoObject* destroyed = GetOrCreateScriptingObject(doomed);
    // Read before the deletion, since doomed may not be touched afterwards.
    const int32_t doomedID = doomed->GetInstanceID();
    Delete(doomed);
    // Deletion clears the pointer in the wrapper but leaves the ID, so resolving it falls back to
    // an ID that no longer leads to an object.
    ASSERT_EQ(GetScriptingObjectInstanceID(destroyed), doomedID);
    ASSERT_EQ(GetScriptingObjectNativePointer(destroyed), nullptr);

    struct Case
    {
        const char* name;
        MonoObject* wrapper;
        Object* expected;
    };
    const Case cases[] = {
        {"null", nullptr, nullptr},
        {"made by new, never bound", neverBound, nullptr},
        {"live", live, texture},
        {"destroyed", destroyed, nullptr},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScriptingToObject<TestTexture>(row.wrapper), row.expected);
        if (row.expected != nullptr)
        {
            // The checked form returns a reference, so its address is compared.
            EXPECT_EQ(&ScriptingToObjectChecked<TestTexture>(row.wrapper), row.expected);
            continue;
        }
        // The rows without an object get here: the unchecked form gave null, and the checked one
        // must raise instead.
        try
        {
            ScriptingToObjectChecked<TestTexture>(row.wrapper);
            ADD_FAILURE() << "no exception raised";
        }
        catch (const ScriptingExceptionRaised& raised)
        {
            // The exception carries an empty message, hence nothing after the colon and space.
            EXPECT_EQ(RaisedText(raised), "NullReferenceException: ");
        }
    }

    // A cleared pointer is looked up by ID, and only an object of the asked class is accepted.
    SetScriptingObjectNativePointer(live, nullptr);
    EXPECT_EQ(ScriptingToObject<TestTexture>(live), texture);
    // The object is a TestTexture and not the derived class, so the ID finds it but the type check
    // rejects it.
    EXPECT_EQ(ScriptingToObject<TestTexture2D>(live), nullptr);
    // Restores the link, so that the wrapper is whole again before its object is deleted.
    SetScriptingObjectNativePointer(live, texture);
    Delete(texture);
}

TEST(ScriptingObjectBinding, HandleWrapperForgetsItsRecordWhenReleased)
{
    // The record can be any native address; the wrapper just hands it back.
    int record = 5;
    ScriptingGCHandle handle = 0;
    MonoClass* klass = FindFixtureClass("Reflection", "Holder");
    // The handle is passed by reference: the first call fills it, and the second uses it to find
    // the same wrapper.
    MonoObject* wrapper = GetOrCreateHandleWrapper(&record, handle, klass);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetOrCreateHandleWrapper(&record, handle, klass), wrapper);
    EXPECT_EQ(ScriptingHandleToRecord(wrapper), &record);
    // The managed wrapper outlives the release, so its record pointer must be cleared along with
    // the handle. Using it then raises an exception instead of returning a stale address.
    ReleaseHandleWrapper(handle);
    EXPECT_EQ(handle, 0u);
    try
    {
        ScriptingHandleToRecord(wrapper);
        ADD_FAILURE() << "no exception raised";
    }
    catch (const ScriptingExceptionRaised& raised)
    {
        EXPECT_EQ(RaisedText(raised), "NullReferenceException: GetRef");
    }
    // No record means no wrapper, even with a valid class.
    EXPECT_EQ(GetOrCreateHandleWrapper(nullptr, handle, klass), nullptr);
}

// The offsets are kept per class in a small cache: far more classes than it holds, asked in
// turn, forwards, backwards and two by two, each give their own offset every time.
TEST(ScriptingObjectBinding, RecordOffsetsHoldForManyClassesInAnyOrder)
{
    MonoImage* image = mono_class_get_image(EngineClass("Object"));
    std::vector<MonoClass*> classes;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    // Metadata rows count from 1, and the first is the Module pseudo-type. Starting at 1 and
    // adding 1 makes 0x02000002 the first token asked for, and the final row is still reached.
    for (int row = 1; row < rows && classes.size() < 200; ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row + 1));
        // Open generic classes have no field offsets.
        if (klass != nullptr && std::strchr(mono_class_get_name(klass), '`') == nullptr)
            classes.push_back(klass);
    }
    // With too few classes no cached entry would be pushed out, and the test would prove nothing.
    ASSERT_GT(classes.size(), 64u);
    std::vector<uint32_t> offsets;
    for (MonoClass* klass : classes)
        offsets.push_back(GetScriptingHandleRecordOffset(klass));
    // Testing before decrementing lets the unsigned index run down to 0 without wrapping: 200
    // classes are visited from 199 to 0.
    for (size_t i = classes.size(); i-- > 0;)
        EXPECT_EQ(GetScriptingHandleRecordOffset(classes[i]), offsets[i]) << mono_class_get_name(classes[i]);
    // Neighbours are asked in alternation three times, so two classes competing for one cache
    // place would expose a mixed-up offset. The bound keeps i + 1 inside the list.
    for (size_t i = 0; i + 1 < classes.size(); ++i)
        for (int round = 0; round < 3; ++round)
        {
            EXPECT_EQ(GetScriptingHandleRecordOffset(classes[i]), offsets[i]);
            EXPECT_EQ(GetScriptingHandleRecordOffset(classes[i + 1]), offsets[i + 1]);
        }
    EXPECT_EQ(GetScriptingHandleRecordOffset(nullptr), 0u);
}
