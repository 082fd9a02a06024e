/*
 * Checks the scripting manager: its place in the manager table, its serialized form, how it picks
 * and loads the listed script assemblies, and what a reload does. The tests share one manager in
 * the process, so those that change the assembly names save the old list and put it back before
 * they check results. The two reload tests run in child processes, because a reload changes tables
 * the other tests depend on.
 */
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

TEST(MonoManager, IsTheScriptingManagerOfSlotFive)
{
    MonoManager& manager = GetTestMonoManager();
    EXPECT_EQ(GetManagerFromTable(kMonoManagerSlot), &manager);
    EXPECT_EQ(&GetScriptingManager(), &manager);
    EXPECT_EQ(manager.GetClassID(), 116);
    // An index is the position in the list of names. Position 1 holds an empty name, so the
    // scripts are at 2 and there is no image at 1.
    EXPECT_EQ(manager.GetAssemblyIndex("VornaTests.Scripts.dll"), 2);
    EXPECT_EQ(manager.GetAssemblyIndex("Missing.dll"), -1);
    EXPECT_EQ(manager.GetImageIndex(manager.GetEngineImage()), 0);
    EXPECT_EQ(manager.GetAssemblyImage(1), nullptr);
}

TEST(MonoManager, SerializedFormHoldsScriptsThenAssemblyNames)
{
    MonoManager& manager = GetTestMonoManager();
    // The expected bytes start with a script count of 0, so scripts that earlier tests registered
    // must be gone by now.
    ASSERT_EQ(manager.GetScriptCount(), 0u);
    std::vector<uint8_t> expected;
    // First the count of scripts, then the count of names, then the names. The empty name is
    // written too, which keeps the positions of the later ones.
    AppendInt32(expected, 0);
    AppendInt32(expected, 3);
    AppendAlignedString(expected, "VornaEngine.dll");
    AppendAlignedString(expected, "");
    AppendAlignedString(expected, "VornaTests.Scripts.dll");
    EXPECT_EQ(WriteObjectBytes(manager), expected);

    TypeTree tree;
    // Walks the live manager to describe its fields, so the tree follows the same order as the
    // bytes above.
    TypeTreeGenerator generator(tree, 0, &manager, sizeof(MonoManager));
    manager.SerializeTypeTree(generator);
    EXPECT_EQ(tree.m_Type, "MonoManager");
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> fields;
    // Name and type are joined into one string, so a single comparison covers the fields, their
    // types and their order.
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Scripts:set", "m_AssemblyNames:vector"}));
}

TEST(MonoManager, ScriptAssemblyNamesMustStayInsideTheManagedFolder)
{
    MonoManager& manager = GetTestMonoManager();
    const std::vector<std::string> names = manager.GetAssemblyNames();
    // Position by position: a plain file, an empty place, a path that leaves the folder and comes
    // back to an existing file, that same file by its plain name, and a file that is not there.
    manager.SetAssemblyNames(
        {"VornaEngine.dll", "", "../Managed/VornaTests.Scripts.dll", "VornaTests.Scripts.dll", "Absent.dll"});
    LogCapture capture;
    const std::vector<bool> mask = manager.GetAvailableAssemblyMask();
    // Put back before the first assertion, which could leave the test early and hand the changed
    // list to later tests.
    manager.SetAssemblyNames(names);
    // The path is refused although it would lead to the file accepted right after it: the name
    // must be a plain file name. The empty place gives false without a message, so two messages
    // remain.
    EXPECT_EQ(mask, (std::vector<bool>{true, false, false, true, false}));
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "Script assembly name \"../Managed/VornaTests.Scripts.dll\" is "
                                            "not a file name inside the Managed folder; it is not loaded");
    // A listed assembly that is not there is named, not skipped in silence.
    EXPECT_EQ(capture.Entries()[1].message,
              "Script assembly \"Managed/Absent.dll\" is listed by the scripting "
              "manager but missing; its scripts will not run");
    // A missing listed assembly also sets a process-wide failure mark, which is cleared here so
    // later tests do not see it.
    EXPECT_TRUE(HasRequiredFileFailed());
    ClearRequiredFileFailures();
}

TEST(MonoManager, AnAssemblyListedManyTimesIsLoadedOnceAtItsFirstPlace)
{
    MonoManager& manager = GetTestMonoManager();
    const std::vector<std::string> names = manager.GetAssemblyNames();
    std::vector<std::string> repeated = {"VornaEngine.dll", ""};
    // The copies take positions 2 to 4001, the second engine entry 4002 and the two absent ones
    // 4003 and 4004.
    repeated.insert(repeated.end(), 4000, "VornaTests.Scripts.dll");
    repeated.push_back("VornaEngine.dll");
    repeated.push_back("Absent.dll");
    repeated.push_back("Absent.dll");
    manager.SetAssemblyNames(repeated);
    LogCapture capture;
    const std::vector<bool> mask = manager.GetAvailableAssemblyMask();
    // Asked while the long list is still in place; the old list comes back on the next line.
    const int index = manager.GetAssemblyIndex("VornaTests.Scripts.dll");
    manager.SetAssemblyNames(names);
    ClearRequiredFileFailures();

    std::vector<bool> expected(repeated.size(), false);
    // Only the first entry of each present file is marked. The other 3999 copies and the second
    // engine entry stay false, so nothing is loaded twice.
    expected[0] = expected[2] = true;
    EXPECT_EQ(mask, expected);
    EXPECT_EQ(index, 2) << "lookups by name find the first entry";
    // One message a name, however often it is listed; a missing one is named once too.
    std::vector<std::string> messages;
    for (const LogCapture::Entry& entry : capture.Entries())
        messages.push_back(entry.message);
    // The repeats are named in the order their second entries turn up, at 3, 4002 and 4004, so the
    // scripts come before the engine. The message about the missing file follows them.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Script assembly \"VornaTests.Scripts.dll\" is listed 4000 times by the scripting "
                  "manager; it is loaded once",
                  "Script assembly \"VornaEngine.dll\" is listed 2 times by the scripting manager; it "
                  "is loaded once",
                  "Script assembly \"Absent.dll\" is listed 2 times by the scripting manager; it is "
                  "loaded once",
                  "Script assembly \"Managed/Absent.dll\" is listed by the scripting manager but "
                  "missing; its scripts will not run"}));
}

