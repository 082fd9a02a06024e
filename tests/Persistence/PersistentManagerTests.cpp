/*
 * Checks how the persistence manager maps paths and path IDs to instance IDs, loads, detaches and
 * destroys objects, and opens and closes files. A typical test writes a file through the fixture,
 * turns a path and a path ID into an instance ID with IDOf, loads that ID and inspects the object
 * and the captured log. Instance IDs are handed out on first request, so the order of the IDOf
 * calls matters where a test compares literal IDs. Log captures start after the test files are
 * built, so an empty log speaks only for the steps that follow it.
 */
#include "tests/Persistence/PersistentManagerFixture.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Persistence/SerializedFile.h"

TEST_F(PersistentManagerTest, PathsDifferingOnlyInCaseShareAnIndex)
{
    // The first spelling is the one kept: the second call finds the same index in other case, and
    // GetPathName still returns Data/Level0. With false as second argument an unknown path is not
    // added and the result is -1.
    const int index = Manager().InsertPathName("Data/Level0", true);
    EXPECT_EQ(Manager().InsertPathName("data/LEVEL0", true), index);
    EXPECT_EQ(Manager().GetPathName(index), "Data/Level0");
    EXPECT_EQ(Manager().InsertPathName("unknown", false), -1);
    EXPECT_NE(Manager().InsertPathName("other", true), index);
}

TEST_F(PersistentManagerTest, InstanceIDsAreEvenAndJumpAfterTheReservation)
{
    // A new pair of file and path ID takes the next even number, so path ID 9 gets 4 right after
    // path ID 1 got 2. Asking again, with the path in capitals, returns the 2 already assigned.
    EXPECT_EQ(IDOf("a.assets", 1), 2);
    EXPECT_EQ(IDOf("a.assets", 9), 4);
    EXPECT_EQ(IDOf("A.ASSETS", 1), 2);
    Manager().ReserveInstanceIDRanges();
    // The next new pair gets 10002 instead of 6. Another new pair requested before the reservation
    // would have taken 6, so the order of these lines matters.
    EXPECT_EQ(IDOf("b.assets", 1), 10002);
}

TEST_F(PersistentManagerTest, ReferencesConvertRelativeToTheCurrentFile)
{
    // A file with two externals; a second file naming the same external.
    SerializedFileContents contents;
    // The object has no bytes and is never loaded; only the files' lists of externals matter here.
    contents.objects.push_back(MakeRawObject(1, 220, {}));
    for (const char* path : {"first.assets", "second.assets"})
    {
        ExternalReference external;
        external.pathName = path;
        contents.externals.push_back(external);
    }
    WriteRawFile("main.assets", contents);
    // Without its first entry the list holds second.assets alone, so that file is external 2 of
    // main.assets and external 1 of other.assets.
    contents.externals.erase(contents.externals.begin());
    WriteRawFile("other.assets", contents);

    PersistentManager& pm = Manager();
    const int main = pm.InsertPathName("main.assets", true);
    const int other = pm.InsertPathName("other.assets", true);
    ASSERT_NE(pm.GetSerializedFile(main), nullptr);
    ASSERT_NE(pm.GetSerializedFile(other), nullptr);
    pm.Lock();
    // The active file gives file IDs their meaning. Each push is matched by a pop, and both stay
    // between Lock and Unlock.
    pm.PushActiveFile(main);
    // Path ID 0 is the null reference and gives instance ID 0. File ID 0 stands for the active
    // file, and IDs from 1 count its externals, so with two externals file ID 3 is out of range
    // and also gives 0.
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(0, 0), 0);
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(3, 7), 0);
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(0, 5), IDOf("main.assets", 5));
    // File ID 2 is the second external, index 1 in the list. The way back must give the same 2 and
    // 5.
    const int32_t second = pm.FileAndPathIDToInstanceID(2, 5);
    EXPECT_EQ(second, IDOf("second.assets", 5));
    int32_t fileID = -1, pathID = -1;
    pm.InstanceIDToFileAndPathID(second, fileID, pathID);
    EXPECT_EQ(fileID, 2);
    EXPECT_EQ(pathID, 5);
    pm.InstanceIDToFileAndPathID(0, fileID, pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);
    pm.InstanceIDToFileAndPathID(-12, fileID, pathID);
    EXPECT_EQ(fileID, 0);
    pm.PopActiveFile();
    pm.PushActiveFile(other);
    // The object reached as file ID 2 from main.assets is file ID 1 from here.
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(1, 5), second);
    // A file not referenced yet becomes the next external.
    pm.InstanceIDToFileAndPathID(IDOf("first.assets", 3), fileID, pathID);
    // other.assets had one external, so first.assets is appended at index 1 and gets file ID 2.
    // Converting an instance ID can therefore change the active file's list of externals.
    EXPECT_EQ(fileID, 2);
    EXPECT_EQ(pathID, 3);
    EXPECT_EQ(pm.GetSerializedFile(other)->GetExternal(1).pathName, "first.assets");
    pm.PopActiveFile();
    pm.Unlock();
}

