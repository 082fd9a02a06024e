using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using Tavrix;
using VornaEngine;

namespace Services.Social
{
// The social network's Graph API client: a REST client that adds the session's access token to
// every request and, before a Graph request, asks the social binding for a login session (having
// it log the user in first when there is none). Paths are relative to the base URL only: an
// absolute URL is refused, as the token would go to whatever host it names. The base URL and the
// profile-picture prefix are service settings. The two operations that need the application's
// secret are disabled: that secret belongs on a server, never in a game. Main thread.
public class FacebookGraphClient : RestClient
{
    public const string GraphUrlSetting = "VORNA_SOCIAL_GRAPH_URL";
    public const string PictureUrlSetting = "VORNA_SOCIAL_PICTURE_URL";
    const string DefaultGraphUrl = "https://graph.facebook.com/";
    const string PictureSuffix = "/picture?type=large";

    const string AccessTokenKey = "access_token";
    internal const string MethodKey = "method";
    public const string MessageKey = "message";
    public const string LinkKey = "link";
    public const string NameKey = "name";
    public const string PictureKey = "picture";
    public const string CaptionKey = "caption";
    const string BatchKey = "batch";
    public const string ScoreKey = "score";
    const string DataKey = "data";
    const string FeedPath = "me/feed";
    const string PhotosPath = "me/photos";
    public const string UserPath = "me";
    const string FriendsPath = "me/friends";
    const string ScoresSuffix = "/scores";
    public const string UserScoresPath = "me/scores";
    const string PermissionsPath = "me/permissions";
    const string GrantedText = "1";
    const string ServiceTrueText = "true";

    const string AbsoluteUrlRefusedText =
        "The Graph client sends requests to its base URL only; the absolute URL is refused: ";
    const string SecretOperationText =
        " is disabled: it needs the application's secret, which belongs on a server, not in the game.";
    const string PictureErrorText = "The profile picture could not be loaded: ";
    const string NoBindingText =
        "The social binding cannot be found to open a session; the Graph request is not sent: ";

    // Looked up at run time, as the binding lives beside the client in the plug-in module.
    internal static string BindingTypeName = "Services.Social.FacebookBinding";
    const string SessionTestName = "IsSessionValid";
    const string SessionGuardName = "RunWithValidSession";

    static FacebookGraphClient instance;

    public string AccessToken { get; set; }
    public string AppAccessToken { get; private set; }
    public bool UseBindingSessionCheck { get; set; }

    public static FacebookGraphClient Instance
    {
        get {
            if (instance == null)
                instance = new FacebookGraphClient();
            return instance;
        }
    }

    FacebookGraphClient()
    {
        BaseUrl = ServiceSettings.Get(GraphUrlSetting, DefaultGraphUrl);
        DebugRequests = false;
        ForceJson = true;
        UseBindingSessionCheck = true;
    }

    public void SetHostObjects(GameObject host, MonoBehaviour component)
    {
        VornaEngine.Object.DontDestroyOnLoad(host);
        SetHostObject(host);
        SetSurrogate(component);
    }

    public override IEnumerator Send(string path, RestVerb verb, IDictionary<string, object> parameters,
                                     Action<string, object> completion)
    {
        if (IsAbsoluteUrl(path))
            return Refuse(path, completion);
        if (parameters == null)
            parameters = new Dictionary<string, object>();
        if (!parameters.ContainsKey(AccessTokenKey))
            parameters[AccessTokenKey] = AccessToken;
        if (verb == RestVerb.Put || verb == RestVerb.Delete)
            parameters[MethodKey] = verb.ToString();
        return base.Send(path, verb, parameters, completion);
    }

    public void GraphRequest(string path, Action<string, object> completion)
    {
        GraphRequest(path, RestVerb.Get, null, completion);
    }

    public void GraphRequest(string path, RestVerb verb, Action<string, object> completion)
    {
        GraphRequest(path, verb, null, completion);
    }

    public void GraphRequest(string path, RestVerb verb, IDictionary<string, object> parameters,
                             Action<string, object> completion)
    {
        Action start = () => GetSurrogate().StartCoroutine(Send(path, verb, parameters, completion));
        if (IsSessionValid())
        {
            start();
            return;
        }
        // The binding logs the user in (and asks for publishing when posting) and then runs the
        // request; after a failed login it is dropped.
        MethodInfo guard = BindingMethod(SessionGuardName,
                                         BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public);
        if (guard == null)
        {
            Debug.LogError(NoBindingText + path);
            return;
        }
        try
        {
            guard.Invoke(null, new object[] { verb == RestVerb.Post, start });
        }
        catch (TargetInvocationException exception)
        {
            Debug.LogException(exception.InnerException ?? exception);
        }
    }

    // True when the binding says a session is open, or when the check is off; false when the
    // binding cannot be asked, so requests never go out without a session.
    public bool IsSessionValid()
    {
        if (!UseBindingSessionCheck)
            return true;
        MethodInfo test = BindingMethod(SessionTestName, BindingFlags.Static | BindingFlags.Public);
        if (test == null)
            return false;
        try
        {
            return (bool)test.Invoke(null, null);
        }
        catch (Exception exception)
            when (exception is TargetInvocationException || exception is InvalidCastException)
        {
            return false;
        }
    }

    public void PostMessage(string message, Action<string, object> completion)
    {
        GraphRequest(FeedPath, RestVerb.Post, new Dictionary<string, object> { { MessageKey, message } },
                     completion);
    }

    public void PostMessageWithLink(string message, string link, string linkName,
                                    Action<string, object> completion)
    {
        GraphRequest(FeedPath, RestVerb.Post,
                     new Dictionary<string, object> { { MessageKey, message },
                                                      { LinkKey, link },
                                                      { NameKey, linkName } },
                     completion);
    }

