/*
 * Checks TextAsset from three sides: which bytes its native setters keep, the layout it is
 * serialized in, and what scripts get from its managed wrapper. Each test creates its own native
 * objects and deletes them again. Managed calls go through CallTextAsset, which finds a method by
 * name on the engine's TextAsset class and runs it on the wrapper.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/TextAsset.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// Hands a managed exception back through `thrown` with logging switched off, so a test can provoke
// one and inspect it. The result is a plain MonoObject that the caller must cast to the type the
// method returns.
MonoObject* CallTextAsset(const char* method, MonoObject* wrapper, ScriptingExceptionPtr& thrown)
{
    MonoClass* klass =
        mono_class_from_name(GetTestMonoManager().GetEngineImage(), "VornaEngine", "TextAsset");
    ScriptingInvocation invocation(GetTestMonoManager().GetMethodRegistry().FindMethod(klass, method));
    invocation.target = wrapper;
    invocation.logException = false;
    return invocation.InvokeWithException(thrown);
}
} // namespace

TEST(TextAsset, SetScriptKeepsValidTextAndDropsHighBytesOfOtherText)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool keepBytes;
        std::string stored;
    };
    // The text is judged as a whole before anything is dropped. 61 7F 62 is valid, so its DEL
    // stays; in 7F E9 78 the E9 has no continuation, which makes the text invalid, and then the
    // DEL goes too and only x remains. With keepBytes set, invalid text is stored as it is.
    const Case cases[] = {
        {"stray 0xFF dropped",
         "a\xFF"
         "b",
         false, "ab"},
        {"stray 0xFF kept on request",
         "a\xFF"
         "b",
         true,
         "a\xFF"
         "b"},
        {"DEL kept in valid text",
         "a\x7F"
         "b",
         false,
         "a\x7F"
         "b"},
        {"UTF-8 kept", "caf\xC3\xA9", false, "caf\xC3\xA9"},
        {"DEL dropped with the high bytes of invalid text", "\x7F\xE9x", false, "x"},
    };
    // One asset serves all rows, so each call must replace the text of the row before.
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(asset->SetScript(row.text, row.keepBytes));
        EXPECT_EQ(asset->GetScript(), row.stored);
    }
    asset->SetScriptDefault("x\xFF");
    EXPECT_EQ(asset->GetScript(), "x");
    EXPECT_EQ(asset->GetPathName(), "");
    DeleteTestObject(asset);
}

TEST(TextAsset, SerializedScriptIsPaddedBeforeThePathName)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    asset->SetName("notes");
    asset->SetText("abcde");
    // The fields are name, script and path name, in that order. Five bytes of script cannot end on
    // an aligned boundary by themselves, so missing padding would shift the path name and show in
    // the comparison.
    std::vector<uint8_t> expected;
    AppendAlignedString(expected, "notes");
    AppendAlignedString(expected, "abcde");
    AppendAlignedString(expected, "");
    const std::vector<uint8_t> bytes = WriteObjectBytes(*asset);
    EXPECT_EQ(bytes, expected);

    TextAsset* copy = CreateObjectFromCode<TextAsset>();
    ReadObjectBytes(*copy, bytes);
    EXPECT_STREQ(copy->GetName(), "notes");
    EXPECT_EQ(copy->GetScript(), "abcde");
    DeleteTestObject(copy);
    DeleteTestObject(asset);
}

TEST(TextAsset, ScriptsReadTextUpToAZeroByteAndBytesWhole)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    // The length is needed because the literal alone would end at its zero byte. Of these five
    // bytes the two string getters return the first two, while get_bytes returns all five.
    asset->SetText(std::string("ab\0cd", 5));
    MonoObject* wrapper = GetOrCreateScriptingObject(asset);
    ASSERT_NE(wrapper, nullptr);
    ScriptingExceptionPtr thrown = nullptr;
    EXPECT_EQ(ConvertScriptingStringToUtf8(
                  reinterpret_cast<MonoString*>(CallTextAsset("get_text", wrapper, thrown))),
              "ab");
    EXPECT_EQ(ConvertScriptingStringToUtf8(
                  reinterpret_cast<MonoString*>(CallTextAsset("ToString", wrapper, thrown))),
              "ab");
    MonoArray* bytes = reinterpret_cast<MonoArray*>(CallTextAsset("get_bytes", wrapper, thrown));
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(mono_array_length(bytes), 5u);
    EXPECT_EQ(std::string(mono_array_addr(bytes, char, 0), 5), std::string("ab\0cd", 5));

    // The wrapper outlives its native object here. A call on it must then return null and report a
    // managed exception instead of reaching the deleted asset.
    DeleteTestObject(asset);
    EXPECT_EQ(CallTextAsset("get_text", wrapper, thrown), nullptr);
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(reinterpret_cast<MonoObject*>(thrown))),
                 "NullReferenceException");
}
