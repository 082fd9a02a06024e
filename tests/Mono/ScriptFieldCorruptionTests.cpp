// Script fields read from corrupted bytes: every count and length is checked against the bytes
// left, the stream stops with one clear message, and the fields hold empty values.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptFieldTestSupport.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Each word becomes four bytes of stream, so a row can state a count or length and exactly how
// much data stands behind it.
std::vector<uint8_t> CorruptWords(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> bytes;
    for (int32_t word : words)
        AppendScriptFieldInt32(bytes, word);
    return bytes;
}

std::vector<uint8_t> CorruptConcat(std::vector<uint8_t> first, const std::vector<uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// -1 stands for a null array, so a check for 0 also proves that an empty array was made.
int32_t CorruptArrayLength(MonoObject* instance, const char* name)
{
    MonoArray* array = GetFixtureField<MonoArray*>(instance, name);
    return array != nullptr ? GetScriptingArrayLength(array) : -1;
}

// Reads the list's private size field, with -1 for a null list as in CorruptArrayLength.
int32_t CorruptListSize(MonoObject* instance, const char* name)
{
    MonoObject* list = GetFixtureField<MonoObject*>(instance, name);
    return list != nullptr ? GetFixtureField<int32_t>(list, "_size") : -1;
}

// The first half of what a filled AllKinds instance writes. Where the cut falls depends on the
// fixture's fields and values, so adding to that class moves it.
std::vector<uint8_t> HalfOfAllKinds()
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("AllKinds");
    std::vector<uint8_t> bytes = WriteScriptFieldBytes(*behaviour);
    DeleteScriptFieldBehaviour(behaviour);
    bytes.resize(bytes.size() / 2);
    return bytes;
}
} // namespace