TEST(MonoManager, AScriptAssemblyThatFailsToLoadIsReported)
{
    MonoManager& manager = GetTestMonoManager();
    // Written into the folder the manager loads from, so the file counts as available and the
    // failure comes from loading it.
    const std::string corrupt = GetScriptingTestDataFolder() + "/Managed/Corrupt.dll";
    {
        FILE* file = fopen(corrupt.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // These 15 characters are the whole file, which is the size the first message reports.
        fputs("not an assembly", file);
        // Closed before loading, so the bytes are on disk when the manager reads them.
        fclose(file);
    }
    const std::vector<std::string> names = manager.GetAssemblyNames();
    std::vector<std::string> withCorrupt = names;
    withCorrupt.push_back("Corrupt.dll");
    manager.SetAssemblyNames(withCorrupt);
    LogCapture capture;
    EXPECT_EQ(manager.LoadAssemblies(manager.GetAvailableAssemblyMask()), 1);
    // The list and the folder are restored before the checks, so a failure below leaves no damaged
    // file for other tests.
    manager.SetAssemblyNames(names);
    remove(corrupt.c_str());

    EXPECT_NE(capture.ConsoleText().find("Failed loading assembly Managed/Corrupt.dll\n"), std::string::npos);
    const auto entries = capture.Entries();
    // The structure check names the damage before the load failure is reported.
    ASSERT_EQ(entries.size(), 2u);
    // The message names the path relative to the data folder, not the full path the file was
    // written to.
    EXPECT_EQ(
        entries[0].message,
        "Script assembly 'Managed/Corrupt.dll' is damaged: no executable header (the file is 15 bytes)");
    EXPECT_EQ(entries[1].message, "Loading script assembly \"Managed/Corrupt.dll\" failed!");
    EXPECT_EQ(entries[1].mode, 0x44u);
    EXPECT_EQ(entries[1].file, "Runtime/Mono/MonoManager");
}

// In a process of its own: a failed reload empties the tables the other tests use.
TEST(MonoManagerDeathTest, ReloadWithoutTheEngineAssemblyFailsAndEmptiesTheTables)
{
    // In this style GoogleTest starts the test program anew for the child instead of carrying on
    // from a fork, which suits a process with runtime threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in the child, whose objects the parent cannot see. The findings are therefore
    // folded into the exit code, 0 when all of them hold and 1 otherwise, and the child ends by
    // _Exit without running static destructors.
    EXPECT_EXIT(
        {
            MonoManager& manager = GetTestMonoManager();
            manager.SetAssemblyNames({"Missing.dll", "", "VornaTests.Scripts.dll"});
            LogCapture capture;
            const int result = manager.ReloadAssembly();
            const bool reported =
                capture.Contains("Reload Assembly may not be called multiple times in the player") &&
                capture.Contains("Loading script assembly \"Managed/Missing.dll\" failed!");
            const bool emptied = manager.GetEngineImage() == nullptr &&
                                 manager.ClassIDToScriptingClassCount() == 0 &&
                                 manager.GetCommonClasses().Class(kCommonClassMonoBehaviour) == nullptr;
            std::_Exit(result == MonoManager::kEngineAssemblyFailed && reported && emptied ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// In a process of its own: a second reload lets go of the script components' instances first.
TEST(MonoManagerDeathTest, ASecondReloadUnbindsScriptInstancesAndStillLoads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The link is checked from both ends: before the reload the instance points to its component,
    // and afterwards neither knows the other and the component has no cache. The reload logs its
    // complaints and still reports success, so the messages and the result are both tested.
    EXPECT_EXIT(
        {
            MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
            behaviour->Reset();
            behaviour->SetScriptClass(FindFixtureClass("ScriptComponents", "DefaultUpdater"));
            MonoObject* instance = behaviour->GetInstance();
            const bool bound = instance != nullptr && GetScriptingObjectNativePointer(instance) == behaviour;
            LogCapture capture;
            const int result = GetTestMonoManager().ReloadAssembly();
            const bool released = behaviour->GetInstance() == nullptr &&
                                  behaviour->GetScriptCache() == nullptr &&
                                  GetScriptingObjectNativePointer(instance) == nullptr &&
                                  GetScriptingObjectInstanceID(instance) == 0;
            const bool reported =
                capture.Contains("Reload Assembly may not be called multiple times in the player") &&
                capture.Contains("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
            std::_Exit(bound && released && reported && result == MonoManager::kReloadSucceeded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