TEST_F(PersistentManagerTest, ObjectsLoadWithTheirFieldsAndReferences)
{
    SerializeTestAsset* a = NewAsset("alpha", 7);
    SerializeTestAsset* b = NewAsset("beta", -3);
    a->m_Flag = true;
    // IDOf gives the reference its instance ID before level.assets exists, and the loaded
    // reference must name object 2 again. other.assets is never written; the weak reference is
    // compared by ID and not followed.
    a->m_Target.SetInstanceID(IDOf("level.assets", 2));
    a->m_Weak.SetInstanceID(IDOf("other.assets", 7));
    a->m_Samples = dynamic_array<float>({1.5f, 2.5f}, MemoryLabel::BaseObject);
    WriteFile("level.assets", {{1, a}, {2, b}});

    LogCapture log;
    const int32_t idA = IDOf("level.assets", 1);
    SerializeTestAsset* loaded = Load<SerializeTestAsset>(idA);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), idA);
    EXPECT_EQ(Object::IDToPointer(idA), loaded);
    EXPECT_TRUE(loaded->IsPersistent());
    EXPECT_EQ(loaded->m_Name, "alpha");
    EXPECT_EQ(loaded->m_Value, 7);
    EXPECT_TRUE(loaded->m_Flag);
    EXPECT_EQ(loaded->m_Target.GetInstanceID(), IDOf("level.assets", 2));
    EXPECT_EQ(loaded->m_Weak.GetInstanceID(), IDOf("other.assets", 7));
    ASSERT_EQ(loaded->m_Samples.size(), 2u);
    EXPECT_EQ(loaded->m_Samples[1], 2.5f);
    // A single entry shows that FinishLoading ran exactly once for this load, with the mode for
    // loading from a file.
    EXPECT_EQ(loaded->m_FinishModes, std::vector<int>{kFinishLoadingFromFile});
    // The reference resolves through the manager: the second object is read on demand.
    SerializeTestAsset* target = static_cast<SerializeTestAsset*>(loaded->m_Target.Dereference());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Name, "beta");
    // Still empty after both loads: reading fewer bytes than were stored would have logged a
    // mismatch, as for SerializeTestShortRead.
    EXPECT_TRUE(log.Entries().empty());

    // Reloading reads the fields again into the same object.
    loaded->m_Value = 99;
    EXPECT_TRUE(Manager().ReloadFromDisk(*loaded));
    EXPECT_EQ(loaded->m_Value, 7);
    // An object created in code has no file to read from, so the reload returns false and logs
    // why.
    SerializeTestAsset* runTime = NewAsset("code");
    EXPECT_FALSE(Manager().ReloadFromDisk(*runTime));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
}

