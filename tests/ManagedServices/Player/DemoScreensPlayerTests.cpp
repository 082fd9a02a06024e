// The device-services demo screens of the demos bundle in the built player, drawn on Mesa and
// pressed by timeline taps at their buttons: what reached the stand-in plug-in (its journal),
// what the event listener logged, the console switched by double taps, and golden frames of
// each screen; and the analytics sample screens against the loopback collector.
// VORNA_UPDATE_GOLDENS=1 rewrites the goldens.
#include "tests/ManagedServices/Player/LoopbackCollector.h"
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"
#include "tests/Support/PlayerFrameGolden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
const std::string kGoldens = std::string(VORNA_SERVICES_PLAYER_DIR) + "/Goldens";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The timeline with "@home@" made the run's home folder.
std::string TimelineFor(const TempFolder& folder, const std::string& name)
{
    std::string text = ReadText(std::string(VORNA_SERVICES_PLAYER_DIR) + "/Demos/" + name);
    const std::string marker = "@home@";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), folder.Join("Home"));
    folder.WriteFile(name, text);
    return folder.Join(name);
}

// Every tenth frame is written too, unless only the last is wanted (a screenshot the scripts ask
// for is not written on a run that writes every tenth frame).
ProcessResult RunDemos(const TempFolder& folder, const std::string& screen, const std::string& timeline,
                       int frames, const std::string& framesOut, bool everyTenth = true)
{
    std::vector<std::string> arguments = {"--bundle",       VORNA_DEMOS_BUNDLE,
                                          "--home",         folder.Join("Home"),
                                          "--frames",       std::to_string(frames),
                                          "--refresh-rate", "64",
                                          "--screen",       screen,
                                          "--timeline",     TimelineFor(folder, timeline),
                                          "--frames-out",   framesOut};
    if (everyTenth)
        arguments.insert(arguments.end(), {"--frames-every", "10"});
    return RunPlayer(arguments);
}
} // namespace

