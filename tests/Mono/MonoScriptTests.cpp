/*
 * Checks how script objects are matched to managed classes by name, what a script with no matching
 * class ends up with, and which bytes and type-tree fields describe a script. Searches go through
 * the test environment's manager, which sees the live scripts, so the tests delete the scripts
 * they create before they end. The last test sends a script through bytes into a second object and
 * expects both to arrive at the same class and cache.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

TEST(MonoScript, ScriptMadeForAClassNamesItAndSharesItsCache)
{
    MonoClass* klass = FindFixtureClass("Signatures", "PlainStart");
    MonoScript* first = MonoScript::CreateForClass(klass);
    MonoScript* second = MonoScript::CreateForClass(klass);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetScriptClassName(), "PlainStart");
    EXPECT_EQ(first->GetNameSpace(), "Signatures");
    EXPECT_EQ(first->GetAssemblyName(), "VornaTests.Scripts.dll");
    EXPECT_EQ(first->GetScriptFullClassName(), "Signatures.PlainStart");
    EXPECT_EQ(first->GetPathName(), "PlainStart");
    EXPECT_EQ(first->GetScriptClass(), klass);
    EXPECT_EQ(first->GetScriptCacheStatus(), kScriptStatusBehaviour);

    MonoScriptCache* cache = first->GetScriptCache();
    EXPECT_EQ(second->GetScriptCache(), cache);
    // The count is exact, so a holder of the cache gained or lost shows here even while both
    // scripts still share it.
    EXPECT_EQ(cache->GetReferenceCount(), 3);
    // Scripts are searched in instance-ID order; run-time IDs count down.
    ASSERT_LT(second->GetInstanceID(), first->GetInstanceID());
    // Both scripts fit the class. The second has the lower instance ID, comes first in the search
    // and is the one found.
    EXPECT_EQ(GetTestMonoManager().FindScriptForClass(klass), second);
    EXPECT_EQ(GetTestMonoManager().FindScriptByClassName("PlainStart"), second);

    // Key and hash are copied out while the cache is alive; the raw cache pointer must not be used
    // once the last script is gone.
    const std::string key = cache->GetKey();
    const uint32_t hash = cache->GetClassNameHash();
    // Deleting the script found first moves the search on to the other; after the second deletion
    // neither a script nor the cache entry remains.
    DeleteTestObject(second);
    EXPECT_EQ(GetTestMonoManager().FindScriptForClass(klass), first);
    DeleteTestObject(first);
    EXPECT_EQ(GetTestMonoManager().FindScriptForClass(klass), nullptr);
    EXPECT_EQ(GetTestMonoManager().FindScriptCache(hash, key), nullptr);
}

TEST(MonoScript, GlobalNamespaceAndMissingClasses)
{
    MonoScript* global = MonoScript::CreateForClass(FindFixtureClass("", "GlobalScript"));
    // With an empty namespace the full name has no leading dot.
    EXPECT_EQ(global->GetScriptFullClassName(), "GlobalScript");

    // There is no class to hand to CreateForClass, so the names are set directly and FinishLoading
    // is run as after a load.
    MonoScript* missing = CreateObjectFromCode<MonoScript>();
    missing->Init("", "Vanished", "Gone", "VornaTests.Scripts.dll", false);
    missing->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(missing->GetScriptClass(), nullptr);
    EXPECT_EQ(missing->GetScriptCacheStatus(), kScriptStatusMissingClass);
    // Even without a class the script has a cache, under a fixed key, so callers must test the
    // class or the status, not the cache pointer.
    EXPECT_EQ(missing->GetScriptCache()->GetKey(), "ClassNotFound");
    DeleteTestObject(missing);
    DeleteTestObject(global);
}

TEST(MonoScript, ClassesAreFoundByAssemblyName)
{
    MonoManager& manager = GetTestMonoManager();
    struct Case
    {
        const char* name;
        const char* className;
        const char* nameSpace;
        const char* assembly;
        bool found;
    };
    // GlobalScript exists in the script assembly under the empty namespace, so the last row fails
    // on the namespace alone.
    const Case cases[] = {
        {"script assembly", "GlobalScript", "", "VornaTests.Scripts.dll", true},
        {"loaded by the runtime, not named by the manager", "String", "System", "mscorlib.dll", true},
        {"unknown assembly", "GlobalScript", "", "Nope.dll", false},
        {"the entry that is never loaded", "GlobalScript", "", "", false},
        {"wrong namespace", "GlobalScript", "Signatures", "VornaTests.Scripts.dll", false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(manager.FindClassInAssembly(row.className, row.nameSpace, row.assembly) != nullptr,
                  row.found);
    }
}

TEST(MonoScript, SerializedFormAndTypeTree)
{
    MonoScript* script = MonoScript::CreateForClass(FindFixtureClass("Signatures", "PlainStart"));
    script->SetName("PlainStart");
    script->SetExecutionOrder(-5);
    // Built by hand in field order: 16 bytes for the name, 4 and 4 for the integers, 16 for the
    // class, 16 for the namespace, 28 for the assembly and 1 for the flag, 85 in all.
    std::vector<uint8_t> expected;
    AppendAlignedString(expected, "PlainStart");
    AppendInt32(expected, -5);
    AppendInt32(expected, 0);
    AppendAlignedString(expected, "PlainStart");
    AppendAlignedString(expected, "Signatures");
    AppendAlignedString(expected, "VornaTests.Scripts.dll");
    expected.push_back(0); // the editor flag, not aligned
    const std::vector<uint8_t> bytes = WriteObjectBytes(*script);
    EXPECT_EQ(bytes, expected);

    MonoScript* loaded = CreateObjectFromCode<MonoScript>();
    ReadObjectBytes(*loaded, bytes);
    // The class pointer is not among the bytes; it has to be found again from the names just read,
    // so this must follow the read.
    loaded->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(loaded->GetExecutionOrder(), -5);
    EXPECT_EQ(loaded->GetScriptClass(), FindFixtureClass("Signatures", "PlainStart"));
    EXPECT_EQ(loaded->GetScriptCache(), script->GetScriptCache());

    TypeTree tree;
    TypeTreeGenerator generator(tree, 0, script, sizeof(MonoScript));
    script->SerializeTypeTree(generator);
    const TypeTree& base = tree;
    EXPECT_EQ(base.m_Name, "Base");
    EXPECT_EQ(base.m_Type, "MonoScript");
    EXPECT_EQ(base.m_Version, 4);
    std::vector<std::string> fields;
    for (const TypeTree& child : base.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // Order counts as well as names and types: this list must stay in step with the byte sequence
    // above.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_ExecutionOrder:int",
                                                "m_PropertiesHash:unsigned int", "m_ClassName:string",
                                                "m_Namespace:string", "m_AssemblyName:string",
                                                "m_IsEditorScript:bool"}));
    DeleteTestObject(loaded);
    DeleteTestObject(script);
}
