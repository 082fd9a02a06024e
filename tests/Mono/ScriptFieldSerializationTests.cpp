// The script field serializer over the ScriptFields fixture classes: golden bytes and type tree
// of a class with every field kind, reading back into a blank instance, the layout rules that
// catch real faults, the selection rules, callbacks per pass, the command table, and the GUI's
// record wrappers.
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/ScriptGUIService.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptFieldTestSupport.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>
#include <thread>

namespace
{
// Floats are passed as their bit patterns: 0x3f800000 is 1.0 and 0x40000000 is 2.0.
std::vector<uint8_t> ScriptFieldBytes(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> bytes;
    for (int32_t word : words)
        AppendScriptFieldInt32(bytes, word);
    return bytes;
}

bool HasScriptFieldName(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

MonoArray* ScriptFieldFixtureArray(MonoObject* object, const char* name)
{
    return GetFixtureField<MonoArray*>(object, name);
}

// The first curve key of a wrapper held in a field.
Keyframe FirstCurveKeyOf(MonoObject* wrapper)
{
    // The managed wrapper holds no keys of its own; they are read from the native curve its handle
    // points to.
    void* record = GetScriptingHandleRecord(wrapper);
    EXPECT_NE(record, nullptr);
    const AnimationCurve& curve = *static_cast<AnimationCurve*>(record);
    EXPECT_GT(curve.GetKeyCount(), 0);
    // An empty curve yields a default key, so the failure is reported above and the caller still
    // has a value to compare.
    return curve.GetKeyCount() > 0 ? curve.GetKey(0) : Keyframe();
}
} // namespace

// Pins the stream and the type tree to stored text. A change to the AllKinds fixture or to the
// layout needs both golden files renewed, and data stored in the old layout would no longer match.
TEST(ScriptFields, AllKindsWriteTheGoldenBytesAndTypeTree)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("AllKinds");
    const std::string hex = ScriptFieldHex(WriteScriptFieldBytes(*behaviour));
    EXPECT_EQ(hex, ReadScriptFieldGolden("AllKinds.fields.hex", hex));
    const std::string tree = ScriptFieldTypeTreeText(*behaviour);
    EXPECT_EQ(tree, ReadScriptFieldGolden("AllKinds.typetree.txt", tree));
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, ReadingTheBytesIntoABlankInstanceRestoresEveryValue)
{
    MonoBehaviour* source = NewScriptFieldBehaviour("AllKinds");
    const std::vector<uint8_t> bytes = WriteScriptFieldBytes(*source);
    MonoBehaviour* blank = NewScriptFieldBehaviour("AllKinds", false);
    MonoObject* instance = ScriptFieldInstance(*blank);
    // Proves that the instance starts at zero, so the 7 found after the read must have come from
    // the bytes.
    ASSERT_EQ(GetFixtureField<int32_t>(instance, "count"), 0);

    LogCapture log;
    ReadScriptFieldBytes(*blank, bytes);
    // The streamed text is evaluated just when the expectation fails, and then there is a first
    // entry to show. Calling front() on the empty log of a passing run would be undefined.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // Equal bytes show that nothing written was lost on the way; the field checks below show that
    // the values also landed in the right fields, which two matching mistakes in reader and writer
    // could hide.
    EXPECT_EQ(WriteScriptFieldBytes(*blank), bytes);

    EXPECT_EQ(GetFixtureField<int32_t>(instance, "count"), 7);
    // The accented letter takes two UTF-8 bytes, so the text is six bytes for five letters and
    // would come back cut if the length counted letters.
    EXPECT_EQ(FixtureStringField(instance, "title"), "h\xc3\xa9llo");
    // A null string is written as no bytes and reads back empty, not null.
    EXPECT_EQ(FixtureStringField(instance, "missing"), "");
    MonoArray* names = ScriptFieldFixtureArray(instance, "names");
    ASSERT_EQ(GetScriptingArrayLength(names), 3);
    EXPECT_EQ(ConvertScriptingStringToUtf8(GetScriptingArrayString(names, 1)), "");
    EXPECT_NE(GetScriptingArrayString(names, 1), nullptr);
    // The null slot of the nested array was written as a new default element.
    MonoArray* labels = ScriptFieldFixtureArray(instance, "labels");
    ASSERT_EQ(GetScriptingArrayLength(labels), 2);
    ASSERT_NE(GetScriptingArrayObject(labels, 1), nullptr);
    EXPECT_EQ(FixtureStringField(GetScriptingArrayObject(labels, 1), "text"), "label");
    EXPECT_EQ(GetFixtureField<int32_t>(instance, "hidden"), 11);
    EXPECT_EQ(FirstCurveKeyOf(GetFixtureField<MonoObject*>(instance, "curve")).outSlope, 2.0f);
    // Never serialized: the blank instance keeps its zeros.
    EXPECT_EQ(GetFixtureField<int64_t>(instance, "wide"), 0);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "plain"), nullptr);

    DeleteScriptFieldBehaviour(blank);
    DeleteScriptFieldBehaviour(source);
}