// The three screens in turn (each corner button loads the next): every button once, the console
// shown by a double tap hides the columns so a tap there calls nothing, three taps in a row
// toggle it only once, and the image buttons alert until the picker saved an image.
TEST(DemoScreensPlayer, TapsAtEveryButtonReachThePlugInAndTheListenerLogsTheAnswers)
{
    TempFolder folder;
    TempFolder frames;
    const std::string key = FakePluginSecret("demo-push-key");
    const std::string secret = FakePluginSecret("demo-push-secret");
    ScopedEnvironment environment({{"VORNA_PLUGIN_ALERT_BUTTON", "0"},
                                   {"VORNA_PLUGIN_PROMPT_TEXT", "Ada"},
                                   {"VORNA_PLUGIN_PROMPT_SECOND_TEXT", "Lovelace"},
                                   {"VORNA_PLUGIN_COMPOSER_RESULT", "Sent"},
                                   {"VORNA_DEMO_PUSH_KEY", key.c_str()},
                                   {"VORNA_DEMO_PUSH_SECRET", secret.c_str()}});
    const ProcessResult run = RunDemos(folder, "640x960", "demo-taps.txt", 560, frames.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const std::string home = folder.Join("Home");
    const std::string image = home + "/Documents/demo-screenshot.png";
    std::vector<std::string> journal = PluginJournalOf(PluginJournal(folder), "_ombrel");
    // The mail with the screenshot attaches the screen's PNG, whose size varies.
    const std::string screenshotMail =
        R"({"call":"_ombrelShowMailComposerWithRawAttachment","arguments":[{"bytes":)";
    ASSERT_GT(journal.size(), 12u);
    EXPECT_EQ(journal[12].rfind(screenshotMail, 0), 0u) << journal[12];
    EXPECT_NE(journal[12].find(R"("image/png","screenshot.png",null,"Demo screenshot","The screen",false]})"),
              std::string::npos)
        << journal[12];
    journal.erase(journal.begin() + 12);
    const std::vector<std::string> expected = {
        R"({"call":"_ombrelSetPopoverPoint","arguments":[500,200]})",
        R"({"call":"_ombrelGetCurrentLanguage","arguments":[]})",
        R"({"call":"_ombrelLocaleObjectForKey","arguments":[true,"kCFLocaleCurrencySymbolKey"]})",
        R"({"call":"_ombrelLocaleObjectForKey","arguments":[true,"kCFLocaleCountryCodeKey"]})",
        R"({"call":"_ombrelGetLocalizedString","arguments":["demo.greeting","Hello, demo"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["Demo alert","An alert with one button","[\"OK\"]"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["Demo alert","Pick one","[\"One\",\"Two\",\"Three\"]"]})",
        R"({"call":"_ombrelShowPromptWithOneField","arguments":["Your name","Type your name","name",false]})",
        R"({"call":"_ombrelShowPromptWithTwoFields","arguments":["Sign in","Name and word","name","word",false]})",
        R"({"call":"_ombrelShowWebPage","arguments":["http://127.0.0.1/demo",true]})",
        R"({"call":"_ombrelShowMailComposer","arguments":["demo@mail.invalid","Demo subject","<b>Demo</b> body",true]})",
        // No SMS composer: the stand-in has no SMS.
        R"({"call":"_ombrelIsSMSAvailable","arguments":[]})",
        // The tap while the console was shown called nothing; this one after it was hidden.
        R"({"call":"_ombrelGetCurrentLanguage","arguments":[]})",
        R"({"call":"_ombrelInlineWebViewShow","arguments":[50,10,260,300]})",
        R"({"call":"_ombrelInlineWebViewSetUrl","arguments":["http://127.0.0.1/inline"]})",
        R"({"call":"_ombrelInlineWebViewClose","arguments":[]})",
        R"({"call":"_ombrelInlineWebViewSetUrl","arguments":["http://127.0.0.1/other"]})",
        R"({"call":"_ombrelInlineWebViewSetFrame","arguments":[10,200,250,250]})",
        R"({"call":"_ombrelGetBadgeCount","arguments":[]})",
        R"({"call":"_ombrelSetBadgeCount","arguments":[46]})",
        R"({"call":"_ombrelGetStatusBarOrientation","arguments":[]})",
        R"({"call":"_ombrelShowActivityView","arguments":[]})",
        R"({"call":"_ombrelShowBezelActivityViewWithLabel","arguments":["Working..."]})",
        R"({"call":"_ombrelAskForReviewImmediately","arguments":["Like the demo?","Rate it now","000000000"]})",
        R"({"call":"_ombrelRegisterForRemoteNotifications","arguments":[7]})",
        R"({"call":"_ombrelGetEnabledRemoteNotificationTypes","arguments":[]})",
        R"({"call":"_ombrelSetUrbanAirshipCredentials","arguments":["<redacted>","<redacted>","demo-alias"]})",
        // Two seconds after each activity view.
        R"({"call":"_ombrelHideActivityView","arguments":[]})",
        R"({"call":"_ombrelPromptForPhoto","arguments":[0.25,2,0.8,false]})",
        R"({"call":"_ombrelHideActivityView","arguments":[]})",
        R"({"call":"_ombrelPromptForMultiplePhotos","arguments":[3,0.25,0.8]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["No image","Pick a photo first","[\"OK\"]"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["No image","Pick a photo first","[\"OK\"]"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["No image","Pick a photo first","[\"OK\"]"]})",
        R"({"call":"_ombrelSaveImageToPhotoAlbum","arguments":[")" + image + R"("]})",
        R"({"call":"_ombrelGetImageSize","arguments":[")" + image + R"("]})",
    };
    EXPECT_EQ(journal, expected);

    // The listener's lines for the stand-in's answers, and the screens' own lines.
    ExpectInOrder(run.output, {
                                  "current language: en\n",
                                  "alertViewClickedButtonEvent: OK\n",
                                  "alertViewClickedButtonEvent: One\n",
                                  "alertPromptEnteredTextEvent: Ada\n",
                                  "alertPromptEnteredTwoTextsEvent. first: Ada, second: Lovelace\n",
                                  "dismissingViewControllerEvent\n",
                                  "mailComposerFinishedWithResultEvent: Sent\n",
                                  "mailComposerFinishedWithResultEvent: Sent\n",
                                  "current language: en\n",
                                  "screenshot saved: " + image + "\n",
                                  "badge count: 0\n",
                                  "status bar orientation: 1\n",
                                  "remoteRegistrationDidFailEvent: ",
                                  "imagePickerDidCancelEvent\n",
                                  "imagePickerDidCancelEvent\n",
                                  "imageSavedToDocumentsEvent: " + image + "\n",
                                  "photo texture loaded: 640x960\n",
                                  "saveImageToPhotoAlbumSucceededEvent\n",
                                  "image size: (0.0, 0.0)\n",
                              });
    for (const std::string& hidden : {key, secret})
    {
        EXPECT_EQ(run.output.find(hidden), std::string::npos);
        for (const std::string& line : PluginJournal(folder))
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
    }

    // The first screen, its console over it, the web view screen and the media screen.
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000150.png"), kGoldens, "OmbrelDemoScreen.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000190.png"), kGoldens, "OmbrelDemoConsole.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000330.png"), kGoldens, "OmbrelWebViewDemoScreen.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-quit.png"), kGoldens, "OmbrelMediaDemoScreen.png");
}

