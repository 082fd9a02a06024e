using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using Tavrix;

namespace Services.Social
{
// The social network's game-side half: login and permissions, dialogs, Graph requests through the
// native SDK, the composer and share dialog, app events. Off the device nothing is called and each
// operation answers its neutral value. Answers reach FacebookManager as plug-in messages; the
// session's access token follows every opened session into the Graph client. Main thread.
public static class FacebookBinding
{
    static readonly Action accessTokenCopier;

    [DllImport("__Internal")]
    static extern void _facebookInit();
    [DllImport("__Internal")]
    static extern string _facebookGetAppLaunchUrl();
    [DllImport("__Internal")]
    static extern void _facebookSetSessionLoginBehavior(int behavior);
    [DllImport("__Internal")]
    static extern void _facebookEnableFrictionlessRequests();
    [DllImport("__Internal")]
    static extern void _facebookRenewCredentialsForAllFacebookAccounts();
    [DllImport("__Internal")]
    static extern bool _facebookIsLoggedIn();
    [DllImport("__Internal")]
    static extern string _facebookGetFacebookAccessToken();
    [DllImport("__Internal")]
    static extern string _facebookGetSessionPermissions();
    [DllImport("__Internal")]
    static extern void
    _facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(string permissions,
                                                                           string urlSchemeSuffix);
    [DllImport("__Internal")]
    static extern void _facebookLoginWithRequestedPermissions(string permissions, string urlSchemeSuffix);
    [DllImport("__Internal")]
    static extern void _facebookReauthorizeWithReadPermissions(string permissions);
    [DllImport("__Internal")]
    static extern void _facebookReauthorizeWithPublishPermissions(string permissions, int audience);
    [DllImport("__Internal")]
    static extern void _facebookLogout();
    [DllImport("__Internal")]
    static extern void _facebookShowDialog(string dialog, string optionsJson);
    [DllImport("__Internal")]
    static extern void _facebookGraphRequest(string path, string method, string parametersJson);
    [DllImport("__Internal")]
    static extern bool _facebookCanUserUseFacebookComposer();
    [DllImport("__Internal")]
    static extern void _facebookShowFacebookComposer(string message, string imagePath, string link);
    [DllImport("__Internal")]
    static extern void _facebookShowFacebookShareDialog(string parametersJson);
    [DllImport("__Internal")]
    static extern void _facebookSetAppVersion(string version);
    [DllImport("__Internal")]
    static extern void _facebookLogEvent(string eventName);
    [DllImport("__Internal")]
    static extern void _facebookLogEventWithParameters(string eventName, string parametersJson);
    [DllImport("__Internal")]
    static extern void _facebookLogEventAndValueToSum(string eventName, double valueToSum);
    [DllImport("__Internal")]
    static extern void _facebookLogEventAndValueToSumWithParameters(string eventName, double valueToSum,
                                                                    string parametersJson);

    static FacebookBinding()
    {
        accessTokenCopier = () => FacebookGraphClient.Instance.AccessToken = GetAccessToken();
        FacebookManager.BeforeSessionOpenedEvent += accessTokenCopier;
    }

    public static void Init()
    {
        if (PluginPlatform.IsDevice)
            _facebookInit();
        FacebookGraphClient.Instance.AccessToken = GetAccessToken();
    }

    public static string GetAppLaunchUrl()
    {
        return PluginPlatform.IsDevice ? _facebookGetAppLaunchUrl() : "";
    }

    public static void SetSessionLoginBehavior(int behavior)
    {
        if (PluginPlatform.IsDevice)
            _facebookSetSessionLoginBehavior(behavior);
    }

    public static void EnableFrictionlessRequests()
    {
        if (PluginPlatform.IsDevice)
            _facebookEnableFrictionlessRequests();
    }

    public static void RenewCredentialsForAllFacebookAccounts()
    {
        if (PluginPlatform.IsDevice)
            _facebookRenewCredentialsForAllFacebookAccounts();
    }

    public static bool IsSessionValid()
    {
        return PluginPlatform.IsDevice && _facebookIsLoggedIn();
    }

    // Null on the device when no session is open.
    public static string GetAccessToken()
    {
        return PluginPlatform.IsDevice ? _facebookGetFacebookAccessToken() : "";
    }

    public static IList<object> GetSessionPermissions()
    {
        return PluginPlatform.IsDevice ? _facebookGetSessionPermissions().ListFromJson() : new List<object>();
    }

    public static void LoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(string[] permissions)
    {
        LoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(permissions, null);
    }