// Each row is checked in both directions: a filled instance must write exactly the bytes given,
// and a blank one must read them and write them again unchanged.
TEST(ScriptFields, LayoutsThatCatchRealFaults)
{
    struct Row
    {
        const char* name;
        const char* className;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> matrix;
    // Column-major memory 1..16; the stream holds rows, so e01 (the fifth float) follows e00.
    for (float value : {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16})
    {
        // The helper takes integers, so the float's four bytes are copied into one without
        // converting the value.
        int32_t bits;
        memcpy(&bits, &value, 4);
        AppendScriptFieldInt32(matrix, bits);
    }
    // The first row is one byte for the bool, three of padding, then the int 0x01020304 with its
    // lowest byte first. In the second, the count 3 is followed by the bytes 1, 0, 1 and one of
    // padding, and the empty array adds a count of 0, 12 bytes in all.
    const Row rows[] = {
        {"a bool pads to the int after it", "BoolThenInt", {1, 0, 0, 0, 4, 3, 2, 1}},
        {"three bools take the count, three bytes and one of padding; none, just the count",
         "Bools",
         {3, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0}},
        {"a matrix is stored row by row", "OneMatrix", matrix},
        {"null strings and string arrays write empty ones", "Strings", ScriptFieldBytes({0, 0})},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MonoBehaviour* behaviour = NewScriptFieldBehaviour(row.className);
        // The other rows are written with the values their classes set themselves; the matrix is
        // numbered here so that each element can be told apart.
        if (std::strcmp(row.className, "OneMatrix") == 0)
        {
            // A bare array can't be passed by value, so it travels inside a struct of the same 64
            // bytes.
            struct
            {
                float m[16];
            } numbered;
            // The value 2 at memory index 1 has to appear as the fifth float of the stream, and
            // the value 5 at index 4 as the second.
            for (int i = 0; i < 16; ++i)
                numbered.m[i] = static_cast<float>(i + 1);
            SetFixtureField(ScriptFieldInstance(*behaviour), "matrix", numbered);
        }
        EXPECT_EQ(ScriptFieldHex(WriteScriptFieldBytes(*behaviour)), ScriptFieldHex(row.bytes));

        MonoBehaviour* copy = NewScriptFieldBehaviour(row.className, false);
        ReadScriptFieldBytes(*copy, row.bytes);
        EXPECT_EQ(ScriptFieldHex(WriteScriptFieldBytes(*copy)), ScriptFieldHex(row.bytes));
        DeleteScriptFieldBehaviour(copy);
        DeleteScriptFieldBehaviour(behaviour);
    }
}

TEST(ScriptFields, ABoolByteOtherThanOneReadsAsTrue)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("Bools", false);
    // Two bools, 0x80 and 0, then an array of one, the byte 9, each padded to four bytes. Writing
    // them back gives 1 for both nonzero bytes, so the reader stores a proper true and not the
    // byte it found.
    ReadScriptFieldBytes(*behaviour, {2, 0, 0, 0, 0x80, 0x00, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0});
    EXPECT_EQ(ScriptFieldHex(WriteScriptFieldBytes(*behaviour)),
              ScriptFieldHex({2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, SelectionRulesChooseTheSerializedFields)
{
    MonoBehaviour* all = NewScriptFieldBehaviour("AllKinds");
    const std::vector<std::string> names = ScriptFieldNames(*all);
    EXPECT_TRUE(HasScriptFieldName(names, "hidden")) << "[SerializeField] private field";
    // One name for each kind of field that must stay out of the stream. A field that slipped in
    // would move the ones behind it and make stored data unreadable.
    for (const char* skipped :
         {"privateValue", "wide", "shortValue", "letter", "unsignedValue", "wideArray", "wideEnum", "plain",
          "nestedLists", "jagged", "shared", "fixedValue", "notSerialized", "action", "Changed"})
        EXPECT_FALSE(HasScriptFieldName(names, skipped)) << skipped;
    DeleteScriptFieldBehaviour(all);

    // Whole lists are compared, so the order counts as well as the choice: baseValue has to come
    // before derivedValue.
    struct Row
    {
        const char* className;
        std::vector<std::string> fields;
    } rows[] = {
        {"DerivedFields", {"baseValue", "derivedValue"}},
        {"PrivateFields", {"first", "second"}},
        {"SelfReferences", {"chain", "other"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.className);
        MonoBehaviour* behaviour = NewScriptFieldBehaviour(row.className);
        EXPECT_EQ(ScriptFieldNames(*behaviour), row.fields);
        DeleteScriptFieldBehaviour(behaviour);
    }

    // A nested class holding its own class leaves that field out.
    MonoBehaviour* self = NewScriptFieldBehaviour("SelfReferences");
    const std::string tree = ScriptFieldTypeTreeText(*self);
    // Two spaces of indentation mark a field of the behaviour itself.
    EXPECT_NE(tree.find("  chain Chain"), std::string::npos) << tree;
    // The spaces on both sides keep the search from matching a longer name that merely contains
    // this word.
    EXPECT_EQ(tree.find(" next "), std::string::npos) << tree;
    // A reference to the behaviour's own class is allowed, because it is stored as a reference and
    // not descended into.
    EXPECT_NE(tree.find("  other PPtr<$SelfReferences>"), std::string::npos) << tree;
    DeleteScriptFieldBehaviour(self);
}

TEST(ScriptFields, AReferenceTypeNameOfAnyLengthIsKeptWhole)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("LongReferenceName");
    const std::string name = "ATargetWhoseClassNameIsLongerThanTheHundredAndTwentyCharactersAFixedTypeNameBuf"
                             "ferOfOneHundredAndTwentyEightBytesWouldHoldInItsPPtrName";
    // Guards the test's own premise. With 121 characters, "PPtr<$" and ">" make the type name 128
    // long, and its terminating zero would be byte 129, one more than a buffer of 128 holds.
    ASSERT_GT(name.size(), 120u);
    EXPECT_NE(ScriptFieldTypeTreeText(*behaviour).find("  target PPtr<$" + name + "> 8 0x800\n"),
              std::string::npos);
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, NestingIsCutAtDepthEightForClassesAndArraysOnly)
{
    const CommonScriptingClasses& common = *GetCommonScriptingClasses();
    ScriptFieldCommandList list;
    // Builds the list straight from the class, so no behaviour is needed and the list's cut flag
    // can be read.
    BuildScriptingFieldCommands(FindFixtureClass("ScriptFields", "DeepNesting"), common, 0,
                                kScriptFieldPassTypeTree, false, list);
    EXPECT_TRUE(list.cut);
    // The list is flat: the commands of a nested class follow the command of the field holding it,
    // so names from each depth end up in this one vector.
    std::vector<std::string> names;
    for (const ScriptFieldCommand& command : list.commands)
        names.push_back(command.name);
    // Level8 sits at depth 8: its values and structures stay, its class and array fields go.
    EXPECT_TRUE(HasScriptFieldName(names, "value"));
    EXPECT_TRUE(HasScriptFieldName(names, "stillHere"));
    EXPECT_FALSE(HasScriptFieldName(names, "tooDeep"));
    EXPECT_FALSE(HasScriptFieldName(names, "tooDeepArray"));

    ScriptFieldCommandList shallow;
    BuildScriptingFieldCommands(FindFixtureClass("ScriptFields", "AllKinds"), common, 0, kScriptFieldPassRead,
                                false, shallow);
    // A class that stays above the limit must not raise the flag, even though some of its fields
    // are left out for their type.
    EXPECT_FALSE(shallow.cut);
}

TEST(ScriptFields, UnsupportedEnumsAreLoggedWhenAListIsBuilt)
{
    // The list is built directly and not fetched from the class's table: that table is built once,
    // so an earlier test could already have used up the message.
    LogCapture log;
    ScriptFieldCommandList list;
    BuildScriptingFieldCommands(FindFixtureClass("ScriptFields", "AllKinds"), *GetCommonScriptingClasses(), 0,
                                kScriptFieldPassWrite, false, list);
    // AllKinds has other fields that are left out, such as wide and jagged, but those are skipped
    // silently; the enum is the one that is reported.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(
        log.Contains("Unsupported enum type 'ScriptFields.WideKind' used for field 'wideEnum' in class "
                     "'AllKinds'"));
}

// A field that holds no reference gets no command, so a remap spends no time on it. The name
// target appears twice because the nested class is reached through a single field and through an
// array.
TEST(ScriptFields, TheRemapListHoldsOnlyWhatCanReachAnObject)
{
    ScriptFieldCommandList list;
    BuildScriptingFieldCommands(FindFixtureClass("ScriptFields", "References"), *GetCommonScriptingClasses(),
                                0, kScriptFieldPassRemap, true, list);
    std::vector<std::string> names;
    for (const ScriptFieldCommand& command : list.commands)
        names.push_back(command.name);
    // The nested Label keeps only its reference; its string and int go.
    EXPECT_EQ(names, (std::vector<std::string>{"single", "typed", "many", "list", "nested", "target",
                                               "nestedArray", "target"}));
}

TEST(ScriptFields, TheCommandTableIsBuiltOncePerClass)
{
    MonoBehaviour* first = NewScriptFieldBehaviour("TwentyFields");
    MonoBehaviour* second = NewScriptFieldBehaviour("TwentyFields");
    // Both behaviours host the same class and must share one cache, which is what makes the
    // pointer comparison below meaningful.
    ASSERT_EQ(first->GetScriptCache(), second->GetScriptCache());
    const ScriptFieldCommandList* read =
        GetScriptingFieldCommands(first->GetScriptCache(), kScriptFieldPassRead);
    ASSERT_NE(read, nullptr);
    // Twenty fields; the structure among them brings its two after its own.
    EXPECT_EQ(read->commands.size(), 22u);
    // The same pointer, not just an equal list: the second request must not build anything.
    EXPECT_EQ(GetScriptingFieldCommands(second->GetScriptCache(), kScriptFieldPassRead), read);
    for (ScriptFieldPass pass : {kScriptFieldPassWrite, kScriptFieldPassTypeTree, kScriptFieldPassRemap})
        EXPECT_NE(GetScriptingFieldCommands(first->GetScriptCache(), pass), nullptr);
    // A class without references still has a remap list, an empty one. Null is the answer when
    // there is no cache to look in.
    EXPECT_EQ(GetScriptingFieldCommands(first->GetScriptCache(), kScriptFieldPassRemap)->commands.size(), 0u);
    EXPECT_EQ(GetScriptingFieldCommands(nullptr, kScriptFieldPassRead), nullptr);
    DeleteScriptFieldBehaviour(second);
    DeleteScriptFieldBehaviour(first);
}

// Either thread may be the one that builds the table; the other must end up with the same list and
// not with a second copy.
TEST(ScriptFields, TwoThreadsBuildingTheTableAtOnceShareOne)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("Lists");
    MonoScriptCache* cache = behaviour->GetScriptCache();
    const ScriptFieldCommandList* fromThread = nullptr;
    std::thread other(
        [&]
        {
            // A thread not started by the runtime has to be attached before it works with managed
            // classes, and detached before it ends.
            mono_thread_attach(mono_get_root_domain());
            fromThread = GetScriptingFieldCommands(cache, kScriptFieldPassRead);
            mono_thread_detach(mono_thread_current());
        });
    const ScriptFieldCommandList* fromMain = GetScriptingFieldCommands(cache, kScriptFieldPassRead);
    // The other thread sets its pointer without a lock, so the comparison has to wait for the
    // join.
    other.join();
    EXPECT_EQ(fromThread, fromMain);
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, CallbacksRunOncePerPassOnClassesOnly)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("Callbacks");
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    MonoClass* klass = mono_object_get_class(instance);
    // The fixture class notes its callbacks in a static list, so the counts are taken from there
    // without adding anything to the instance.
    MonoClassField* logField = mono_class_get_field_from_name(klass, "Log");
    MonoObject* logList = nullptr;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), logField, &logList);
    MonoMethod* count = mono_class_get_method_from_name(mono_object_get_class(logList), "get_Count", 0);
    MonoMethod* clear = mono_class_get_method_from_name(mono_object_get_class(logList), "Clear", 0);
    // Returns the number of callbacks since the last call and empties the list, so each
    // expectation below covers just the transfer right before it.
    auto calls = [&]
    {
        // The invoked method returns its int as a boxed object, which has to be unboxed before it
        // can be read.
        const int result =
            *static_cast<int*>(mono_object_unbox(mono_runtime_invoke(count, logList, nullptr, nullptr)));
        mono_runtime_invoke(clear, logList, nullptr, nullptr);
        return result;
    };

    class KeepIDs : public GenerateIDFunctor
    {
      public:
        // Answers each ID with itself, so the remaps leave the references alone and differ just in
        // whether they write back.
        int32_t GenerateInstanceID(int32_t id, uint32_t) override { return id; }
    } keep;
    const std::vector<uint8_t> bytes = WriteScriptFieldBytes(*behaviour);
    EXPECT_EQ(calls(), 1) << "write: before";
    ReadScriptFieldBytes(*behaviour, bytes);
    EXPECT_EQ(calls(), 1) << "read: after";
    ReferenceRemapSerializer look(keep, 0, false);
    TransferScriptingFields(look, instance, behaviour->GetScriptClass(), behaviour->GetScriptCache());
    EXPECT_EQ(calls(), 1) << "remap without write-back: before";
    ReferenceRemapSerializer rewrite(keep, 0, true);
    TransferScriptingFields(rewrite, instance, behaviour->GetScriptClass(), behaviour->GetScriptCache());
    EXPECT_EQ(calls(), 2) << "remap with write-back: before and after";
    // The type tree describes the class and neither reads nor changes the instance's values, so
    // there is nothing for a callback to prepare.
    ScriptFieldTypeTreeText(*behaviour);
    EXPECT_EQ(calls(), 0) << "type tree: none";
    // The structure implementing the interface hears nothing.
    struct
    {
        int32_t calls;
    } value{};
    // The runtime copies the structure's bytes into the local one, whose layout therefore has to
    // match the managed structure.
    mono_field_get_value(instance, FixtureFieldOf(instance, "value"), &value);
    EXPECT_EQ(value.calls, 0);
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, CurveAndGradientFieldsGetWrappersWhenRead)
{
    MonoBehaviour* source = NewScriptFieldBehaviour("Wrappers");
    MonoObject* instance = ScriptFieldInstance(*source);
    // Null wrappers write the values of new ones and stay null.
    const std::vector<uint8_t> bytes = WriteScriptFieldBytes(*source);
    // Writing went through temporary values: the instance's own fields must not have gained
    // wrappers from it.
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "curve"), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "gradient"), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "curves"), nullptr);

    // One curve key, the default gradient, one curve of two keys and one gradient.
    std::vector<uint8_t> stored = ScriptFieldBytes({1, 0, 0x40000000, 0, 0, 2, 2});
    // In the bytes of the null wrappers the curve takes 12 bytes, a key count of 0 and its two
    // closing words. The default gradient follows with 68, and is cut out here to be used twice.
    std::vector<uint8_t> gradient(bytes.begin() + 12, bytes.begin() + 12 + 68);
    stored.insert(stored.end(), gradient.begin(), gradient.end());
    // The count of the curve array, whose one curve has a first key of time 0 and value 1.0 and a
    // second of time 1.0 and value 0.
    AppendScriptFieldInt32(stored, 1);
    for (int32_t word : {2, 0, 0x3f800000, 0, 0, 0x3f800000, 0, 0, 0, 1, 1})
        AppendScriptFieldInt32(stored, word);
    // The count of the gradient array; the same 68 bytes serve as its one element.
    AppendScriptFieldInt32(stored, 1);
    stored.insert(stored.end(), gradient.begin(), gradient.end());

    MonoBehaviour* copy = NewScriptFieldBehaviour("Wrappers");
    MonoObject* read = ScriptFieldInstance(*copy);
    LogCapture log;
    ReadScriptFieldBytes(*copy, stored);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(FirstCurveKeyOf(GetFixtureField<MonoObject*>(read, "curve")).value, 2.0f);
    EXPECT_NE(GetScriptingHandleRecord(GetFixtureField<MonoObject*>(read, "gradient")), nullptr);
    MonoArray* curves = ScriptFieldFixtureArray(read, "curves");
    ASSERT_EQ(GetScriptingArrayLength(curves), 1);
    EXPECT_EQ(FirstCurveKeyOf(GetScriptingArrayObject(curves, 0)).value, 1.0f);
    // Writing the result again checks the fields not looked at above, the gradients among them.
    EXPECT_EQ(WriteScriptFieldBytes(*copy), stored);

    // The same count again keeps the array and the wrappers it holds.
    MonoObject* wrapper = GetScriptingArrayObject(curves, 0);
    ReadScriptFieldBytes(*copy, stored);
    EXPECT_EQ(ScriptFieldFixtureArray(read, "curves"), curves);
    EXPECT_EQ(GetScriptingArrayObject(curves, 0), wrapper);
    DeleteScriptFieldBehaviour(copy);
    DeleteScriptFieldBehaviour(source);
}