// Below 960 pixels both ways the buttons are 30 high and half the width less 15 wide.
TEST(DemoScreensPlayer, ASmallScreenGetsTheSmallLayout)
{
    TempFolder folder;
    TempFolder frames;
    const ProcessResult run = RunDemos(folder, "320x480", "small-taps.txt", 40, frames.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(
        PluginJournalOf(PluginJournal(folder), "_ombrel"),
        (std::vector<std::string>{
            R"({"call":"_ombrelSetPopoverPoint","arguments":[500,200]})",
            R"({"call":"_ombrelGetCurrentLanguage","arguments":[]})",
            R"({"call":"_ombrelShowPromptWithTwoFields","arguments":["Sign in","Name and word","name","word",false]})",
        }));
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-quit.png"), kGoldens, "OmbrelDemoScreenSmall.png");
}

namespace
{
// The hit type and screen name or event fields of each collected hit, one line each.
std::vector<std::string> HitsOf(const LoopbackCollector& collector)
{
    std::vector<std::string> hits;
    for (const CollectedRequest& request : collector.Requests())
    {
        const std::string type = QueryValue(request.body, "t");
        std::string hit = type;
        for (const char* name : {"cd", "sn", "sa", "st", "ec", "ea", "el", "ev", "sc"})
            if (QueryCount(request.body, name) > 0)
                hit += std::string(" ") + name + "=" + QueryValue(request.body, name);
        hits.push_back(hit);
    }
    return hits;
}
} // namespace

// The sample screen's hits reach the collector in the order of the taps; the opt-out switch turns
// them off, so a later screen view and the quit send nothing, and the quit still ends the run.
TEST(DemoScreensPlayer, TheAnalyticsSampleSendsItsHitsUntilTheOptOutSwitchIsOn)
{
    TempFolder folder;
    TempFolder frames;
    LoopbackCollector collector(folder.Join("collected.log"), "gif", 200);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                   {"VORNA_ANALYTICS_ENDPOINT", nullptr},
                                   {"VORNA_ANALYTICS_TRACKING_ID", "UA-DEMO-1"},
                                   {"VORNA_INTERNET_REACHABILITY", "2"}});
    const ProcessResult run = RunDemos(folder, "640x960", "analytics-taps.txt", 1000, frames.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The tracker's start view and the sample's hits, without the connectivity probe and the
    // device report the tracker sends once per installation.
    std::vector<std::string> hits;
    for (const std::string& hit : HitsOf(collector))
        if (hit != "screenview" && hit.find("ec=Device") == std::string::npos)
            hits.push_back(hit);
    EXPECT_EQ(hits, (std::vector<std::string>{
                        "screenview cd=Level%2fAnalyticsDemo",
                        "screenview cd=Sample%2fStart",
                        "screenview cd=Sample%2fShop",
                        "social sn=Sample+network sa=Like st=http%3a%2f%2f127.0.0.1%2flike",
                        "social sn=Sample+network sa=Share st=http%3a%2f%2f127.0.0.1%2fshare",
                        "social sn=Sample+network sa=Follow st=http%3a%2f%2f127.0.0.1%2ffollow",
                        "event ec=Links ea=Visit",
                    }));
    // The quit ended the run before its frame limit.
    EXPECT_FALSE(std::filesystem::exists(frames.Join("frame-000990.png")));
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000190.png"), kGoldens, "AnalyticsSampleScreen.png");
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-000280.png"), kGoldens, "AnalyticsOptOutScreen.png");
}