    public void PostMessageWithLinkAndImage(string message, string link, string linkName, string imageUrl,
                                            string caption, Action<string, object> completion)
    {
        GraphRequest(FeedPath, RestVerb.Post,
                     new Dictionary<string, object> { { MessageKey, message },
                                                      { LinkKey, link },
                                                      { NameKey, linkName },
                                                      { PictureKey, imageUrl },
                                                      { CaptionKey, caption } },
                     completion);
    }

    public void PostImage(byte[] image, string message, Action<string, object> completion)
    {
        GraphRequest(PhotosPath, RestVerb.Post,
                     new Dictionary<string, object> { { PictureKey, image }, { MessageKey, message } },
                     completion);
    }

    public void PostImageToAlbum(byte[] image, string caption, string albumPath,
                                 Action<string, object> completion)
    {
        GraphRequest(albumPath, RestVerb.Post,
                     new Dictionary<string, object> { { PictureKey, image }, { MessageKey, caption } },
                     completion);
    }

    public void GetMe(Action<string, FacebookMeResult> callback)
    {
        GraphRequest(UserPath, (error, result) => Convert(error, result, callback));
    }

    public void GetFriends(Action<string, FacebookFriendsResult> callback)
    {
        GraphRequest(FriendsPath, (error, result) => Convert(error, result, callback));
    }

    public void GetScores(string userId, Action<string, object> completion)
    {
        GraphRequest(userId + ScoresSuffix, completion);
    }

    public void BatchRequest(IList<FacebookBatchRequest> requests, Action<string, object> completion)
    {
        List<object> entries = new List<object>();
        foreach (FacebookBatchRequest request in requests)
            entries.Add(request.ToDictionary());
        Post("", new Dictionary<string, object> { { BatchKey, JsonFacade.Encode(entries) } }, completion);
    }

    public void ExtendAccessToken(string applicationId, string applicationSecret, Action<DateTime?> callback)
    {
        Debug.LogError("FacebookGraphClient.ExtendAccessToken" + SecretOperationText);
        if (callback != null)
            callback(null);
    }

    public void GetAppAccessToken(string applicationId, string applicationSecret, Action<string> callback)
    {
        Debug.LogError("FacebookGraphClient.GetAppAccessToken" + SecretOperationText);
        if (callback != null)
            callback(null);
    }

    public void CheckSessionValidityOnServer(Action<bool> callback)
    {
        Get(UserPath, (error, result) =>
                      {
                          if (callback != null)
                              callback(error == null && result is IDictionary<string, object>);
                      });
    }

    public void GetSessionPermissionsOnServer(Action<string, List<string>> callback)
    {
        Get(PermissionsPath,
            (error, result) =>
            {
                if (callback == null)
                    return;
                IDictionary<string, object> reply = result as IDictionary<string, object>;
                if (error != null || reply == null)
                {
                    callback(error, null);
                    return;
                }
                List<string> granted = new List<string>();
                object data;
                IList<object> list = reply.TryGetValue(DataKey, out data) ? data as IList<object> : null;
                IDictionary<string, object> first =
                    list != null && list.Count > 0 ? list[0] as IDictionary<string, object> : null;
                if (first != null)
                    foreach (KeyValuePair<string, object> permission in first)
                        if (permission.Value != null && permission.Value.ToString() == GrantedText)
                            granted.Add(permission.Key);
                callback(null, granted);
            });
    }

    public void PostScore(int score, Action<bool> callback)
    {
        Post(UserScoresPath,
             new Dictionary<string, object> { { ScoreKey, score.ToString(CultureInfo.InvariantCulture) } },
             (error, result) =>
             {
                 string text = result as string;
                 if (callback != null)
                     callback(error == null && text != null && text.ToLowerInvariant() == ServiceTrueText);
             });
    }

    public void FetchProfileImage(string userId, Action<Texture2D> callback)
    {
        GetSurrogate().StartCoroutine(FetchImage(
            ServiceSettings.Get(PictureUrlSetting, DefaultGraphUrl) + userId + PictureSuffix, callback));
    }

    IEnumerator FetchImage(string url, Action<Texture2D> callback)
    {
        WWW request = new WWW(url);
        yield return request;
        try
        {
            if (!string.IsNullOrEmpty(request.error))
            {
                Debug.Log(PictureErrorText + request.error);
                if (callback != null)
                    callback(null);
            }
            else if (callback != null)
                callback(request.texture);
        }
        finally
        {
            request.Dispose();
        }
    }

    static void Convert<T>(string error, object result, Action<string, T> callback)
        where T : class
    {
        if (callback == null)
            return;
        if (error != null)
            callback(error, null);
        else
            callback(null, JsonFacade.DecodeAs<T>(result));
    }

    static bool IsAbsoluteUrl(string path)
    {
        return path != null && (path.StartsWith("http", StringComparison.OrdinalIgnoreCase) ||
                                path.Contains("://") || path.StartsWith("//", StringComparison.Ordinal));
    }

    static IEnumerator Refuse(string path, Action<string, object> completion)
    {
        string text = AbsoluteUrlRefusedText + SecretRedactor.Redact(path);
        Debug.LogError(text);
        if (completion != null)
            completion(text, null);
        yield break;
    }

    static MethodInfo BindingMethod(string name, BindingFlags flags)
    {
        Type binding = typeof(FacebookGraphClient).Assembly.GetType(BindingTypeName);
        return binding != null ? binding.GetMethod(name, flags) : null;
    }
}
}