TEST(ScriptFields, ListsTakeItemsArraysOfExactlyTheCountRead)
{
    MonoBehaviour* behaviour = NewScriptFieldBehaviour("Lists");
    MonoObject* instance = ScriptFieldInstance(*behaviour);
    EXPECT_EQ(GetFixtureField<MonoObject*>(instance, "numbers"), nullptr);
    // Null lists are written as counts of 0, four bytes each.
    EXPECT_EQ(WriteScriptFieldBytes(*behaviour), ScriptFieldBytes({0, 0}));

    // The first list takes the three ints 7, 8 and 9, the second one point of three floats, 0, 0
    // and 1.0.
    ReadScriptFieldBytes(*behaviour, ScriptFieldBytes({3, 7, 8, 9, 1, 0, 0, 0x3f800000}));
    MonoObject* numbers = GetFixtureField<MonoObject*>(instance, "numbers");
    ASSERT_NE(numbers, nullptr);
    // The private fields are read because the point is the length of the array inside: three items
    // must not leave spare room as a list grown by adding would.
    MonoArray* items = GetFixtureField<MonoArray*>(numbers, "_items");
    EXPECT_EQ(GetScriptingArrayLength(items), 3);
    EXPECT_EQ(GetFixtureField<int32_t>(numbers, "_size"), 3);
    EXPECT_EQ(GetScriptingArrayElement<int32_t>(items, 2), 9);
    MonoObject* points = GetFixtureField<MonoObject*>(instance, "points");
    EXPECT_EQ(GetFixtureField<int32_t>(points, "_size"), 1);

    // Same count: the items array stays; another count: a new one of that length.
    ReadScriptFieldBytes(*behaviour, ScriptFieldBytes({3, 1, 2, 3, 0}));
    EXPECT_EQ(GetFixtureField<MonoArray*>(numbers, "_items"), items);
    // The array is kept but its first item has changed from 7 to 1, so the values were written in
    // place.
    EXPECT_EQ(GetScriptingArrayElement<int32_t>(items, 0), 1);
    // Going from three items to one makes a new array instead of just lowering the size. The list
    // object itself stays, as the pointer taken after the first read is still used to look inside
    // it.
    ReadScriptFieldBytes(*behaviour, ScriptFieldBytes({1, 4, 0}));
    EXPECT_NE(GetFixtureField<MonoArray*>(numbers, "_items"), items);
    EXPECT_EQ(GetScriptingArrayLength(GetFixtureField<MonoArray*>(numbers, "_items")), 1);
    EXPECT_EQ(GetFixtureField<int32_t>(numbers, "_size"), 1);
    DeleteScriptFieldBehaviour(behaviour);
}