// With hits on, the quit button sends a closing screen view that ends the session.
TEST(DemoScreensPlayer, TheAnalyticsQuitButtonEndsTheSession)
{
    TempFolder folder;
    TempFolder frames;
    LoopbackCollector collector(folder.Join("collected.log"), "gif", 200);
    ASSERT_TRUE(collector.IsRunning());
    const std::string endpoint = collector.EndpointURL();
    ScopedEnvironment environment({{"VORNA_ANALYTICS_SECURE_ENDPOINT", endpoint.c_str()},
                                   {"VORNA_ANALYTICS_ENDPOINT", nullptr},
                                   {"VORNA_ANALYTICS_TRACKING_ID", "UA-DEMO-1"},
                                   {"VORNA_INTERNET_REACHABILITY", "2"}});
    const ProcessResult run = RunDemos(folder, "640x960", "analytics-quit-taps.txt", 1000, frames.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> hits = HitsOf(collector);
    EXPECT_NE(std::find(hits.begin(), hits.end(), "screenview cd=Sample%2fQuit sc=end"), hits.end())
        << run.output;
}

// A console fed 500 lines keeps the newest 200, whole lines only.
TEST(DemoScreensPlayer, TheConsoleKeepsOnlyItsNewestLines)
{
    TempFolder folder;
    BuildServiceBundle(folder, "DemoConsoleScenario");
    const ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("console 200 lines of 200, first [console line 300], last [console line 499]"),
              std::string::npos)
        << run.output;
}

