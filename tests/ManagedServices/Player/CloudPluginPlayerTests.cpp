// The cloud mirror and file store in the built player over the stand-in cloud plug-in: values in
// both stores, the cloud's file edited from outside, DeleteAll, documents and refused names, and
// the manager's four messages.
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

// Plays two cloud scenarios, one with the document store available and one without it, and
// compares what the player printed, the plug-in's journal of calls and the files left on disk. The
// environment names a cloud folder inside the test's temporary folder, so the test can look
// straight at what was moved there. In the first test a timeline also sends the manager its
// messages while the scenario runs; it has to be written before the run that reads it. The printed
// lines are mostly checked in order, the journal only for the presence of calls.
TEST(CloudPluginPlayer, TheMirrorKeepsBothStoresAndTheDocumentsStayInTheirFolder)
{
    TempFolder folder;
    const std::string cloud = folder.Join("Cloud");
    ScopedEnvironment environment({{"VORNA_CLOUD_FOLDER", cloud.c_str()}, {"VORNA_CLOUD", nullptr}});
    // The messages cover a list cut off after "[{", an empty list, a list of five mixed elements,
    // an identity change with a token, and missing entitlements. Of the five elements only a.txt
    // and c.txt are valid documents.
    folder.WriteFile(
        "timeline.txt",
        "60 plugin-message iCloudManager documentStoreUpdated [{\n"
        "60 plugin-message iCloudManager documentStoreUpdated []\n"
        "60 plugin-message iCloudManager documentStoreUpdated [{\"filename\":\"a.txt\",\"isDownloaded\":1,"
        "\"contentChangedDate\":1700000000.5},5,\"x\",{\"filename\":\"b.txt\",\"isDownloaded\":\"maybe\"},"
        "{\"filename\":\"c.txt\"}]\n"
        "60 plugin-message iCloudManager ubiquityIdentityDidChange <a0b1 c2d3>\n"
        "61 plugin-message iCloudManager entitlementsMissing\n");
    BuildServiceBundle(folder, "CloudScenario");
    ProcessResult run = RunScenario(folder, std::string(), {"--timeline", folder.Join("timeline.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    // A zero status alone is not enough: the scenario must also have printed this line, or the
    // checks below would judge an incomplete run.
    ASSERT_NE(run.output.find("cloud checked"), std::string::npos) << run.output;

    // Writes reach both stores (booleans as 1 and 0 in the preferences, dictionaries only in the
    // cloud); reads come from the cloud; a float read back is the float written.
    ExpectInOrder(run.output, {
                                  "document store True\n",
                                  "float cloud True prefs True\n",
                                  "read 5 Ada True False {\"stars\":[1,2]}\n",
                                  "prefs 5 Ada 1 0 False\n",
                                  "keys [\"level\",\"music\",\"name\",\"progress\",\"sound\",\"volume\"]\n",
                                  "deleted False False\n",
                                  "absent null null 0 0\n",
                                  "identity 5f1d0c2e9a7b4c83a1e6d2f04b9c7a15\n",
                                  "synchronized True\n",
                                  // The outside edit reaches the change event and the values.
                                  "event KeyValueStoreDidChange [\"fromServer\",\"level\"]\n",
                                  "after the change 9 hello\n",
                                  // DeleteAll leaves the preference it did not write.
                                  "after DeleteAll cloud [] foreign 7 own FalseFalseFalse list False\n",
                              });

    // Setters take the value first; a float travels widened.
    const std::vector<std::string> journal = PluginJournalOf(PluginJournal(folder), "_iCloud");
    // Each call is looked up as exact text, so a changed argument order or number format fails,
    // but order and repeats are not checked. The float nearest 13.68 is 13.680000305175781 as a
    // double, hence the digits in the first setter.
    for (const char* call : {
             R"({"call":"_iCloudDocumentStoreAvailable","arguments":[]})",
             R"({"call":"_iCloudSetDouble","arguments":[13.680000305175781,"volume"]})",
             R"({"call":"_iCloudDoubleForKey","arguments":["volume"]})",
             R"({"call":"_iCloudSetInt","arguments":[5,"level"]})",
             R"({"call":"_iCloudSetString","arguments":["Ada","name"]})",
             R"({"call":"_iCloudSetBool","arguments":[true,"sound"]})",
             R"({"call":"_iCloudSetDictionary","arguments":["{\"stars\":[1,2]}","progress"]})",
             R"({"call":"_iCloudIntForKey","arguments":["level"]})",
             R"({"call":"_iCloudStringForKey","arguments":["name"]})",
             R"({"call":"_iCloudBoolForKey","arguments":["sound"]})",
             R"({"call":"_iCloudDictionaryForKey","arguments":["progress"]})",
             R"({"call":"_iCloudAllKeys","arguments":[]})",
             R"({"call":"_iCloudRemoveObjectForKey","arguments":["name"]})",
             R"({"call":"_iCloudHasKey","arguments":["name"]})",
             R"({"call":"_iCloudUbiquityIdentityToken","arguments":[]})",
             R"({"call":"_iCloudSynchronize","arguments":[]})",
             R"({"call":"_iCloudRemoveAll","arguments":[]})",
             R"({"call":"_iCloudDocumentsDirectory","arguments":[]})",
             R"({"call":"_iCloudAddFile","arguments":["notes.txt"]})",
             R"({"call":"_iCloudIsFileInCloud","arguments":["notes.txt"]})",
             R"({"call":"_iCloudIsFileDownloaded","arguments":["notes.txt"]})",
             R"({"call":"_iCloudEvictFile","arguments":["notes.txt"]})",
         })
        EXPECT_NE(std::find(journal.begin(), journal.end(), call), journal.end()) << call;

    // Documents: a new file moves into the cloud, a second write overwrites it there; evicted, it
    // is in the cloud but not here until the download that asking starts.
    ExpectInOrder(run.output, {
                                  "new file True\n",
                                  "again True lines y|z\n",
                                  "cloud True downloaded True local False\n",
                                  "evicted in cloud True downloaded False then True\n",
                                  "bytes True 2\n",
                                  "collision False kept mine\n",
                                  "escape False False null False\n",
                                  "missing null delete True True\n",
                                  "listed data.bin notes.txt\n",
                                  "not taken False False left two\n",
                                  "leftover deleted True False\n",
                                  "folder part False False local False\n",
                                  "add missing False add escape False\n",
                              });
    EXPECT_TRUE(std::filesystem::exists(cloud + "/Documents/notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(cloud + "/Documents/local.dat"));
    // The local files live in Home/Documents, so a name that climbs one folder up, such as
    // "../escape.txt", would have landed here.
    EXPECT_FALSE(std::filesystem::exists(folder.Join("Home/escape.txt")));
    // The counts are exact, so a refusal that is lost and a refusal that is logged twice both
    // fail.
    EXPECT_EQ(LinesWith(run.output, "is refused: names must stay inside their folder").size(), 3u)
        << run.output;
    // The collision: the call returns False and the local file keeps its own text, which is the
    // "kept mine" line above.
    EXPECT_EQ(LinesWith(run.output, "the local documents folder holds a file of that name").size(), 1u)
        << run.output;
    EXPECT_EQ(LinesWith(run.output, "a new cloud file needs a plain name, without a folder part").size(), 2u)
        << run.output;
    // An evicted or not yet fetched document is still listed, with isDownloaded False.
    EXPECT_NE(run.output.find("filename: notes.txt, isDownloaded: False"), std::string::npos) << run.output;

    // The manager's messages: a malformed list raises nothing; elements that are no documents
    // are skipped; a document without a date keeps the zero date-time.
    EXPECT_NE(run.output.find("The cloud's document list could not be read"), std::string::npos)
        << run.output;
    // The three are the number 5, the string "x" and b.txt, whose isDownloaded is "maybe" and not
    // a truth value. The elements around them are still taken.
    EXPECT_EQ(LinesWith(run.output, "A cloud document entry that is not a document is skipped").size(), 3u)
        << run.output;
    // For a.txt the 1 is read as True, and 1700000000.5 seconds after 1970 is 22:13:20 UTC on 14
    // November 2023, with the half second not printed. c.txt gives only a name, so it gets False
    // and the zero date.
    EXPECT_NE(
        run.output.find("event DocumentStoreUpdated [[iCloudDocument] filename: a.txt, isDownloaded: True, "
                        "contentChangedDate: 11/14/2023 22:13:20 [iCloudDocument] filename: c.txt, "
                        "isDownloaded: False, contentChangedDate: 01/01/0001 00:00:00]\n"),
        std::string::npos)
        << run.output;
    // An empty list is valid and raises the event with no documents, unlike the malformed one,
    // which raises none.
    EXPECT_NE(run.output.find("event DocumentStoreUpdated []\n"), std::string::npos) << run.output;
    // The event is printed without a value, although the message carried a token.
    EXPECT_NE(run.output.find("event UbiquityIdentityDidChange\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("event EntitlementsMissing\n"), std::string::npos) << run.output;
}

TEST(CloudPluginPlayer, WithoutTheDocumentStoreFilesStayInThePersistentDataFolder)
{
    TempFolder folder;
    const std::string cloud = folder.Join("Cloud");
    // The cloud folder is still named while the store is reported unavailable, so a document
    // written there by mistake would be found by the last check.
    ScopedEnvironment environment({{"VORNA_CLOUD_FOLDER", cloud.c_str()}, {"VORNA_CLOUD", "unavailable"}});
    BuildServiceBundle(folder, "LocalFilesScenario");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    // Without the store the directory is empty and the identity is null, yet writing and reading a
    // file still succeed.
    ExpectInOrder(run.output, {"document store False directory []\n", "identity null\n",
                               "write True lines x\n", "level 3\n", "local files checked"});
    // The same file name that the first test finds under the cloud's Documents must now be in the
    // local folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Join("Home/Documents/notes.txt")));
    // Not even the cloud's documents folder may have been created.
    EXPECT_FALSE(std::filesystem::exists(cloud + "/Documents"));
}
