/*
 * Tests the helpers that look into managed classes, fields and methods, and those that allocate
 * objects and run their default constructors. Allocation and construction are separate steps, so a
 * test can observe each one, with a static counter in a fixture class showing how often a
 * constructor ran. Method queries work on records from the registry of the shared test manager,
 * which can be compared by pointer. Constructor failures are seen either through an out parameter
 * or through captured log entries.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
// A running total for the whole domain that is never reset here, so callers compare it with an
// earlier reading.
int Constructions()
{
    MonoClass* klass = FindFixtureClass("Reflection", "Constructed");
    int value = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass),
                                mono_class_get_field_from_name(klass, "constructions"), &value);
    return value;
}

} // namespace

TEST(ScriptingReflection, DefaultConstructorRunsOnlyTheParameterlessOne)
{
    // Read before the allocation, so the expected rise of one also shows that allocating does not
    // run the constructor by itself.
    const int before = Constructions();
    MonoObject* object = NewScriptingObject(FindFixtureClass("Reflection", "Constructed"));
    ScriptingExceptionPtr thrown = nullptr;
    RunDefaultConstructor(object, thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(Constructions(), before + 1);

    // thrown is still null from the successful run, so a non-null value can only come from this
    // constructor.
    RunDefaultConstructor(NewScriptingObject(FindFixtureClass("Reflection", "ThrowingConstructor")), thrown);
    EXPECT_NE(thrown, nullptr);

    // The capture begins after the variant that hands the exception back, so the single entry
    // comes from the logging variant.
    LogCapture capture;
    RunDefaultConstructorLogged(NewScriptingObject(FindFixtureClass("Reflection", "ThrowingConstructor")));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "InvalidOperationException: constructor failed");
}

TEST(ScriptingReflection, DefaultConstructorIsRefusedOnAnUnattachedThread)
{
    MonoObject* object = NewScriptingObject(FindFixtureClass("Reflection", "Constructed"));
    // The object is allocated on the attached thread and the count read after that, which leaves
    // the constructor call as the only thing that could change it.
    const int before = Constructions();
    LogCapture capture;
    std::thread(
        [object]
        {
            ScriptingExceptionPtr thrown = nullptr;
            RunDefaultConstructor(object, thrown);
        })
        .join();
    // An unchanged count shows that the constructor was really skipped, besides the refusal being
    // logged.
    EXPECT_EQ(Constructions(), before);
    EXPECT_TRUE(capture.Contains("Thread is not attached to scripting runtime"));
}

TEST(ScriptingReflection, FieldObjectIsMadeAndStoredOnRequest)
{
    MonoClass* holderClass = FindFixtureClass("Reflection", "Holder");
    // Only allocated, so no constructor has filled child and the field starts out null.
    MonoObject* holder = NewScriptingObject(holderClass);
    MonoClassField* child = mono_class_get_field_from_name(holderClass, "child");
    // The last two arguments ask for creation and for storing. This object is made but not written
    // to the field, so the next call finds null again and makes another.
    MonoObject* unstored = GetOrCreateFieldObject(child, holder, true, false);
    ASSERT_NE(unstored, nullptr);
    MonoObject* stored = GetOrCreateFieldObject(child, holder, true, true);
    EXPECT_NE(stored, unstored);
    // Storing is not requested, yet the stored object comes back: a field that is already filled
    // is returned as it is.
    EXPECT_EQ(GetOrCreateFieldObject(child, holder, true, false), stored);
}

TEST(ScriptingReflection, ClassAndFieldQueries)
{
    MonoClass* holder = FindFixtureClass("Reflection", "Holder");
    MonoClassField* numbers = mono_class_get_field_from_name(holder, "numbers");
    MonoClass* list = GetScriptingFieldClass(numbers);
    EXPECT_TRUE(IsGenericListClass(list));
    EXPECT_FALSE(IsGenericListClass(holder));
    // The items field is the list's backing array, so its element class gives the type the list
    // holds, here int.
    ASSERT_NE(GetListItemsField(list), nullptr);
    EXPECT_EQ(mono_class_get_element_class(GetScriptingFieldClass(GetListItemsField(list))),
              mono_get_int32_class());

    MonoClassField* marked = mono_class_get_field_from_name(holder, "marked");
    EXPECT_TRUE(FieldHasAttribute(holder, marked, EngineClass("SerializeField")));
    EXPECT_FALSE(FieldHasAttribute(holder, mono_class_get_field_from_name(holder, "unmarked"),
                                   EngineClass("SerializeField")));
    // The attribute and the access level are independent: marked carries SerializeField without
    // being public, while numbers is public.
    EXPECT_FALSE(IsPublicField(mono_field_get_flags(marked)));
    EXPECT_TRUE(IsPublicField(mono_field_get_flags(numbers)));
    EXPECT_TRUE(ClassHasAttribute(FindFixtureClass("Reflection", "MarkedClass"),
                                  EngineClass("SerializePrivateVariables")));
    EXPECT_FALSE(ClassHasAttribute(holder, EngineClass("SerializePrivateVariables")));

    EXPECT_TRUE(IsScriptingEnum(FindFixtureClass("Reflection", "WideEnum")));
    MonoClass* withEnum = FindFixtureClass("Reflection", "WithWideEnum");
    // The enum is named with its namespace and the declaring class without one.
    EXPECT_EQ(FormatUnsupportedEnumFieldMessage(mono_class_get_field_from_name(withEnum, "value")),
              "Unsupported enum type 'Reflection.WideEnum' used for field 'value' in class 'WithWideEnum'");
    // The image name comes without a file extension.
    EXPECT_STREQ(GetScriptingClassImageName(holder), "VornaTests.Scripts");
    EXPECT_TRUE(IsScriptingSubclassOf(FindFixtureClass("Reflection", "Override"),
                                      FindFixtureClass("Reflection", "Virtuals")));
    // Going from the class to its type and back must end at the same class, first through the
    // native MonoType and then through the managed Type object.
    EXPECT_EQ(GetTypeClass(mono_class_get_type(holder)), holder);
    EXPECT_EQ(GetClassOfTypeObject(GetTestMonoManager().GetTypeRegistry(), GetScriptingTypeObject(holder)),
              holder);
}

TEST(ScriptingReflection, MethodQueries)
{
    ScriptingMethodRegistry& registry = GetTestMonoManager().GetMethodRegistry();
    MonoClass* virtuals = FindFixtureClass("Reflection", "Virtuals");
    ScriptingMethodRecord* answer = registry.FindMethod(virtuals, "Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(GetScriptingMethodReturnClass(*answer), mono_get_int32_class());
    EXPECT_EQ(GetScriptingMethodReturnClass(
                  *registry.FindMethod(FindFixtureClass("Invocations", "Target"), "TakesArgument")),
              nullptr);
    // The registry is needed to turn the parameter's type into a class.
    EXPECT_EQ(GetScriptingMethodFirstParameterClass(
                  *registry.FindMethod(FindFixtureClass("Invocations", "Target"), "TakesArgument"),
                  GetTestMonoManager().GetTypeRegistry()),
              FindFixtureClass("Invocations", "Argument"));

    MonoObject* overriding = NewScriptingObject(FindFixtureClass("Reflection", "Override"));
    // The record passed in belongs to the base class; the object's own class decides which method
    // is found.
    ScriptingMethodRecord* used = GetVirtualMethodForObject(overriding, *answer);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(mono_method_get_class(used->method), FindFixtureClass("Reflection", "Override"));
    // Asked in turns (the answers are kept per class), each class still gets its own method.
    MonoObject* plain = NewScriptingObject(virtuals);
    // Alternating between the two objects would reveal an answer kept for one class being handed
    // to the other. The override must also yield the same record each time, not an equal copy.
    for (int round = 0; round < 3; ++round)
    {
        ScriptingMethodRecord* own = GetVirtualMethodForObject(plain, *answer);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(mono_method_get_class(own->method), virtuals);
        EXPECT_EQ(GetVirtualMethodForObject(overriding, *answer), used);
    }

    std::vector<ScriptingMethodRecord*> declared;
    CollectScriptingClassMethods(FindFixtureClass("Reflection", "Holder"), declared);
    std::vector<std::string> names;
    for (ScriptingMethodRecord* record : declared)
        names.push_back(GetScriptingMethodName(*record));
    // The comparison covers order and number: the constructor appears under its metadata name, and
    // methods inherited from the base class, such as ToString, must be absent.
    EXPECT_EQ(names, (std::vector<std::string>{".ctor", "Sum"}));
}