TEST(ScriptFieldCorruption, BadCountsAndLengthsStopTheReadWithAMessage)
{
    // single, typed, many (0), list (0), nested {text "", weight, target}: 40 bytes.
    const std::vector<uint8_t> referencesPrefix = CorruptWords({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Row
    {
        const char* name;
        const char* className;
        std::vector<uint8_t> bytes;
        std::function<void(MonoObject*)> check;
    };
    // Each row sets a count against the bytes behind it. In "vectors cut short" numbers has no
    // items and points claims two of 12 bytes, 24 in all, with 12 left. The counts 0x40000000 for
    // four-byte ints and 0x10000000 for 16-byte curve keys both make 2^32 bytes, which is 0 in
    // 32-bit arithmetic, so a size check has to be done in a wider type to catch them.
    const Row rows[] = {
        {"negative string length", "Strings", CorruptWords({-1}),
         [](MonoObject* o)
         {
             // The bad length stops the stream at the first field, yet the array after it must
             // still come out as an empty one and not as null.
             EXPECT_EQ(FixtureStringField(o, "text"), "");
             EXPECT_EQ(CorruptArrayLength(o, "texts"), 0);
         }},
        {"string longer than the bytes left", "Strings", CorruptWords({100, 0x64636261}),
         [](MonoObject* o) { EXPECT_EQ(FixtureStringField(o, "text"), ""); }},
        {"string array count past the end", "Strings", CorruptWords({0, 0x7fffffff}),
         [](MonoObject* o) { EXPECT_EQ(CorruptArrayLength(o, "texts"), 0); }},
        {"negative length of a string element", "Strings", CorruptWords({0, 2, -5, 0}),
         [](MonoObject* o)
         {
             // Two elements are possible in the eight bytes left, so the array is made at full
             // length. The stop comes at element 0, and element 1 behind it must read as empty
             // text.
             ASSERT_EQ(CorruptArrayLength(o, "texts"), 2);
             MonoArray* texts = GetFixtureField<MonoArray*>(o, "texts");
             EXPECT_EQ(ConvertScriptingStringToUtf8(GetScriptingArrayString(texts, 1)), "");
         }},
        {"negative list count", "Lists", CorruptWords({-3}),
         [](MonoObject* o) { EXPECT_EQ(CorruptListSize(o, "numbers"), 0); }},
        {"list count past the end", "Lists", CorruptWords({0x40000000, 1}),
         [](MonoObject* o) { EXPECT_EQ(CorruptListSize(o, "numbers"), 0); }},
        {"vectors cut short", "Lists", CorruptWords({0, 2, 0, 0, 0}),
         [](MonoObject* o) { EXPECT_EQ(CorruptListSize(o, "points"), 0); }},
        {"float block cut short", "FloatBlock", CorruptWords({4, 0x3f800000, 0x40000000}),
         [](MonoObject* o)
         {
             // Four floats need 16 bytes and eight are left: the array stays empty instead of
             // taking the two floats that are there.
             EXPECT_EQ(CorruptArrayLength(o, "values"), 0);
             EXPECT_EQ(CorruptArrayLength(o, "points"), 0);
         }},
        {"negative bool count", "Bools", CorruptWords({-1}),
         [](MonoObject* o) { EXPECT_EQ(CorruptArrayLength(o, "three"), 0); }},
        {"curve key count past the end", "Wrappers", CorruptWords({0x10000000, 0}),
         [](MonoObject* o)
         {
             // A refused key count must still leave a wrapper with a native curve behind it, so
             // the field can be used after the failed read.
             MonoObject* curve = GetFixtureField<MonoObject*>(o, "curve");
             ASSERT_NE(curve, nullptr);
             EXPECT_NE(GetScriptingHandleRecord(curve), nullptr);
         }},
        {"gradient cut short", "Wrappers", CorruptConcat(CorruptWords({0, 2, 2}), {0xff, 0, 0, 0xff, 1, 2}),
         [](MonoObject* o) { EXPECT_NE(GetFixtureField<MonoObject*>(o, "gradient"), nullptr); }},
        {"nested class array count past the end", "References",
         CorruptConcat(referencesPrefix, CorruptWords({0x7fffffff, 3})),
         [](MonoObject* o) { EXPECT_EQ(CorruptArrayLength(o, "nestedArray"), 0); }},
        {"every kind, cut in the middle", "AllKinds", HalfOfAllKinds(),
         [](MonoObject* o) { EXPECT_EQ(CorruptArrayLength(o, "names"), 0); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The instance starts blank, so an empty field after the read can't be mistaken for one
        // the class filled in itself.
        MonoBehaviour* behaviour = NewScriptFieldBehaviour(row.className, false);
        LogCapture log;
        ReadScriptFieldBytes(*behaviour, row.bytes);
        EXPECT_TRUE(log.Contains("is corrupted!"));
        size_t stops = 0;
        for (const LogCapture::Entry& entry : log.Entries())
            stops += entry.message.find("is corrupted!") != std::string::npos ? 1 : 0;
        // One stop, then zeros; a read past the data names the file's end and the object's.
        EXPECT_GE(stops, 1u);
        EXPECT_LE(stops, 2u);
        row.check(ScriptFieldInstance(*behaviour));
        DeleteScriptFieldBehaviour(behaviour);
    }
}

// Here the lengths are right and just the text is bad, which must not be treated like a corrupted
// stream.
TEST(ScriptFieldCorruption, TextThatIsNotUtf8ReadsAsTheEmptyString)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("Strings", false);
    // Three bytes of text and one of padding: 0xc3 opens a two-byte sequence, but 0x28 can't
    // continue one.
    std::vector<uint8_t> bytes = CorruptWords({3});
    for (uint8_t byte : {0xc3, 0x28, 0x41, 0x00})
        bytes.push_back(byte);
    // One array element of two bytes plus two of padding; 0xff occurs nowhere in UTF-8.
    AppendScriptFieldInt32(bytes, 1);
    AppendScriptFieldInt32(bytes, 2);
    for (uint8_t byte : {0xff, 0xfe, 0x00, 0x00})
        bytes.push_back(byte);
    LogCapture log;
    ReadScriptFieldBytes(*behaviour, bytes);
    // Nothing is logged and the read goes on past the bad text, which is why the array still gets
    // its one element.
    EXPECT_TRUE(log.Entries().empty());
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    EXPECT_EQ(FixtureStringField(instance, "text"), "");
    ASSERT_EQ(CorruptArrayLength(instance, "texts"), 1);
    EXPECT_EQ(ConvertScriptingStringToUtf8(
                  GetScriptingArrayString(GetFixtureField<MonoArray*>(instance, "texts"), 0)),
              "");
    DeleteScriptFieldBehaviour(behaviour);
}