TEST_F(PersistentManagerTest, ObjectsThatCannotBeReadAreReported)
{
    // Writes m_Value and m_Extra, 8 bytes, but reads back only m_Value, 4 bytes. The object is
    // still loaded and the difference is logged.
    SerializeTestShortRead* shortRead = CreateObjectFromCode<SerializeTestShortRead>();
    WriteFile("short.assets", {{1, shortRead}});
    SerializedFileContents contents;
    // No class is registered under 216, while 220 is SerializeTestAsset. Path IDs 1 to 6 get the
    // classes 216, 220, 216, 220, 220 and 216, so 2, 4 and 5 must remain as live objects.
    contents.objects.push_back(MakeRawObject(1, 216, {0, 0, 0, 0}));
    contents.objects.push_back(MakeRawObject(2, 220, {0, 0, 0, 0}));
    // Runs of one class alternate: unknown, known twice, unknown again.
    contents.objects.push_back(MakeRawObject(3, 216, {0, 0, 0, 0}));
    contents.objects.push_back(MakeRawObject(4, 220, {0, 0, 0, 0}));
    contents.objects.push_back(MakeRawObject(5, 220, {0, 0, 0, 0}));
    contents.objects.push_back(MakeRawObject(6, 216, {0, 0, 0, 0}));
    WriteRawFile("unknown.assets", contents);

    LogCapture log;
    EXPECT_NE(Load<SerializeTestShortRead>(IDOf("short.assets", 1)), nullptr);
    EXPECT_TRUE(log.Contains(
        "Mismatched serialization in the builtin class 'SerializeTestShortRead'. (Read 4 bytes but "
        "expected 8 bytes)"));

    EXPECT_EQ(Load<Object>(IDOf("unknown.assets", 1)), nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 216"));
    EXPECT_FALSE(Manager().IsObjectAvailable(IDOf("unknown.assets", 1)));
    EXPECT_TRUE(Manager().IsObjectAvailable(IDOf("unknown.assets", 2)));
    std::vector<int32_t> live;
    Manager().GetSerializedFile("unknown.assets")->GetLiveObjectIDs(live);
    // Objects 3 and 6 are left out although nobody tried to load them: an object is dropped for
    // its unknown class, not for a failed load.
    EXPECT_EQ(live, (std::vector<int32_t>{2, 4, 5}));

    // Too short for its fields: the stream stops with its message and the object is kept.
    log.Clear();
    // Object 2 has 4 bytes, as many as m_Value alone takes, so the name and the other fields
    // cannot all be read.
    SerializeTestAsset* truncated = Load<SerializeTestAsset>(IDOf("unknown.assets", 2));
    ASSERT_NE(truncated, nullptr);
    EXPECT_TRUE(log.Contains("[Position out of bounds!"));

    EXPECT_EQ(Load<Object>(IDOf("missing.assets", 1)), nullptr);
}

TEST_F(PersistentManagerTest, DestroyedAndDetachedObjects)
{
    WriteFile("level.assets", {{1, NewAsset("one")}, {2, NewAsset("two")}});
    const int32_t one = IDOf("level.assets", 1);
    SerializeTestAsset* loaded = Load<SerializeTestAsset>(one);
    ASSERT_NE(loaded, nullptr);
    // Destroying a file-backed object marks it destroyed in its file.
    DeleteObjectAndUnpersist(loaded);
    EXPECT_FALSE(Manager().GetSerializedFile("level.assets")->IsAvailable(1));
    // The ID no longer leads to a file, so loading it again cannot bring the object back.
    EXPECT_EQ(Manager().InstanceIDToFileIndexAndLocalID(one).fileIndex, -1);
    EXPECT_EQ(Load<Object>(one), nullptr);

    // Mode 0 makes an object independent of its file and leaves the file alone.
    const int32_t two = IDOf("level.assets", 2);
    SerializeTestAsset* second = Load<SerializeTestAsset>(two);
    ASSERT_NE(second, nullptr);
    Manager().DetachObjectFromFile(two, 0);
    // Only the object's side of the link is cut. Entry 2 stays available, unlike entry 1 after the
    // deletion above.
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_TRUE(Manager().GetSerializedFile("level.assets")->IsAvailable(2));

    // A run-time object changes nothing.
    SerializeTestAsset* runTime = NewAsset("code");
    Manager().DetachObjectFromFile(runTime->GetInstanceID(), 1);
    EXPECT_FALSE(runTime->IsPersistent());
}

TEST_F(PersistentManagerTest, UnloadingFilesKeepsObjectsAndMemoryFiles)
{
    WriteFile("disk.assets", {{1, NewAsset("on disk")}, {2, NewAsset("later")}});
    SerializedFileContents memoryContents;
    std::string error;
    // The objects go into contents and then into bytes without being written to the folder, so
    // download.assets exists in memory only.
    ASSERT_TRUE(SerializeObjectsForFile(Manager(), "download.assets", {{1, NewAsset("downloaded")}},
                                        memoryContents, error));
    std::vector<uint8_t> memoryBytes = BuildFileBytes(memoryContents);
    uint8_t* block = memoryBytes.data();
    // The file is passed as an array of block pointers, here with a single block. The pointer
    // leads into memoryBytes, which stays in scope until after UnloadFile below.
    ASSERT_TRUE(Manager().LoadFileFromMemory("download.assets", &block, 0, memoryBytes.size()));
    EXPECT_TRUE(Manager().IsPathInLoadedSet("download.assets"));

    SerializeTestAsset* first = Load<SerializeTestAsset>(IDOf("disk.assets", 1));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Manager().IsFileLoaded("disk.assets"));
    LogCapture log;
    Manager().UnloadUnusedSerializedFiles();
    // disk.assets is the one unloaded, and the memory file is the one still loaded. disk.assets
    // can be opened again from the folder; download.assets was never written there.
    EXPECT_EQ(
        log.ConsoleText(),
        "Unloading 1 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(Manager().IsFileLoaded("disk.assets"));
    EXPECT_TRUE(Manager().IsFileLoaded("download.assets"));
    // The object holds its own fields, so it stays usable after its file is closed.
    EXPECT_EQ(first->m_Name, "on disk");
    // Dereferencing an object that was not in memory opens its file again.
    SerializeTestAsset* second = Load<SerializeTestAsset>(IDOf("disk.assets", 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Name, "later");
    EXPECT_EQ(Load<SerializeTestAsset>(IDOf("download.assets", 1))->m_Name, "downloaded");

    // An explicit unload closes a memory file too and takes its path out of the loaded set.
    Manager().UnloadFile("download.assets");
    EXPECT_FALSE(Manager().IsPathInLoadedSet("download.assets"));
    EXPECT_FALSE(Manager().IsFileLoaded("download.assets"));
}

// A file delivered inside a download starts wherever the download put it: its objects' fields
// are aligned from the file's own start, whatever byte that is.
TEST_F(PersistentManagerTest, AMemoryFileAtAnyStartOffsetReadsItsObjects)
{
    SerializedFileContents contents;
    std::string error;
    ASSERT_TRUE(
        SerializeObjectsForFile(Manager(), "offset.assets", {{1, NewAsset("odd", 7)}}, contents, error));
    const std::vector<uint8_t> file = BuildFileBytes(contents);
    // Starts 1, 2 and 3 cover every misalignment within a 4-byte word, and 6 lies beyond the first
    // word. Padding counted from the buffer's start instead of the file's would put the fields
    // after the flag in the wrong place.
    for (uint32_t start : {0u, 1u, 2u, 3u, 6u})
    {
        SCOPED_TRACE(start);
        // The filler is not zero, so reading it by mistake would not pass for empty fields.
        std::vector<uint8_t> bytes(start, 0xEE);
        bytes.insert(bytes.end(), file.begin(), file.end());
        uint8_t* block = bytes.data();
        // Each round has its own path and so its own instance ID; no round can find the object
        // loaded by an earlier one.
        const std::string path = "offset" + std::to_string(start) + ".assets";
        // The last argument is the end position in the buffer, not the length of the file: with
        // start 3 it is 3 + file.size().
        ASSERT_TRUE(Manager().LoadFileFromMemory(path, &block, start, bytes.size()));
        LogCapture log;
        SerializeTestAsset* asset = Load<SerializeTestAsset>(IDOf(path, 1));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->m_Name, "odd");
        EXPECT_EQ(asset->m_Value, 7);
        // The streamed part runs only when the check fails, so Entries()[0] is not evaluated on an
        // empty log.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        // bytes is destroyed at the end of the round, so the file opened over it is closed first.
        Manager().UnloadFile(path);
    }
}

TEST_F(PersistentManagerTest, DownloadedFilesCannotReachOutsideTheDataFolder)
{
    SerializedFileContents contents;
    contents.objects.push_back(MakeRawObject(1, 220, {}));
    // These become externals 1 to 4, in this order; the file IDs below rely on it.
    for (const char* path :
         {"../outside.assets", "/etc/passwd", "Library/Vorna Default Resources", "sharedassets0.assets"})
    {
        ExternalReference external;
        external.pathName = path;
        contents.externals.push_back(external);
    }
    std::vector<uint8_t> bytes = BuildFileBytes(contents);
    uint8_t* block = bytes.data();
    LogCapture log;
    // A refused external does not fail the load. Each of the two is logged once, hence the exact
    // count of 2.
    ASSERT_TRUE(Manager().LoadFileFromMemory("download.assets", &block, 0, bytes.size()));
    EXPECT_TRUE(log.Contains("refers to '../outside.assets', which lies outside the data folder"));
    EXPECT_TRUE(log.Contains("refers to '/etc/passwd', which lies outside the data folder"));
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(Manager().InsertPathName("/etc/passwd", false), -1);
    PersistentManager& pm = Manager();
    pm.Lock();
    pm.PushActiveFile(pm.InsertPathName("download.assets", false));
    // Refused externals keep their places in the list and give the null ID. If they were removed
    // instead, file ID 4 would no longer name sharedassets0.assets.
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(1, 1), 0);
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(2, 1), 0);
    EXPECT_NE(pm.FileAndPathIDToInstanceID(3, 1), 0);
    EXPECT_EQ(pm.FileAndPathIDToInstanceID(4, 1), IDOf("sharedassets0.assets", 1));
    pm.PopActiveFile();
    pm.Unlock();
}

