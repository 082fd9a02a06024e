// The device-services bindings in the built player over the stand-in plug-in: what each entry
// point receives (the stand-in's journal), the answers the stand-in and the timeline send back
// as OmbrelManager's events, and the push registration against a loopback server.
#include "tests/ManagedServices/Player/PluginPlayerSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <algorithm>
#include <gtest/gtest.h>

// One player run is judged from three records: its printed output, the journal of plug-in calls
// and the request log of the web server. The server, the environment and the timeline file must
// all be in place before RunScenario, since the scenario runs to its end inside that call. ASSERT
// guards the steps that later lines build on, while EXPECT lets the remaining comparisons still
// report.
TEST(DevicePluginPlayer, EveryOperationReachesThePlugInAndEveryAnswerRaisesItsEvent)
{
    TempFolder folder;
    // The server gets a root folder of its own, so the player's files in the other folder are not
    // what it serves.
    ScopedTempFolder root("vorna-push");
    root.Write("push", "registered");
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    // Both strings reach the player through the environment and are kept here because the end of
    // the test searches the output and the journal for them.
    const std::string key = FakePluginSecret("push-key");
    const std::string secret = FakePluginSecret("push-secret");
    // The numbered placeholders are left for the player to fill with the app, device and token
    // values. The format has no place for tags, yet the request checked below carries them after
    // the token.
    const std::string pushFormat = server.URL("/files/push") + "?app={0}&device={1}&token={2}";
    // These settings decide the answers expected further down. The button setting counts from
    // zero: with Yes, No and Later, 1 gives "No", while the alert with a single button still
    // answers "Only". The token is written with angle brackets, a space and capitals, and is
    // expected back as abcdef0123456789. The object has to stay in scope until the player has run.
    ScopedEnvironment environment({{"VORNA_PLUGIN_ALERT_BUTTON", "1"},
                                   {"VORNA_PLUGIN_PROMPT_TEXT", "Ada"},
                                   {"VORNA_PLUGIN_PROMPT_SECOND_TEXT", "Lovelace"},
                                   {"VORNA_PLUGIN_COMPOSER_RESULT", "Sent"},
                                   {"VORNA_PLUGIN_DEVICE_TOKEN", "<ABCDEF01 23456789>"},
                                   {"VORNA_PUSH_REGISTRATION_URL", pushFormat.c_str()},
                                   {"VORNA_TEST_PUSH_KEY", key.c_str()},
                                   {"VORNA_TEST_PUSH_SECRET", secret.c_str()}});
    // After the leading number each line names the message kind, the receiving object, the method
    // and then the payload, which may itself contain spaces, as in "no network". Adjacent literals
    // are joined, so a literal that does not end in a newline continues on the next one. Both
    // local notification entries are split that way.
    folder.WriteFile(
        "timeline.txt",
        "40 plugin-message OmbrelManager imageSavedToDocuments /picked/photo.png\n"
        "40 plugin-message OmbrelManager alertPromptCancelled\n"
        "40 plugin-message OmbrelManager alertPromptEnteredText |||second\n"
        "40 plugin-message OmbrelManager alertPromptEnteredText a|||b|||c\n"
        "40 plugin-message OmbrelManager remoteRegistrationDidFail no network\n"
        "40 plugin-message OmbrelManager urbanAirshipRegistrationDidSucceed\n"
        "40 plugin-message OmbrelManager remoteNotificationWasReceived {\"aps\":{\"alert\":\"Attack\"}}\n"
        "40 plugin-message OmbrelManager remoteNotificationWasReceivedAtLaunch not json\n"
        "40 plugin-message OmbrelManager localNotificationWasReceived "
        "{\"alertBody\":\"War\",\"userInfo\":{\"k\":1}}\n"
        "41 plugin-message OmbrelManager localNotificationWasReceivedAtLaunch {\"alertBody\":\"At "
        "launch\"}\n");
    BuildServiceBundle(folder, "DeviceServicesScenario");
    ProcessResult run = RunScenario(folder, std::string(), {"--timeline", folder.Join("timeline.txt")});
    // The exit status is checked first and the closing message second, so a scenario that stopped
    // early but still returned 0 fails here and not in the many comparisons below.
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("device services checked"), std::string::npos) << run.output;

    // Each entry point with its arguments in order; the file checks of the mail attachment and
    // the refused screenshot names call nothing.
    const std::string attachment = folder.Join("Home/Documents/attachment.txt");
    // The list is compared as a whole, so a missing, extra or reordered call fails the test. Byte
    // arrays appear only as their length, such as 3 bytes for data.bin, and the two push
    // credentials appear as redacted text. The attachment path is pasted into the JSON text as it
    // is, so the entry matches only while the path holds no character that JSON escapes.
    const std::vector<std::string> expected = {
        R"({"call":"_ombrelApplicationCanOpenUrl","arguments":["vorna://open"]})",
        R"({"call":"_ombrelGetCurrentLanguage","arguments":[]})",
        R"({"call":"_ombrelLocaleObjectForKey","arguments":[true,"currency"]})",
        R"({"call":"_ombrelGetLocalizedString","arguments":["greeting","Hello"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["Alert","Pick one","[\"Yes\",\"No\",\"Later\"]"]})",
        R"({"call":"_ombrelShowAlertWithTitleMessageAndButtons","arguments":["Single","One button","[\"Only\"]"]})",
        R"({"call":"_ombrelShowPromptWithOneField","arguments":["Name","Your name","name here",true]})",
        R"({"call":"_ombrelShowPromptWithTwoFields","arguments":["Login","Both","user","password",false]})",
        R"({"call":"_ombrelShowWebPage","arguments":["http://127.0.0.1/page",true]})",
        R"({"call":"_ombrelIsEmailAvailable","arguments":[]})",
        R"({"call":"_ombrelIsSMSAvailable","arguments":[]})",
        R"({"call":"_ombrelShowMailComposer","arguments":["ada@mail.invalid","Subject","Body",false]})",
        R"({"call":"_ombrelShowMailComposerWithRawAttachment","arguments":[{"bytes":3},3,"application/octet-stream","data.bin","bo@mail.invalid","Raw","With bytes",true]})",
        R"({"call":"_ombrelShowMailComposerWithRawAttachment","arguments":[{"bytes":4},4,"text/plain","a.txt","cy@mail.invalid","File","B",false]})",
        R"({"call":"_ombrelShowSMSComposer","arguments":["[\"555-0100\",\"555-0101\"]","Hi"]})",
        R"({"call":"_ombrelShowSMSComposer","arguments":["[]","Only a body"]})",
        R"({"call":"_ombrelShowActivityView","arguments":[]})",
        R"({"call":"_ombrelHideActivityView","arguments":[]})",
        R"({"call":"_ombrelShowBezelActivityViewWithLabel","arguments":["Loading"]})",
        R"({"call":"_ombrelShowBezelActivityViewWithImage","arguments":["Saving","/tmp/bezel.png"]})",
        R"({"call":"_ombrelAskForReview","arguments":[3,24.5,"Rate","Please","123456"]})",
        R"({"call":"_ombrelAskForReviewImmediately","arguments":["Rate now","Please now","123456"]})",
        R"({"call":"_ombrelSetPopoverPoint","arguments":[12.5,40]})",
        R"({"call":"_ombrelPromptForPhoto","arguments":[256,2,0.8,false]})",
        R"({"call":"_ombrelPromptForMultiplePhotos","arguments":[4,128,0.7]})",
        R"({"call":"_ombrelResizeImageAtPath","arguments":["/tmp/resize.png",64,32]})",
        R"({"call":"_ombrelGetImageSize","arguments":["/tmp/resize.png"]})",
        R"({"call":"_ombrelSaveImageToPhotoAlbum","arguments":[")" + attachment + R"("]})",
        R"({"call":"_ombrelSaveImageToPhotoAlbum","arguments":["/nowhere/photo.png"]})",
        R"({"call":"_ombrelSetUrbanAirshipCredentials","arguments":["<redacted>","<redacted>","alias"]})",
        R"({"call":"_ombrelRegisterForRemoteNotifications","arguments":[7]})",
        R"({"call":"_ombrelGetEnabledRemoteNotificationTypes","arguments":[]})",
        R"({"call":"_ombrelSetBadgeCount","arguments":[5]})",
        R"({"call":"_ombrelGetBadgeCount","arguments":[]})",
        R"({"call":"_ombrelGetStatusBarOrientation","arguments":[]})",
        R"({"call":"_ombrelInlineWebViewShow","arguments":[1,2,300,200]})",
        R"({"call":"_ombrelInlineWebViewSetUrl","arguments":["http://127.0.0.1/inline"]})",
        R"({"call":"_ombrelInlineWebViewSetFrame","arguments":[5,6,7,8]})",
        R"({"call":"_ombrelInlineWebViewClose","arguments":[]})",
    };
    // The mail with a screenshot attaches the screen as a PNG.
    std::vector<std::string> journal = PluginJournalOf(PluginJournal(folder), "_ombrel");
    // The size of the captured PNG is not a fixed number, so this entry can't stand in the list
    // above. It is found by the part of its text after the size instead.
    const auto screenshotMail = std::find_if(
        journal.begin(), journal.end(),
        [](const std::string& line)
        {
            return line.find(R"("image/png","screenshot.png","dee@mail.invalid","Shot","See",true]})") !=
                   std::string::npos;
        });
    // This has to stop the test, because dereferencing or erasing the end iterator below would be
    // undefined behaviour.
    ASSERT_NE(screenshotMail, journal.end());
    // A reverse search from position 0 can only match at the very start, so a result of 0 means
    // the entry begins with this text. Together with the search above it covers everything but the
    // byte count.
    EXPECT_EQ(screenshotMail->rfind(
                  R"({"call":"_ombrelShowMailComposerWithRawAttachment","arguments":[{"bytes":)", 0),
              0u);
    // Removing the entry lets the rest be compared exactly. Its place among the other calls is
    // therefore not checked, but a second screenshot mail would stay in the journal and fail the
    // comparison. The iterator must not be used after this.
    journal.erase(screenshotMail);
    EXPECT_EQ(journal, expected);

    // The queries answer what a device without these services does; the badge is kept.
    for (const char* answer :
         {"can open False\n", "language en\n", "locale []\n", "localized []\n", "mail False sms False\n",
          "image size (0", "enabled types 7\n", "badge 5 orientation 1\n", "screenshot written True True\n",
          "texture 2x3\n", "missing texture failed\n", "screenshot null\n",
          "device token abcdef0123456789\n"})
        EXPECT_NE(run.output.find(answer), std::string::npos) << answer << "\n" << run.output;
    // The loop above proves only that a text occurs; the counts here and below also catch repeats.
    // Two screenshot requests come back as null, and two refusals are reported.
    EXPECT_EQ(LinesWith(run.output, "screenshot null").size(), 2u) << run.output;
    EXPECT_EQ(run.output.find("missing texture loaded"), std::string::npos) << run.output;
    // Four mails reach a composer: one plain, two with raw attachments and the one with the
    // screenshot. Each of them must produce its own result event.
    EXPECT_EQ(LinesWith(run.output, "event MailComposerFinishedWithResult [Sent]").size(), 4u) << run.output;
    EXPECT_EQ(LinesWith(run.output, "is refused").size(), 2u) << run.output;
    // A relative path is rejected for its form, and the absolute path in the next check for the
    // absent file. Neither attempt has an entry in the expected journal, so both must end before
    // the plug-in is called.
    EXPECT_NE(
        run.output.find("ShowMailComposerWithAttachment: 'attachment.txt' is not an absolute file path"),
        std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find("ShowMailComposerWithAttachment: there is no file '" + attachment + ".missing'"),
        std::string::npos)
        << run.output;

    // The answers of the calls, in call order.
    ExpectInOrder(run.output,
                  {
                      "event AlertViewClickedButton [No]\n",
                      "event AlertViewClickedButton [Only]\n",
                      "event AlertViewClickedButton [OK]\n",
                      "event AlertPromptEnteredText [Ada]\n",
                      "event AlertViewClickedButton [OK]\n",
                      "event AlertPromptEnteredTwoTexts [Ada] [Lovelace]\n",
                      "event DismissingViewController\n",
                      "event MailComposerFinishedWithResult [Sent]\n",
                      "event MailComposerFinishedWithResult [Sent]\n",
                      "event SmsComposerFinishedWithResult [Sent]\n",
                      "event SmsComposerFinishedWithResult [Sent]\n",
                      "event AlertViewClickedButton [Remind Me Later]\n",
                      "event AlertViewClickedButton [Remind Me Later]\n",
                      "event ImagePickerDidCancel\n",
                      "event ImagePickerDidCancel\n",
                      "event SaveImageToPhotoAlbumSucceeded\n",
                      "event SaveImageToPhotoAlbumFailed [No image file at '/nowhere/photo.png']\n",
                      "event RemoteRegistrationDidSucceed [abcdef0123456789]\n",
                      "event UrbanAirshipRegistrationDidFail [",
                  });
    // The success event alone would not show that anything was stored, so the copy in the album
    // folder is checked too.
    EXPECT_TRUE(std::filesystem::exists(folder.Join("Home/Library/PhotoAlbum/attachment.txt")));
    // The timeline's answers: a prompt answer splits at "|||" into one or two texts and more parts
    // raise nothing; a notification that is no JSON object arrives as none.
    for (const char* answer :
         {"event ImageSavedToDocuments [/picked/photo.png]\n", "event AlertPromptCancelled\n",
          "event AlertPromptEnteredTwoTexts [] [second]\n", "event RemoteRegistrationDidFail [no network]\n",
          "event UrbanAirshipRegistrationDidSucceed\n",
          "event RemoteNotificationWasReceived {\"aps\":{\"alert\":\"Attack\"}}\n",
          "event RemoteNotificationWasReceivedAtLaunch null\n",
          "event LocalNotificationWasReceived {\"alertBody\":\"War\",\"userInfo\":{\"k\":1}}\n",
          "event LocalNotificationWasReceivedAtLaunch {\"alertBody\":\"At launch\"}\n",
          "event PushRegistrationCompleted null\n"})
        EXPECT_NE(run.output.find(answer), std::string::npos) << answer << "\n" << run.output;
    // The presence checks above ignore order. Registration with the push server needs the device
    // token, so its completion has to follow the token event.
    ExpectInOrder(run.output,
                  {"event RemoteRegistrationDidSucceed [", "event PushRegistrationCompleted null\n"});
    // This text would appear if the three-part answer a|||b|||c were cut down to its first two
    // parts instead of being dropped.
    EXPECT_EQ(run.output.find("[a] [b]"), std::string::npos) << run.output;
    // The search text is also the beginning of the AtLaunch event's name, so the two lines are one
    // event of each kind.
    EXPECT_EQ(LinesWith(run.output, "event LocalNotificationWasReceived").size(), 2u) << run.output;

    // The push registration went out once, after the token arrived, with every value escaped.
    std::vector<std::string> registrations;
    // Other requests in the log are passed over, so only those to the push address are counted.
    for (const std::string& entry : server.GetRequestLog())
        if (entry.find("/files/push?") != std::string::npos)
            registrations.push_back(entry);
    // The count must hold before the first element is read, since an empty list has none.
    ASSERT_EQ(registrations.size(), 1u);
    std::string request = registrations[0];
    // Percent escapes may be written with capital or small hex digits, so the request is lowered
    // and the expected texts are all in small letters. Taking the character as unsigned matters
    // because tolower is undefined for negative values other than EOF.
    std::transform(request.begin(), request.end(), request.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The app value "game id&x=1" must arrive as game+id%26x%3d1; an unescaped & or = would split
    // it into further parameters. The device value is left out of the comparison.
    EXPECT_NE(request.find("?app=game+id%26x%3d1&device="), std::string::npos) << request;
    // The tags "tag one" and "a&b=c,d" are joined by a plain comma, while the comma inside the
    // second one becomes %2c. That difference is what keeps the two tags apart.
    EXPECT_NE(request.find("&token=abcdef0123456789&tags=tag+one,a%26b%3dc%2cd"), std::string::npos)
        << request;

    // The push service's credentials never show.
    const std::string journalText = [&]
    {
        // The complete journal is joined here, not just the entries selected by the "_ombrel"
        // filter above.
        std::string all;
        for (const std::string& line : PluginJournal(folder))
            all += line + "\n";
        return all;
    }();
    // The search covers the whole printed output and the whole journal, so a credential fails the
    // test wherever it turns up, not only in the call that sets it.
    for (const std::string& hidden : {key, secret})
    {
        EXPECT_EQ(run.output.find(hidden), std::string::npos);
        EXPECT_EQ(journalText.find(hidden), std::string::npos);
    }
}

