using System;
using System.Collections;
using System.Collections.Generic;
using Services.Flurry;
using Services.Social;
using Tavrix;
using VornaEngine;

// The social network, microblog, sharing and analytics bindings over the stand-in plug-ins, and
// the Graph client against a loopback Graph service: session guards, the token on every request,
// typed records, refused absolute URLs, and the answers raising the managers' events.
public class SocialScenario : PluginScenario
{
    int graphAnswers;

    IEnumerator Start()
    {
        timeLimit = 40f;
        Subscribe();
        FacebookGraphClient client = FacebookGraphClient.Instance;

        MicroblogSharingAndAnalytics();

        FacebookBinding.Init();
        Log("session " + FacebookBinding.IsSessionValid() + " token " +
            Describe(FacebookBinding.GetAccessToken()) + " client token " + Describe(client.AccessToken));
        Log("launch url " + Describe(FacebookBinding.GetAppLaunchUrl()) + " permissions " +
            Describe(FacebookBinding.GetSessionPermissions()) + " composer " +
            FacebookBinding.CanUserUseFacebookComposer());
        FacebookBinding.SetSessionLoginBehavior(2);
        FacebookBinding.EnableFrictionlessRequests();
        FacebookBinding.RenewCredentialsForAllFacebookAccounts();
        FacebookBinding.SetAppVersion("1.2");
        FacebookBinding.LogEvent("opened");
        FacebookBinding.LogEvent("level", new Dictionary<string, object> { { "n", 3L } });
        FacebookBinding.LogEvent("bought", 0.99);
        FacebookBinding.LogEvent("bought", 1.5, new Dictionary<string, object> { { "item", "rocket" } });

        // Guards waiting for a session: one waits at a time, each new one dropping the one before,
        // so the one login runs the Graph request's guard, the last.
        new FacebookSessionGuard(false, () => Log("first guard ran"));
        FacebookSessionGuard second = new FacebookSessionGuard(true, () => Log("second guard ran"));
        Log("waiting guard is the second " + (FacebookSessionGuard.Current == second));
        bool meAnswered = false;
        client.GetMe((error, me) =>
                     {
                         meAnswered = true;
                         Log(me != null ? "me " + me.id + " " + me.name + " " + me.location.name + " " +
                                              Describe(me.hometown)
                                        : "me error " + error);
                     });
        yield return WaitFor(() => meAnswered, "me");
        Log("after login: waiting guard " + (FacebookSessionGuard.Current != null) + " session " +
            FacebookBinding.IsSessionValid() + " permissions " +
            Describe(FacebookBinding.GetSessionPermissions()));

        Request(client, "own token", "me/mine", RestVerb.Get,
                new Dictionary<string, object> { { "access_token", "caller-token" } });
        Request(client, "put", "me/put", RestVerb.Put, new Dictionary<string, object> { { "x", "1" } });
        Request(client, "delete", "me/delete", RestVerb.Delete, null);
        Request(client, "plain", "me/plain", RestVerb.Get, null);
        Request(client, "list", "me/list", RestVerb.Get, null);
        Request(client, "absolute", "http://127.0.0.1:9/steal", RestVerb.Get, null);
        Request(client, "absolute upper", "HTTPS://127.0.0.1:9/steal", RestVerb.Post, null);
        client.GetScores("1234", Answered("scores"));
        client.PostMessage("Hello", Answered("post"));
        client.PostScore(42, ok => Answer("score posted " + ok));
        client.CheckSessionValidityOnServer(ok => Answer("valid on server " + ok));
        client.GetSessionPermissionsOnServer(
            (error, granted) => Answer("server permissions " + string.Join(",", granted.ToArray())));
        client.GetFriends((error, friends) => Answer("friends " + friends.data.Count + " " +
                                                     friends.data[0].name + " " + friends.paging.next));
        FacebookBatchRequest post = new FacebookBatchRequest("me/feed", "post");
        post.AddParameter("message", "a&b=c");
        post.AddParameter("x y", "1");
        client.BatchRequest(new List<FacebookBatchRequest> { post, new FacebookBatchRequest("me", "get") },
                            Answered("batch"));
        client.ExtendAccessToken("app", Setting("VORNA_TEST_APP_SECRET"),
                                 date => Log("extended " + date.HasValue));
        client.GetAppAccessToken("app", Setting("VORNA_TEST_APP_SECRET"),
                                 token => Log("app token " + Describe(token)));
        client.FetchProfileImage(
            "1234", texture => Answer("picture " +
                                      (texture != null ? texture.width + "x" + texture.height : "none")));
        yield return WaitFor(() => graphAnswers >= 15, "the Graph answers");

        // The binding's own answers.
        FacebookBinding.ShowDialog("feed", new Dictionary<string, object> {
            { "link", "http://127.0.0.1/x" }, { "access_token", Setting("VORNA_SOCIAL_ACCESS_TOKEN") }
        });
        FacebookBinding.ShowFacebookComposer("Short");
        FacebookBinding.ShowFacebookComposer("Look", "/tmp/shot.png", "http://127.0.0.1/l");
        FacebookBinding.ShowFacebookShareDialog(
            new Dictionary<string, object> { { "link", "http://127.0.0.1/s" } });
        FacebookBinding.ReauthorizeWithReadPermissions(new[] { "user_likes" });
        FacebookBinding.GraphRequest("me", "GET", new Dictionary<string, object> { { "fields", "id" } });
        FacebookBinding.LoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(new[] { "email" },
                                                                                      "suffix");
        yield return WaitForEvent("GraphRequestFailed");
        yield return WaitForEvent("SessionOpened", 2);

        // The timeline's answers have come (a login failure among them, which would end a guard
        // waiting now).
        yield return WaitForEvent("ShareDialogFailed");
        yield return WaitForEvent("SharingCancelled");

        // A publishing request without a session: login, then publishing, then the request.
        FacebookBinding.Logout();
        Log("after logout " + Describe(client.AccessToken) + " " + FacebookBinding.IsSessionValid());
        FacebookBinding.GraphRequest("me/feed", "POST",
                                     new Dictionary<string, object> { { "message", "hi" } });
        yield return WaitForEvent("GraphRequestFailed", 2);
        Log("published with " + Describe(FacebookBinding.GetSessionPermissions()));
        Finish("social checked");
    }

