// The social network, microblog, sharing and analytics bindings in the built player over the
// stand-in social and analytics plug-ins, with the Graph client against a loopback Graph service.
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// A 3 x 2 RGB image.
const char* const kSocialPictureHex =
    "89504e470d0a1a0a0000000d49484452000000030000000208020000001216f14d0000001049444154789c63f8cfc000410c7016"
    "0041d205fb87f0b9480000000049454e44ae426082";

std::string SocialBytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<std::string> GraphRequests(const LoopbackWebServer& server, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& entry : server.GetRequestLog())
        if (entry.find(part) != std::string::npos)
            found.push_back(entry);
    return found;
}

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
} // namespace

TEST(SocialPluginPlayer, BindingsReachThePlugInsAndTheGraphClientSpeaksToItsServiceOnly)
{
    TempFolder folder;
    ScopedTempFolder root("vorna-graph");
    root.Write("me",
               R"({"id":"1234","name":"Ada","first_name":"Ada","location":{"id":"7","name":"Vorna City"}})");
    root.Write("friends", R"({"data":[{"id":"2","name":"Bo"}],"paging":{"next":"n"}})");
    root.Write("mine", "{}");
    root.Write("put", "{}");
    root.Write("delete", "{}");
    root.Write("plain", "not json");
    root.Write("list", "[1,2]");
    root.Write("scores", "TRUE");
    root.Write("feed", R"({"id":"post1"})");
    root.Write("permissions", R"({"data":[{"a":1,"b":0,"c":1}]})");
    root.Write("picture", SocialBytesOfHex(kSocialPictureHex));
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    const std::string token = FakePluginSecret("token");
    const std::string microblogKey = FakePluginSecret("microblog-key");
    const std::string microblogSecret = FakePluginSecret("microblog-secret");
    const std::string analyticsKey = FakePluginSecret("analytics-key");
    const std::string appSecret = FakePluginSecret("app-secret");
    const std::string graph = server.URL("/files/");
    ScopedEnvironment environment({{"VORNA_SOCIAL_SESSION", "login"},
                                   {"VORNA_SOCIAL_ACCESS_TOKEN", token.c_str()},
                                   {"VORNA_SOCIAL_GRAPH_URL", graph.c_str()},
                                   {"VORNA_SOCIAL_PICTURE_URL", graph.c_str()},
                                   {"VORNA_MICROBLOG_SESSION", "login"},
                                   {"VORNA_MICROBLOG_USER", "ada"},
                                   {"VORNA_PLUGIN_COMPOSER_RESULT", "Sent"},
                                   {"VORNA_PLUGIN_SHARE_ACTIVITY", "com.vorna.copy"},
                                   {"VORNA_TEST_MICROBLOG_KEY", microblogKey.c_str()},
                                   {"VORNA_TEST_MICROBLOG_SECRET", microblogSecret.c_str()},
                                   {"VORNA_TEST_ANALYTICS_KEY", analyticsKey.c_str()},
                                   {"VORNA_TEST_APP_SECRET", appSecret.c_str()}});
    folder.WriteFile(
        "timeline.txt",
        "60 plugin-message FacebookManager loginFailed Unknown Error\n"
        "60 plugin-message FacebookManager dialogFailedWithError "
        "{\"message\":\"closed\",\"domain\":\"dialogs\",\"code\":5}\n"
        "60 plugin-message FacebookManager reauthorizationFailed {\"message\":\"denied\",\"code\":\"x\"}\n"
        "60 plugin-message FacebookManager graphRequestCompleted {\"id\":\"9\"}\n"
        "60 plugin-message FacebookManager facebookComposerCompleted 0\n"
        "60 plugin-message TwitterManager loginFailed cancelled\n"
        "60 plugin-message TwitterManager requestSucceeded {\"ok\":true}\n"
        "60 plugin-message TwitterManager tweetSheetCompleted 0\n"
        "61 plugin-message FacebookManager shareDialogFailed {\"message\":\"no\"}\n"
        "61 plugin-message SharingManager sharingCancelled\n");
    BuildServiceBundle(folder, "SocialScenario");
    ProcessResult run = RunScenario(folder, std::string(), {"--timeline", folder.Join("timeline.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("social checked"), std::string::npos) << run.output;
    const std::vector<std::string> journal = PluginJournal(folder);

    // The microblog, the share sheet and the analytics plug-in get their arguments in order; the
    // credentials are redacted.
    EXPECT_EQ(
        PluginJournalOf(journal, "_twitter"),
        (std::vector<std::string>{
            R"({"call":"_twitterInit","arguments":["<redacted>","<redacted>"]})",
            R"({"call":"_twitterIsLoggedIn","arguments":[]})",
            R"({"call":"_twitterLoggedInUsername","arguments":[]})",
            R"({"call":"_twitterPerformRequest","arguments":["GET","1.1/account/verify_credentials.json",null]})",
            R"({"call":"_twitterShowOauthLoginDialog","arguments":[]})",
            R"({"call":"_twitterPerformRequest","arguments":["POST","1.1/statuses/update.json","{\"status\":\"Hello world\"}"]})",
            R"({"call":"_twitterPostStatusUpdateWithImage","arguments":["Pic","/tmp/pic.png"]})",
            R"({"call":"_twitterPerformRequest","arguments":["GET","1.1/statuses/home_timeline.json",null]})",
            R"({"call":"_twitterIsTweetSheetSupported","arguments":[]})",
            R"({"call":"_twitterCanUserTweet","arguments":[]})",
            R"({"call":"_twitterLoggedInUsername","arguments":[]})",
            R"({"call":"_twitterShowTweetComposer","arguments":["Tweet",null,null]})",
            R"({"call":"_twitterShowTweetComposer","arguments":["Tweet","/tmp/t.png",null]})",
            R"({"call":"_twitterShowTweetComposer","arguments":["Tweet","/tmp/t.png","http://127.0.0.1/t"]})",
            R"({"call":"_twitterLogout","arguments":[]})",
        }));
    EXPECT_EQ(PluginJournalOf(journal, "_sharing"),
              (std::vector<std::string>{
                  R"({"call":"_sharingShareItems","arguments":["[\"Look\",\"http://127.0.0.1/x\"]",null]})",
                  R"({"call":"_sharingShareItems","arguments":["[\"Only\"]","[\"print\"]"]})",
                  R"({"call":"_sharingSetPopoverPosition","arguments":[10,20.5]})",
              }));
    EXPECT_EQ(PluginJournalOf(journal, "_flurry"),
              (std::vector<std::string>{
                  R"({"call":"_flurryStartSession","arguments":["<redacted>"]})",
                  R"({"call":"_flurryLogEvent","arguments":["start",false]})",
                  R"({"call":"_flurryLogEvent","arguments":["timed",true]})",
                  R"({"call":"_flurryLogEventWithParameters","arguments":["with","{\"a\":\"1\"}",false]})",
                  R"({"call":"_flurryLogEventWithParameters","arguments":["none","{}",true]})",
                  R"({"call":"_flurryEndTimedEvent","arguments":["timed","{}"]})",
                  R"({"call":"_flurryEndTimedEvent","arguments":["timed","{\"b\":\"2\"}"]})",
                  R"({"call":"_flurrySetAge","arguments":[33]})",
                  R"({"call":"_flurrySetGender","arguments":["f"]})",
                  R"({"call":"_flurrySetUserId","arguments":["u1"]})",
                  R"({"call":"_flurrySetSessionReportsOnCloseEnabled","arguments":[true]})",
                  R"({"call":"_flurrySetSessionReportsOnPauseEnabled","arguments":[false]})",
              }));

    // The social network's entry points; a publishing request without a session logs in, asks
    // for publishing and then sends.
    const std::string social = JoinedLines(PluginJournalOf(journal, "_facebook"));
    for (
        const char* call : {
            R"({"call":"_facebookInit","arguments":[]})",
            R"({"call":"_facebookGetAppLaunchUrl","arguments":[]})",
            R"({"call":"_facebookSetSessionLoginBehavior","arguments":[2]})",
            R"({"call":"_facebookEnableFrictionlessRequests","arguments":[]})",
            R"({"call":"_facebookRenewCredentialsForAllFacebookAccounts","arguments":[]})",
            R"({"call":"_facebookGetFacebookAccessToken","arguments":[]})",
            R"({"call":"_facebookGetSessionPermissions","arguments":[]})",
            R"({"call":"_facebookCanUserUseFacebookComposer","arguments":[]})",
            R"({"call":"_facebookSetAppVersion","arguments":["1.2"]})",
            R"({"call":"_facebookLogEvent","arguments":["opened"]})",
            R"({"call":"_facebookLogEventWithParameters","arguments":["level","{\"n\":3}"]})",
            R"({"call":"_facebookLogEventAndValueToSum","arguments":["bought",0.99]})",
            R"({"call":"_facebookLogEventAndValueToSumWithParameters","arguments":["bought",1.5,"{\"item\":\"rocket\"}"]})",
            R"({"call":"_facebookShowDialog","arguments":["feed","{\"link\":\"http://127.0.0.1/x\",\"access_token\":\"<redacted>\"}"]})",
            R"({"call":"_facebookShowFacebookComposer","arguments":["Short",null,null]})",
            R"({"call":"_facebookShowFacebookComposer","arguments":["Look","/tmp/shot.png","http://127.0.0.1/l"]})",
            R"({"call":"_facebookShowFacebookShareDialog","arguments":["{\"link\":\"http://127.0.0.1/s\"}"]})",
            R"({"call":"_facebookReauthorizeWithReadPermissions","arguments":["user_likes"]})",
            R"({"call":"_facebookGraphRequest","arguments":["me","GET","{\"fields\":\"id\"}"]})",
            R"({"call":"_facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions","arguments":["email","suffix"]})",
        })
        EXPECT_NE(social.find(std::string(call) + "\n"), std::string::npos) << call << "\n" << social;
    ExpectInOrder(
        social,
        {
            R"({"call":"_facebookLogout","arguments":[]})",
            R"({"call":"_facebookLoginWithRequestedPermissions","arguments":["",null]})",
            R"({"call":"_facebookReauthorizeWithPublishPermissions","arguments":["publish_stream,publish_actions",30]})",
            R"({"call":"_facebookGraphRequest","arguments":["me/feed","POST","{\"message\":\"hi\"}"]})",
        });

    // Before any session: each guard drops the one waiting before it, so the one login runs the
    // last, the Graph request's.
    ExpectInOrder(run.output,
                  {
                      "session False token null client token null\n",
                      "launch url [] permissions [] composer False\n",
                      "waiting guard is the second True\n",
                      "event BeforeSessionOpened\n",
                      "event SessionOpened\n",
                      "me 1234 Ada Vorna City null\n",
                      "after login: waiting guard False session True permissions [\"public_profile\"]\n",
                  });
    EXPECT_EQ(run.output.find("guard ran"), std::string::npos) << run.output;
    EXPECT_EQ(CountOf(social, R"({"call":"_facebookReauthorizeWithPublishPermissions")"), 1u) << social;

    // Every request carries the token once, or the caller's own; verbs 2 and 3 name themselves.
    const std::vector<std::string> me = GraphRequests(server, "\"path\": \"/files/me?");
    ASSERT_EQ(me.size(), 2u); // GetMe and the session check on the server
    EXPECT_NE(me[0].find("?access_token=" + token + "\""), std::string::npos) << me[0];
    const std::vector<std::string> mine = GraphRequests(server, "/files/me/mine");
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_NE(mine[0].find("?access_token=caller-token\""), std::string::npos) << mine[0];
    EXPECT_EQ(mine[0].find(token), std::string::npos) << mine[0];
    for (const char* verb : {"Put", "Delete"})
    {
        std::string path = std::string("\"path\": \"/files/me/") + verb;
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::vector<std::string> sent = GraphRequests(server, path);
        ASSERT_EQ(sent.size(), 1u) << verb;
        EXPECT_NE(sent[0].find("\"method\": \"POST\""), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find(std::string("method=") + verb), std::string::npos) << sent[0];
        EXPECT_EQ(CountOf(sent[0], "access_token=" + token), 1u) << sent[0];
    }
    const std::vector<std::string> picture = GraphRequests(server, "/files/1234/picture?type=large");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].find("access_token"), std::string::npos) << picture[0];
    // The batch entries' bodies are escaped, so a value cannot add a parameter.
    const std::vector<std::string> batch = GraphRequests(server, "batch=");
    ASSERT_EQ(batch.size(), 1u);
    std::string batchBody = batch[0];
    std::transform(batchBody.begin(), batchBody.end(), batchBody.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(batchBody.find("message%3da%2526b%253dc%26x%2by%3d1"), std::string::npos) << batch[0];

    for (const char* answer : {
             "graph own token: object {}\n",
             "graph put: object {}\n",
             "graph delete: object {}\n",
             "graph plain: text not json\n",
             "graph list: list [1,2]\n",
             "graph absolute: error The Graph client sends requests to its base URL only; the absolute URL "
             "is "
             "refused: http://127.0.0.1:9/steal\n",
             "graph absolute upper: error The Graph client sends requests to its base URL only",
             "graph scores: text TRUE\n",
             "graph post: object {\"id\":\"post1\"}\n",
             "score posted True\n",
             "valid on server True\n",
             "server permissions a,c\n",
             "friends 1 Bo n\n",
             "extended False\n",
             "app token null\n",
             "picture 3x2\n",
             "event DialogCompletedWithUrl [fbconnect://success]\n",
             "event FacebookComposerCompleted true\n",
             "event ShareDialogSucceeded {\"didComplete\":true,\"completionGesture\":\"post\"}\n",
             "event ReauthorizationSucceeded\n",
             "event GraphRequestFailed error(The social plug-in sends no Graph requests from this "
             "device|VornaSocial|4|json)\n",
             "after logout [] False\n",
             "published with [\"public_profile\",\"publish_stream\",\"publish_actions\"]\n",
             // The timeline's answers.
             "event LoginFailed error(Unknown Error||-1|raw)\n",
             "event DialogFailed error(closed|dialogs|5|json)\n",
             "event ReauthorizationFailed error(denied||-1|json)\n",
             "event GraphRequestCompleted {\"id\":\"9\"}\n",
             "event FacebookComposerCompleted false\n",
             "event ShareDialogFailed error(no||-1|json)\n",
             // The microblog and the share sheet.
             "microblog False []\n",
             "sheet False False user ada\n",
             "event MicroblogRequestFailed [User is not logged in]\n",
             "event MicroblogLoginSucceeded [ada]\n",
             "event MicroblogRequestFailed [Unknown error. No data returned and no network error occurred]\n",
             "event TweetSheetCompleted true\n",
             "event SharingFinishedWithActivityType [com.vorna.copy]\n",
             "event MicroblogLoginFailed [cancelled]\n",
             "event MicroblogRequestSucceeded {\"ok\":true}\n",
             "event TweetSheetCompleted false\n",
             "event SharingCancelled\n",
         })
        EXPECT_NE(run.output.find(answer), std::string::npos) << answer << "\n" << run.output;
    EXPECT_EQ(LinesWith(run.output, "is disabled: it needs the application's secret").size(), 2u)
        << run.output;
    EXPECT_GE(LinesWith(run.output, "event SessionOpened").size(), 3u) << run.output;
    EXPECT_EQ(LinesWith(run.output, "event MicroblogRequestFailed [Unknown error").size(), 3u) << run.output;
    EXPECT_EQ(LinesWith(run.output, "event SharingFinishedWithActivityType").size(), 2u) << run.output;

    // No secret shows in the log or the journal.
    const std::string journalText = JoinedLines(journal);
    for (const std::string& hidden : {token, microblogKey, microblogSecret, analyticsKey, appSecret})
    {
        EXPECT_EQ(run.output.find(hidden), std::string::npos) << hidden;
        EXPECT_EQ(journalText.find(hidden), std::string::npos) << hidden;
    }
}