    public static void LoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(string[] permissions,
                                                                                     string urlSchemeSuffix)
    {
        if (PluginPlatform.IsDevice)
            _facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(
                PluginPlatform.Join(permissions), urlSchemeSuffix);
    }

    public static void Login()
    {
        LoginWithReadPermissions(new string[0]);
    }

    public static void LoginWithReadPermissions(string[] permissions)
    {
        LoginWithReadPermissions(permissions, null);
    }

    public static void LoginWithReadPermissions(string[] permissions, string urlSchemeSuffix)
    {
        if (PluginPlatform.IsDevice)
            _facebookLoginWithRequestedPermissions(PluginPlatform.Join(permissions), urlSchemeSuffix);
    }

    public static void ReauthorizeWithReadPermissions(string[] permissions)
    {
        if (PluginPlatform.IsDevice)
            _facebookReauthorizeWithReadPermissions(PluginPlatform.Join(permissions));
    }

    public static void ReauthorizeWithPublishPermissions(string[] permissions, int defaultAudience)
    {
        if (PluginPlatform.IsDevice)
            _facebookReauthorizeWithPublishPermissions(PluginPlatform.Join(permissions), defaultAudience);
    }

    public static void Logout()
    {
        if (PluginPlatform.IsDevice)
            _facebookLogout();
        FacebookGraphClient.Instance.AccessToken = "";
    }

    // Logs the user in first when no session is open.
    public static void ShowDialog(string dialog, IDictionary<string, object> options)
    {
        if (!PluginPlatform.IsDevice)
            return;
        string json = (options ?? new Dictionary<string, object>()).ToJson();
        if (json == null)
            return;
        if (IsSessionValid())
            _facebookShowDialog(dialog, json);
        else
            RunWithValidSession(false, () => _facebookShowDialog(dialog, json));
    }

    // Logs the user in (with publishing allowed) first when no session is open; parameters that
    // cannot be encoded send nothing.
    public static void GraphRequest(string path, string method, IDictionary<string, object> parameters)
    {
        if (!PluginPlatform.IsDevice)
            return;
        string json = parameters.ToJson();
        if (json == null)
            return;
        if (IsSessionValid())
            _facebookGraphRequest(path, method, json);
        else
            RunWithValidSession(true, () => _facebookGraphRequest(path, method, json));
    }

    public static bool CanUserUseFacebookComposer()
    {
        return PluginPlatform.IsDevice && _facebookCanUserUseFacebookComposer();
    }

    public static void ShowFacebookComposer(string message)
    {
        ShowFacebookComposer(message, null, null);
    }

    public static void ShowFacebookComposer(string message, string imagePath)
    {
        ShowFacebookComposer(message, imagePath, null);
    }

    public static void ShowFacebookComposer(string message, string imagePath, string link)
    {
        if (PluginPlatform.IsDevice)
            _facebookShowFacebookComposer(message, imagePath, link);
    }

    public static void ShowFacebookShareDialog(IDictionary<string, object> parameters)
    {
        if (PluginPlatform.IsDevice)
            _facebookShowFacebookShareDialog((parameters ?? new Dictionary<string, object>()).ToJson());
    }

    public static void SetAppVersion(string version)
    {
        if (PluginPlatform.IsDevice)
            _facebookSetAppVersion(version);
    }

    public static void LogEvent(string eventName)
    {
        LogEvent(eventName, null);
    }

    public static void LogEvent(string eventName, IDictionary<string, object> parameters)
    {
        if (!PluginPlatform.IsDevice)
            return;
        if (parameters == null)
            _facebookLogEvent(eventName);
        else
            _facebookLogEventWithParameters(eventName, parameters.ToJson());
    }

    public static void LogEvent(string eventName, double valueToSum)
    {
        LogEvent(eventName, valueToSum, null);
    }

    public static void LogEvent(string eventName, double valueToSum, IDictionary<string, object> parameters)
    {
        if (!PluginPlatform.IsDevice)
            return;
        if (parameters == null)
            _facebookLogEventAndValueToSum(eventName, valueToSum);
        else
            _facebookLogEventAndValueToSumWithParameters(eventName, valueToSum, parameters.ToJson());
    }

    // Runs the action once a session is open (and publishing allowed, when asked), logging the
    // user in first; the Graph client finds it by name.
    internal static void RunWithValidSession(bool publishNeeded, Action action)
    {
        new FacebookSessionGuard(publishNeeded, action).Start();
    }
}
}