TEST_F(PersistentManagerTest, BuiltinResourceFilesSkipTheVersionCheckAndHideTheirObjects)
{
    SerializedFileContents contents;
    std::string error;
    ASSERT_TRUE(SerializeObjectsForFile(Manager(), "library/vorna default resources",
                                        {{17, NewAsset("builtin")}}, contents, error));
    // An ordinary file with an object in it would be refused for this version, so the load below
    // succeeds only because the check is skipped.
    contents.engineVersion = "some other version";
    WriteRawFile("Resources/builtin", contents);
    // The manager is asked for the library path but opens Resources/builtin. The remap is set in
    // mixed case and looked up in lower case, so case must not matter.
    Manager().SetPathRemap("Library/Vorna Default Resources", m_Folder.Join("Resources/builtin"));
    EXPECT_EQ(Manager().ResolvePath("library/vorna default resources"), m_Folder.Join("Resources/builtin"));
    SerializeTestAsset* asset = Load<SerializeTestAsset>(IDOf("library/vorna default resources", 17));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Name, "builtin");
    // The asset was written without setting any hide flags, so these four bits come from loading
    // it out of a built-in file.
    EXPECT_EQ(asset->GetHideFlags(), 0xF);
    Manager().SetPathRemap("Library/Vorna Default Resources", "");
    EXPECT_EQ(Manager().ResolvePath("library/vorna default resources"),
              m_Folder.Join("library/vorna default resources"));
}