TEST(ScriptFields, ABehaviourRoundTripsThroughItsSerializationSlots)
{
    MonoBehaviour* source = NewScriptFieldBehaviour("AllKinds");
    MonoScript* script = MonoScript::CreateForClass(source->GetScriptClass());
    // The behaviour stores its script as an instance ID, so the asset has to stay loaded until the
    // copy has been read and compared.
    source->SetScript(script->GetInstanceID());
    // The fixture sets 7 itself, so a copy that merely ran its constructor could not show 99.
    SetFixtureField<int32_t>(ScriptFieldInstance(*source), "count", 99);
    const std::vector<uint8_t> bytes = WriteObjectBytes(*source);

    // The copy is given neither class nor instance. It can host one after the read just because
    // the bytes name the script.
    MonoBehaviour* copy = CreateObjectFromCode<MonoBehaviour>();
    LogCapture log;
    ReadObjectBytes(*copy, bytes);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(copy->GetScript(), script);
    ASSERT_NE(copy->GetInstance(), nullptr);
    EXPECT_EQ(GetFixtureField<int32_t>(copy->GetInstance(), "count"), 99);
    EXPECT_EQ(WriteObjectBytes(*copy), bytes);
    DeleteTestObject(copy);
    DeleteScriptFieldBehaviour(source);
    // Deleted last, since both behaviours refer to it.
    DeleteTestObject(script);
}