// The scenario prints a marker when it switches the listener off, and the output is cut there.
// Each listener line must occur before the marker and must not occur after it. No timeline is
// passed, so the scenario raises the events itself.
TEST(DevicePluginPlayer, TheSampleListenerLogsEveryAnswerOnlyWhileEnabled)
{
    TempFolder folder;
    BuildServiceBundle(folder, "DeviceListenerScenario");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t disabled = run.output.find("listener disabled\n");
    // Without the marker the position would be npos, and the second substr below would throw.
    ASSERT_NE(disabled, std::string::npos) << run.output;
    const std::string before = run.output.substr(0, disabled);
    const std::string after = run.output.substr(disabled);
    // The braces are compared literally, as part of the printed text. The newline at the end of
    // each entry ties it to the end of a line, so longer text after the same words does not count
    // as a match.
    for (const char* line : {"dismissingViewControllerEvent\n",
                             "imagePickerDidCancelEvent\n",
                             "imageSavedToDocumentsEvent: {}\n",
                             "saveImageToPhotoAlbumFailedEvent: {}\n",
                             "saveImageToPhotoAlbumSucceededEvent\n",
                             "alertViewClickedButtonEvent: {}\n",
                             "alertPromptCancelledEvent\n",
                             "alertPromptEnteredTextEvent: {}\n",
                             "remoteRegistrationDidSucceedEvent: {}\n",
                             "send the device token to your push server now\n",
                             "remoteRegistrationDidFailEvent: {}\n",
                             "urbanAirshipRegistrationDidSucceedEvent\n",
                             "urbanAirshipRegistrationDidFailEvent: {}\n",
                             "remoteNotificationWasReceivedEvent\n",
                             "remoteNotificationWasReceivedAtLaunchEvent\n",
                             "localNotificationWasReceivedEvent\n",
                             "localNotificationWasReceivedAtLaunchEvent\n",
                             "mailComposerFinishedWithResultEvent: {}\n",
                             "smsComposerFinishedWithResultEvent: {}\n",
                             "alertPromptEnteredTwoTextsEvent. first: first, second: second\n"})
    {
        EXPECT_NE(before.find(line), std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(after.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // Finding the closing message in the second part shows that the scenario went on after the
    // switch, so the missing lines above are not just the result of an early end.
    EXPECT_NE(after.find("listener checked"), std::string::npos) << run.output;
}