TEST_F(PersistentManagerTest, ResourceImageArraysAreCopiedAndChecked)
{
    SerializeTestImageUser* user = CreateObjectFromCode<SerializeTestImageUser>();
    // The class writes count and offset where it later reads its byte array, and the reader
    // fetches that range from the image: 3 bytes from offset 2 of abcdefghij are cde.
    user->m_Count = 3;
    user->m_Offset = 2;
    SerializeTestImageUser* outside = CreateObjectFromCode<SerializeTestImageUser>();
    outside->m_Count = 3;
    // 9 + 3 ends at 12, past the 10 bytes of the image.
    outside->m_Offset = 9;
    WriteFile("image.assets", {{1, user}, {2, outside}});
    // The image belongs to a file by name, the file's path with .res added. noimage.assets gets
    // none.
    m_Folder.WriteFile("image.assets.res", "abcdefghij");
    WriteFile("noimage.assets", {{1, user}});

    LogCapture log;
    SerializeTestImageUser* loaded = Load<SerializeTestImageUser>(IDOf("image.assets", 1));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->m_Bytes.begin(), loaded->m_Bytes.end()), "cde");
    // The bytes are the object's own: they outlive the file and its image.
    Manager().UnloadFile("image.assets");
    EXPECT_EQ(std::string(loaded->m_Bytes.begin(), loaded->m_Bytes.end()), "cde");
    EXPECT_TRUE(log.Entries().empty());

    // Its file was unloaded above, so this load opens the file and its image again. The bad range
    // leaves the array empty, but the object is still returned.
    SerializeTestImageUser* bad = Load<SerializeTestImageUser>(IDOf("image.assets", 2));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->m_Bytes.empty());
    EXPECT_TRUE(log.Contains("image.assets.res' because it is corrupted."));

    SerializeTestImageUser* missing = Load<SerializeTestImageUser>(IDOf("noimage.assets", 1));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->m_Bytes.empty());
    EXPECT_TRUE(
        log.Contains("Resource image for '" + (m_Folder.Join("noimage.assets")) + "' couldn't be loaded!"));
}