    void MicroblogSharingAndAnalytics()
    {
        TwitterBinding.Init(Setting("VORNA_TEST_MICROBLOG_KEY"), Setting("VORNA_TEST_MICROBLOG_SECRET"));
        Log("microblog " + TwitterBinding.IsLoggedIn() + " " + Describe(TwitterBinding.LoggedInUsername()));
        TwitterBinding.PerformRequest("GET", "1.1/account/verify_credentials.json", null);
        TwitterBinding.ShowOauthLoginDialog();
        TwitterBinding.PostStatusUpdate("Hello world");
        TwitterBinding.PostStatusUpdateWithImage("Pic", "/tmp/pic.png");
        TwitterBinding.GetHomeTimeline();
        Log("sheet " + TwitterBinding.IsTweetSheetSupported() + " " + TwitterBinding.CanUserTweet() +
            " user " + TwitterBinding.LoggedInUsername());
        TwitterBinding.ShowTweetComposer("Tweet");
        TwitterBinding.ShowTweetComposer("Tweet", "/tmp/t.png");
        TwitterBinding.ShowTweetComposer("Tweet", "/tmp/t.png", "http://127.0.0.1/t");
        TwitterBinding.Logout();

        SharingBinding.ShareItems(new[] { "Look", "http://127.0.0.1/x" });
        SharingBinding.ShareItems(new[] { "Only" }, new[] { "print" });
        SharingBinding.SetPopoverPosition(10f, 20.5f);

        FlurryAnalytics.StartSession(Setting("VORNA_TEST_ANALYTICS_KEY"));
        FlurryAnalytics.LogEvent("start");
        FlurryAnalytics.LogEvent("timed", true);
        FlurryAnalytics.LogEventWithParameters("with", new Dictionary<string, string> { { "a", "1" } },
                                               false);
        FlurryAnalytics.LogEventWithParameters("none", null, true);
        FlurryAnalytics.EndTimedEvent("timed");
        FlurryAnalytics.EndTimedEvent("timed", new Dictionary<string, string> { { "b", "2" } });
        FlurryAnalytics.SetAge(33);
        FlurryAnalytics.SetGender("f");
        FlurryAnalytics.SetUserId("u1");
        FlurryAnalytics.SetSessionReportsOnCloseEnabled(true);
        FlurryAnalytics.SetSessionReportsOnPauseEnabled(false);
    }

    void Request(FacebookGraphClient client, string name, string path, RestVerb verb,
                 IDictionary<string, object> parameters)
    {
        client.GraphRequest(path, verb, parameters, Answered(name));
    }

    Action<string, object> Answered(string name)
    {
        return (error, result) =>
                   Answer("graph " + name + ": " + (error != null ? "error " + error : Kind(result)));
    }

    void Answer(string text)
    {
        graphAnswers++;
        Log(text);
    }

    static string Kind(object result)
    {
        if (result is string)
            return "text " + result;
        if (result is IList<object>)
            return "list " + JsonFacade.Encode(result);
        return "object " + JsonFacade.Encode(result);
    }

    void Subscribe()
    {
        FacebookManager.SessionOpenedEvent += () => Event("SessionOpened");
        FacebookManager.BeforeSessionOpenedEvent += () => Event("BeforeSessionOpened");
        FacebookManager.LoginFailedEvent += error => Event("LoginFailed", error);
        FacebookManager.DialogCompletedWithUrlEvent += url => Event("DialogCompletedWithUrl", url);
        FacebookManager.DialogFailedEvent += error => Event("DialogFailed", error);
        FacebookManager.GraphRequestCompletedEvent += result => Event("GraphRequestCompleted", result);
        FacebookManager.GraphRequestFailedEvent += error => Event("GraphRequestFailed", error);
        FacebookManager.FacebookComposerCompletedEvent += posted =>
            Event("FacebookComposerCompleted", posted);
        FacebookManager.ReauthorizationSucceededEvent += () => Event("ReauthorizationSucceeded");
        FacebookManager.ReauthorizationFailedEvent += error => Event("ReauthorizationFailed", error);
        FacebookManager.ShareDialogSucceededEvent += results => Event("ShareDialogSucceeded", results);
        FacebookManager.ShareDialogFailedEvent += error => Event("ShareDialogFailed", error);
        TwitterManager.LoginSucceededEvent += user => Event("MicroblogLoginSucceeded", user);
        TwitterManager.LoginFailedEvent += error => Event("MicroblogLoginFailed", error);
        TwitterManager.RequestSucceededEvent += reply => Event("MicroblogRequestSucceeded", reply);
        TwitterManager.RequestFailedEvent += error => Event("MicroblogRequestFailed", error);
        TwitterManager.TweetSheetCompletedEvent += sent => Event("TweetSheetCompleted", sent);
        SharingManager.SharingFinishedWithActivityTypeEvent += activity =>
            Event("SharingFinishedWithActivityType", activity);
        SharingManager.SharingCancelledEvent += () => Event("SharingCancelled");
    }
}