TEST(ScriptFields, FieldsAreReadOnAnAttachedLoadingThread)
{
    MonoBehaviour* source = NewScriptFieldBehaviour("TwentyFields");
    // A value of the test's own, so the check at the end can't be met by what the class sets
    // itself.
    SetFixtureField<int32_t>(ScriptFieldInstance(*source), "a1", 41);
    const std::vector<uint8_t> bytes = WriteScriptFieldBytes(*source);
    MonoBehaviour* copy = NewScriptFieldBehaviour("TwentyFields", false);
    std::thread loading(
        [&]
        {
            mono_thread_attach(mono_get_root_domain());
            // The instance was made on the main thread, and just the read happens here, under the
            // flag that tells the transfer which thread it is on.
            ReadScriptFieldBytes(*copy, bytes, kTransferOnLoadingThread);
            mono_thread_detach(mono_thread_current());
        });
    // The fields are looked at after the join, when the other thread can no longer be writing
    // them.
    loading.join();
    EXPECT_EQ(GetFixtureField<int32_t>(ScriptFieldInstance(*copy), "a1"), 41);
    // Unlike the int, the text needs a new managed string, so this also covers allocation on the
    // loading thread.
    EXPECT_EQ(FixtureStringField(ScriptFieldInstance(*copy), "g2"), "another");
    DeleteScriptFieldBehaviour(copy);
    DeleteScriptFieldBehaviour(source);
}