// The share sheet's screen shares a text, the screenshot and both, each with the popover at the
// touch (half the touch's position from the top left); the microblog's screen calls each of its
// entry points, with the consumer key and secret from the settings, and its listener logs the
// answers.
TEST(DemoScreensPlayer, TheShareSheetAndMicroblogScreensCallTheirPlugIns)
{
    TempFolder folder;
    TempFolder frames;
    const std::string key = FakePluginSecret("demo-consumer-key");
    const std::string secret = FakePluginSecret("demo-consumer-secret");
    ScopedEnvironment environment({{"VORNA_DEMO_TWITTER_CONSUMER_KEY", key.c_str()},
                                   {"VORNA_DEMO_TWITTER_CONSUMER_SECRET", secret.c_str()},
                                   {"VORNA_MICROBLOG_SESSION", "login"},
                                   {"VORNA_MICROBLOG_USER", "ada"},
                                   {"VORNA_PLUGIN_SHARE_ACTIVITY", "com.demo.mail"}});
    // The screens capture their screenshot as they start, but a thread of its own writes it at a
    // time the run does not fix; one is there from the start.
    std::filesystem::create_directories(folder.Join("Home/Documents"));
    folder.WriteFile("Home/Documents/demo-share.png", "an earlier screenshot");
    const ProcessResult run = RunDemos(folder, "640x960", "social-taps.txt", 460, frames.Path(), false);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string screenshot = folder.Join("Home/Documents/demo-share.png");
    std::vector<std::string> journal = PluginJournalOf(PluginJournal(folder), "_sharing");
    for (const std::string& line : PluginJournalOf(PluginJournal(folder), "_twitter"))
        journal.push_back(line);
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{
            R"({"call":"_sharingSetPopoverPosition","arguments":[81,25]})",
            R"({"call":"_sharingShareItems","arguments":["[\"http://127.0.0.1/demo-link\",\"Shared from the demo\"]",null]})",
            R"({"call":"_sharingSetPopoverPosition","arguments":[81,65]})",
            R"({"call":"_sharingShareItems","arguments":["[\")" + screenshot + R"(\"]",null]})",
            R"({"call":"_sharingSetPopoverPosition","arguments":[81,105]})",
            R"({"call":"_sharingShareItems","arguments":["[\")" + screenshot +
                R"(\",\"The demo's screen\"]",null]})",
            R"({"call":"_twitterIsTweetSheetSupported","arguments":[]})",
            R"({"call":"_twitterInit","arguments":["<redacted>","<redacted>"]})",
            R"({"call":"_twitterShowOauthLoginDialog","arguments":[]})",
            R"({"call":"_twitterLogout","arguments":[]})",
            R"({"call":"_twitterIsLoggedIn","arguments":[]})",
            R"({"call":"_twitterLoggedInUsername","arguments":[]})",
            R"({"call":"_twitterPerformRequest","arguments":["POST","1.1/statuses/update.json","{\"status\":\"Posted from the demo at frame time 0.03125\"}"]})",
            R"({"call":"_twitterPostStatusUpdateWithImage","arguments":["Written in the demo's composer at frame time 0.03125",")" +
                screenshot + R"("]})",
            R"({"call":"_twitterPerformRequest","arguments":["GET","1.1/statuses/home_timeline.json","{\"count\":\"3\"}"]})",
            R"({"call":"_twitterPerformRequest","arguments":["GET","1.1/statuses/home_timeline.json",null]})",
        }));
    ExpectInOrder(run.output,
                  {"shared through: com.demo.mail\n", "shared through: com.demo.mail\n",
                   "shared through: com.demo.mail\n", "twitter login succeeded: ada\n",
                   "twitter logged in: False\n", "twitter request failed: User is not logged in\n"});
    for (const std::string& hidden : {key, secret})
    {
        EXPECT_EQ(run.output.find(hidden), std::string::npos);
        for (const std::string& line : PluginJournal(folder))
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
    }
    ExpectPlayerFrameMatchesGolden(frames.Join("frame-quit.png"), kGoldens, "TwitterDemoScreen.png");

    // The share sheet's screen, drawn at the end of a shorter run.
    TempFolder shortRun;
    TempFolder shortFrames;
    ASSERT_EQ(RunDemos(shortRun, "640x960", "social-taps.txt", 300, shortFrames.Path(), false).status, 0);
    ExpectPlayerFrameMatchesGolden(shortFrames.Join("frame-quit.png"), kGoldens, "SharingDemoScreen.png");
}

// A toggle whose two labels differ flips at each press; one whose labels are equal turns false
// at its first press and stays false, as the shown label never differs from the default one.
TEST(DemoScreensPlayer, AToggleWithEqualLabelsTurnsFalseAndStaysFalse)
{
    TempFolder folder;
    BuildServiceBundle(folder, "DemoToggleScenario", true);
    // Drawn on Mesa: the GUI passes run only with a graphics device.
    const ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--frames",
                                         "400", "--screen", "640x960", "--timeline",
                                         std::string(VORNA_SERVICES_PLAYER_DIR) + "/Demos/toggle-taps.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("toggles pressed"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"toggles same True, pair True\n", "toggles same False, pair True\n",
                               "toggles same False, pair False\n", "toggles same False, pair True\n"});
    EXPECT_EQ(CountOf(run.output, "toggles same True"), 1u) << run.output;
    EXPECT_EQ(CountOf(run.output, "toggles same"), 4u) << run.output;
}
