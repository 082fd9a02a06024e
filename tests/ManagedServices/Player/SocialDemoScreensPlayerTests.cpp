// The social network's and the cloud's demo screens of the social demos bundle in the built
// player, drawn on Mesa and pressed by timeline taps at every button: what reached the stand-in
// plug-ins (their journal) and the loopback Graph service, what the listeners and the screens
// logged, and golden frames of both screens and of the fetched profile picture.
// VORNA_UPDATE_GOLDENS=1 rewrites the goldens.
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"
#include "tests/Support/LoopbackWebServer.h"
#include "tests/Support/PlayerFrameGolden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

namespace
{
const std::string kSocialDemoGoldens = std::string(VORNA_SERVICES_PLAYER_DIR) + "/Goldens";

// The user's profile picture: 2 x 2 pixels, red, green, blue and yellow.
const unsigned char kProfilePicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a,
    0x73, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xb8, 0xa3, 0xa1, 0xa1,
    0x71, 0xc2, 0x86, 0x41, 0x23, 0xe0, 0xce, 0xb3, 0x4b, 0x1a, 0x00, 0x23, 0xb8, 0x05, 0x8d, 0xa9,
    0x66, 0x23, 0x7b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string SocialTimeline()
{
    return std::string(VORNA_SERVICES_PLAYER_DIR) + "/Demos/facebook-taps.txt";
}

// The path and method of every request the Graph service got, in order.
std::vector<std::string> GraphCalls(const LoopbackWebServer& server)
{
    std::vector<std::string> calls;
    const std::regex method(R"re("method": "([A-Z]+)")re"), path(R"re("path": "/files/([^"?]*))re");
    for (const std::string& entry : server.GetRequestLog())
    {
        std::smatch m, p;
        if (std::regex_search(entry, m, method) && std::regex_search(entry, p, path))
            calls.push_back(m[1].str() + " " + p[1].str());
    }
    return calls;
}
} // namespace

TEST(SocialDemoScreensPlayer, TapsAtEveryButtonReachThePlugInsAndTheGraphService)
{
    TempFolder folder;
    TempFolder frames;
    ScopedTempFolder root("vorna-demo-graph");
    root.Write("me", R"({"id":"1234","name":"Ada"})");
    root.Write("permissions", R"({"data":[{"email":1,"publish_actions":1,"user_likes":0}]})");
    for (const char* name : {"feed", "photos", "achievements", "demo:try"})
        root.Write(name, R"({"id":"post1"})");
    root.Write("friends", R"({"data":[{"id":"2","name":"Bo"}]})");
    root.Write("likes", R"({"data":[]})");
    root.Write("scores", "true");
    root.Write("picture",
               std::string(reinterpret_cast<const char*>(kProfilePicture), sizeof(kProfilePicture)));
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    const std::string token = FakePluginSecret("demo-session-token");
    const std::string graph = server.URL("/files/");
    ScopedEnvironment environment({{"VORNA_SOCIAL_SESSION", "login"},
                                   {"VORNA_SOCIAL_ACCESS_TOKEN", token.c_str()},
                                   {"VORNA_SOCIAL_GRAPH_URL", graph.c_str()},
                                   {"VORNA_SOCIAL_PICTURE_URL", graph.c_str()},
                                   {"VORNA_PLUGIN_COMPOSER_RESULT", "Sent"},
                                   {"VORNA_CLOUD_IDENTITY", "demo-identity"}});
    std::filesystem::create_directories(folder.Join("Home/Documents"));
    folder.WriteFile("Home/Documents/demo-share.png", "an earlier screenshot");
    const ProcessResult run =
        RunPlayer({"--bundle", VORNA_SOCIAL_DEMOS_BUNDLE, "--home", folder.Join("Home"), "--frames", "530",
                   "--refresh-rate", "64", "--screen", "640x960", "--timeline", SocialTimeline(),
                   "--frames-out", frames.Path(), "--frames-every", "10"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    // Every call in tap order; the session, token and permission buttons also ask the plug-in
    // (the binding's session test is the plug-in's logged-in query).
    std::vector<std::string> journal = PluginJournalOf(PluginJournal(folder), "_facebook");
    const std::string loggedIn = R"({"call":"_facebookIsLoggedIn","arguments":[]})";
    journal.erase(std::remove(journal.begin(), journal.end(), loggedIn), journal.end());
    const std::string link =
        R"(\"link\":\"http://127.0.0.1/demo-link\",\"name\":\"The demo's link\",\"picture\":\"http://127.0.0.1/demo-picture.png\",\"caption\":\"A caption from the demo\")";
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{
            R"({"call":"_facebookCanUserUseFacebookComposer","arguments":[]})",
            R"({"call":"_facebookInit","arguments":[]})",
            R"({"call":"_facebookGetFacebookAccessToken","arguments":[]})",
            R"({"call":"_facebookLoginWithRequestedPermissions","arguments":["email",null]})",
            // The session opened: the screen looks at the permissions.
            R"({"call":"_facebookGetFacebookAccessToken","arguments":[]})",
            R"({"call":"_facebookGetSessionPermissions","arguments":[]})",
            R"({"call":"_facebookReauthorizeWithPublishPermissions","arguments":["publish_stream,publish_actions",10]})",
            R"({"call":"_facebookGetSessionPermissions","arguments":[]})",
            R"({"call":"_facebookEnableFrictionlessRequests","arguments":[]})",
            R"({"call":"_facebookGetFacebookAccessToken","arguments":[]})",
            R"({"call":"_facebookGetSessionPermissions","arguments":[]})",
            R"({"call":"_facebookLogEventWithParameters","arguments":["demo_event","{\"demo_count\":55,\"demo_text\":\"from the demo\"}"]})",
            R"({"call":"_facebookShowDialog","arguments":["feed","{)" + link + R"(}"]})",
            R"({"call":"_facebookShowDialog","arguments":["apprequests","{\"title\":\"A request from the demo\",\"message\":\"Try the demo\"}"]})",
            R"({"call":"_facebookShowFacebookShareDialog","arguments":["{)" + link +
                R"(,\"description\":\"Shared from the demo\"}"]})",
            R"({"call":"_facebookLogout","arguments":[]})",
        }));
    // The Graph requests of both pages, the user's id in the profile picture's.
    EXPECT_EQ(GraphCalls(server),
              (std::vector<std::string>{"GET me", "GET me/permissions", "POST me/photos", "POST me/feed",
                                        "POST me/feed", "GET me", "GET me/friends", "POST me/scores",
                                        "POST me/achievements", "POST me/demo:try", "GET me/likes",
                                        "GET me/scores", "GET 1234/picture"}));

    // The cloud's screen: each value under its own key, read back; two new files from the name
    // format, the second one asked about, changed, read and evicted; then everything deleted.
    std::vector<std::string> cloud = PluginJournalOf(PluginJournal(folder), "_iCloud");
    ASSERT_EQ(cloud.size(), 25u);
    const std::regex addFile(
        R"re(\{"call":"_iCloudAddFile","arguments":\["(demo-document-[0-9]{1,4}\.txt)"\]\})re");
    std::smatch first, second;
    ASSERT_TRUE(std::regex_match(cloud[19], first, addFile)) << cloud[19];
    ASSERT_TRUE(std::regex_match(cloud[20], second, addFile)) << cloud[20];
    const std::string firstFile = first[1].str();
    const std::string file = second[1].str();
    cloud.erase(cloud.begin() + 19, cloud.begin() + 21);
    EXPECT_EQ(
        cloud,
        (std::vector<std::string>{
            R"({"call":"_iCloudDocumentStoreAvailable","arguments":[]})",
            R"({"call":"_iCloudSynchronize","arguments":[]})",
            R"({"call":"_iCloudUbiquityIdentityToken","arguments":[]})",
            R"({"call":"_iCloudSetInt","arguments":[29,"demo-int"]})",
            R"({"call":"_iCloudIntForKey","arguments":["demo-int"]})",
            R"({"call":"_iCloudSetString","arguments":["a text from the demo","demo-text"]})",
            R"({"call":"_iCloudStringForKey","arguments":["demo-text"]})",
            R"({"call":"_iCloudSetBool","arguments":[true,"demo-bool"]})",
            R"({"call":"_iCloudBoolForKey","arguments":["demo-bool"]})",
            R"({"call":"_iCloudSetDouble","arguments":[13.680000305175781,"demo-float"]})",
            R"({"call":"_iCloudDoubleForKey","arguments":["demo-float"]})",
            R"({"call":"_iCloudSetDictionary","arguments":["{\"demo-number\":25.5,\"demo-name\":\"the demo\",\"demo-count\":16}","demo-dictionary"]})",
            R"({"call":"_iCloudDictionaryForKey","arguments":["demo-dictionary"]})",
            R"({"call":"_iCloudIntForKey","arguments":["demo-int"]})",
            R"({"call":"_iCloudStringForKey","arguments":["demo-text"]})",
            R"({"call":"_iCloudBoolForKey","arguments":["demo-bool"]})",
            R"({"call":"_iCloudDictionaryForKey","arguments":["demo-dictionary"]})",
            R"({"call":"_iCloudDoubleForKey","arguments":["demo-float"]})",
            R"({"call":"_iCloudDocumentsDirectory","arguments":[]})",
            R"({"call":"_iCloudIsFileInCloud","arguments":[")" + file + R"("]})",
            R"({"call":"_iCloudIsFileDownloaded","arguments":[")" + file + R"("]})",
            R"({"call":"_iCloudEvictFile","arguments":[")" + file + R"("]})",
            R"({"call":"_iCloudRemoveAll","arguments":[]})",
        }));

    // The listeners' and the screens' lines; the token shows only as its length.
    ExpectInOrder(run.output,
                  {"facebook session opened\n", "facebook reauthorization succeeded\n",
                   "facebook session valid: True\n", "facebook session valid on the server: True\n",
                   "facebook access token: " + std::to_string(token.size()) + " characters\n",
                   "facebook permission: public_profile\n", "facebook permission: email\n",
                   "facebook permission: publish_stream\n", "facebook permission: publish_actions\n",
                   "[\"email\", \"publish_actions\"]\n", "facebook user arrived\n", "\"id\": \"1234\"",
                   "facebook dialog completed: fbconnect://success\n",
                   "facebook dialog completed: fbconnect://success\n", "\"name\": \"Bo\"",
                   "facebook share dialog succeeded\n", "\"completionGesture\": \"post\"",
                   "icloud synchronized: True\n", "icloud identity token: demo-identity\n",
                   "icloud int: 29\n", "icloud text: a text from the demo\n", "icloud bool: True\n",
                   "icloud float: 13.68\n", "\"demo-count\": 16", "icloud int: 29\n",
                   "icloud text: a text from the demo\n", "icloud bool: True\n", "\"demo-number\": 25.5",
                   "icloud float: 13.68\n", "icloud document store available: True\n",
                   "icloud file written: True\n", "[iCloudDocument] filename: " + firstFile,
                   "icloud file in cloud: True\n", "icloud file downloaded: True\n",
                   "icloud file written: True\n",
                   // The two lines of the changed file, joined with nothing between them.
                   "icloud file reads: The demo'ssecond text\n"});
    // The store's change message logs nothing.
    EXPECT_EQ(run.output.find("demo-int\"]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("The profile picture could not be loaded"), std::string::npos) << run.output;

    // Before a session the posting page shows its notice; with both publish permissions the
    // posting page and the Graph page show their buttons; the cloud's two columns.
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000010.png"), kSocialDemoGoldens,
                                   "FacebookDemoNoSession.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000150.png"), kSocialDemoGoldens,
                                   "FacebookDemoScreen.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000240.png"), kSocialDemoGoldens,
                                   "FacebookDemoGraphPage.png");
    // The fetched profile picture on the screen's image target, where the placeholder was.
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000320.png"), kSocialDemoGoldens,
                                   "FacebookDemoProfileImage.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-quit.png"), kSocialDemoGoldens, "iCloudDemoScreen.png");

    EXPECT_EQ(run.output.find(token), std::string::npos);
    for (const std::string& line : PluginJournal(folder))
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}