namespace
{
// Maps one instance ID to another.
class ScriptFieldOneIDMap : public GenerateIDFunctor
{
  public:
    ScriptFieldOneIDMap(int32_t from, int32_t to) : m_From(from), m_To(to) {}
    int32_t GenerateInstanceID(int32_t id, uint32_t) override { return id == m_From ? m_To : id; }

  private:
    int32_t m_From, m_To;
};

// Returns the record itself and not a copy, so a change made through it is what the next write
// sees, and a remap of the field shows up in it.
GUIStyle& NativeStyleOf(MonoObject* wrapper)
{
    void* record = GetScriptingHandleRecord(wrapper);
    EXPECT_NE(record, nullptr);
    return *static_cast<GUIStyle*>(record);
}
} // namespace

TEST(ScriptFields, GUIStylesAndOffsetsTravelAsTheirNativeRecordsWhileAGUIIsThere)
{
    // Without a GUI the fields are not serialized: their stream form is the GUI's.
    ScriptFieldCommandList without;
    // Built into a local list before the GUI is set, which leaves the class's own command table
    // for the behaviours made further down.
    BuildScriptingFieldCommands(FindFixtureClass("ScriptFields", "GUIRecords"), *GetCommonScriptingClasses(),
                                0, kScriptFieldPassWrite, false, without);
    std::vector<std::string> names;
    for (const ScriptFieldCommand& command : without.commands)
        names.push_back(command.name);
    EXPECT_EQ(names, (std::vector<std::string>{"skin", "after"}));

    ScriptGUIService gui;
    // The service is a local object, so the earlier one has to be put back before this test
    // returns.
    IScriptGUI* previous = SetScriptGUI(&gui);
    Texture2D* background = CreateObjectFromCode<Texture2D>();
    Texture2D* replacement = CreateObjectFromCode<Texture2D>();
    MonoBehaviour* source = NewScriptFieldBehaviour("GUIRecords");
    GUIStyle& style = NativeStyleOf(GetFixtureField<MonoObject*>(ScriptFieldInstance(*source), "style"));
    style.m_Name = "Panel";
    style.m_Padding.left = 3;
    style.m_FontSize = 14;
    style.m_WordWrap = true;
    style.m_OnHover.background = PPtr<Texture2D>(background->GetInstanceID());
    const std::vector<uint8_t> bytes = WriteScriptFieldBytes(*source);
    // The default record's size counts once for the null offset's fresh record and once more
    // for the style, whose name adds "Panel" and its padding.
    const int32_t styleBytes = gui.GetScriptFieldRecordMinimumBytes(ScriptGUIRecord::Style);
    // Beyond the style's minimum come 8 bytes for "Panel", five letters padded to eight, 16 for
    // the offset, 4 for the count of the empty style array, 8 for the skin reference and 4 for the
    // int at the end.
    EXPECT_EQ(bytes.size(), (size_t)(styleBytes + 8 + 16 + 4 + 8 + 4));

    // Read into a blank instance: the wrappers are made and their records filled; the int
    // behind them still lines up.
    MonoBehaviour* copy = NewScriptFieldBehaviour("GUIRecords", false);
    MonoObject* read = ScriptFieldInstance(*copy);
    LogCapture log;
    ReadScriptFieldBytes(*copy, bytes);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // The reference is kept on purpose beyond the read: the remap below has to change this same
    // record, not put a new one in its place.
    GUIStyle& readStyle = NativeStyleOf(GetFixtureField<MonoObject*>(read, "style"));
    EXPECT_EQ(readStyle.m_Name, "Panel");
    EXPECT_EQ(readStyle.m_Padding.left, 3);
    EXPECT_EQ(readStyle.m_FontSize, 14);
    EXPECT_TRUE(readStyle.m_WordWrap);
    EXPECT_EQ(readStyle.m_OnHover.background.GetInstanceID(), background->GetInstanceID());
    EXPECT_NE(GetScriptingHandleRecord(GetFixtureField<MonoObject*>(read, "offset")), nullptr);
    EXPECT_EQ(GetScriptingArrayLength(ScriptFieldFixtureArray(read, "styles")), 0);
    // The last field in the stream, so a record read too long or too short before it would show up
    // here as a wrong number.
    EXPECT_EQ(GetFixtureField<int32_t>(read, "after"), 5);
    EXPECT_EQ(WriteScriptFieldBytes(*copy), bytes);

    // The remap pass reaches the backgrounds inside the record.
    ScriptFieldOneIDMap map(background->GetInstanceID(), replacement->GetInstanceID());
    ReferenceRemapSerializer remap(map, 0, true);
    TransferScriptingFields(remap, copy->GetInstance(), copy->GetScriptClass(), copy->GetScriptCache());
    EXPECT_EQ(readStyle.m_OnHover.background.GetInstanceID(), replacement->GetInstanceID());

    // A remap that writes back gives a null style field a new style, and a missing array of
    // styles an empty one; without write-back the array stays missing.
    MonoBehaviour* blank = NewScriptFieldBehaviour("GUIRecords", false);
    MonoObject* blankInstance = ScriptFieldInstance(*blank);
    ReferenceRemapSerializer lookOnly(map, 0, false);
    TransferScriptingFields(lookOnly, blankInstance, blank->GetScriptClass(), blank->GetScriptCache());
    EXPECT_NE(GetFixtureField<MonoObject*>(blankInstance, "style"), nullptr);
    EXPECT_EQ(GetFixtureField<MonoObject*>(blankInstance, "styles"), nullptr);
    // The field has a wrapper by now, so it is emptied by hand to give the pass that writes back
    // something to make.
    SetFixtureObjectField(blankInstance, "style", nullptr);
    TransferScriptingFields(remap, blankInstance, blank->GetScriptClass(), blank->GetScriptCache());
    EXPECT_NE(GetScriptingHandleRecord(GetFixtureField<MonoObject*>(blankInstance, "style")), nullptr);
    EXPECT_EQ(GetScriptingArrayLength(ScriptFieldFixtureArray(blankInstance, "styles")), 0);
    // Checked separately from the length, which alone would not say whether the field holds an
    // array.
    EXPECT_NE(ScriptFieldFixtureArray(blankInstance, "styles"), nullptr);
    DeleteScriptFieldBehaviour(blank);

    // The type tree describes the record's own fields.
    const std::string tree = ScriptFieldTypeTreeText(*source);
    EXPECT_NE(tree.find("  style GUIStyle"), std::string::npos) << tree;
    // Four spaces instead of two: this line belongs to the style's own record, one level below the
    // field.
    EXPECT_NE(tree.find("    m_OnHover GUIStyleState"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  offset RectOffset 16"), std::string::npos) << tree;

    // A count of styles more than the bytes left could hold stops the stream, allocating nothing.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + styleBytes + 8 + 16);
    AppendScriptFieldInt32(cut, 1000);
    LogCapture cutLog;
    ReadScriptFieldBytes(*copy, cut);
    EXPECT_FALSE(cutLog.Entries().empty());
    EXPECT_EQ(GetScriptingArrayLength(ScriptFieldFixtureArray(read, "styles")), 0);

    DeleteScriptFieldBehaviour(copy);
    DeleteScriptFieldBehaviour(source);
    // The textures go after the behaviours whose styles refer to them.
    DeleteTestObject(background);
    DeleteTestObject(replacement);
    // Comes after the behaviours are deleted, so the GUI that made their style and offset records
    // is still set while they go.
    SetScriptGUI(previous);
}
