// The social plug-in's stand-in: the social network's session (opened, refused or cached as
// "VORNA_SOCIAL_SESSION" says) with its permissions and dialogs, the microblog's login and
// requests, and the share sheet. Nothing leaves the device: requests the native SDKs would send
// are answered as failed, and the composers and sheets finish as the settings choose.
#include "Platform/Plugins/PluginCall.h"
#include "Platform/Plugins/PluginSettings.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Platform/Plugins/PluginTexts.h"

#include <algorithm>
#include <mutex>
#include <sstream>

namespace
{
constexpr const char* kSocialManager = "FacebookManager";
constexpr const char* kMicroblogManager = "TwitterManager";
constexpr const char* kSharingManager = "SharingManager";
constexpr const char* kDefaultSocialToken = "stand-in-session-token";
constexpr const char* kBasicPermission = "public_profile";
constexpr const char* kDefaultMicroblogUser = "player";
constexpr const char* kNotLoggedInText = "User is not logged in";
constexpr const char* kNoDataText = "Unknown error. No data returned and no network error occurred";
constexpr const char* kLoginRefusedError =
    R"({"domain":"VornaSocial","code":2,"message":"The login was refused"})";
constexpr const char* kNoSessionError = R"({"domain":"VornaSocial","code":3,"message":"No session is open"})";
constexpr const char* kNoGraphError =
    R"({"domain":"VornaSocial","code":4,"message":"The social plug-in sends no Graph requests from this device"})";

struct SocialPluginState
{
    std::mutex mutex;
    bool sessionOpen = false;
    std::vector<std::string> permissions;
    bool microblogLoggedIn = false;
};

SocialPluginState& SocialState()
{
    static SocialPluginState state;
    return state;
}

std::string SocialSessionSetting()
{
    return GetPluginSetting(PluginSetting::kSocialSession, "fail");
}

std::string SocialToken()
{
    return GetPluginSetting(PluginSetting::kSocialAccessToken, kDefaultSocialToken);
}

void AnswerSocial(const char* method, const std::string& text = std::string())
{
    GetPluginStandIn().Answer(kSocialManager, method, text);
}

void AnswerMicroblog(const char* method, const std::string& text = std::string())
{
    GetPluginStandIn().Answer(kMicroblogManager, method, text);
}

// Permission lists arrive joined with ",".
void AddPermissions(std::vector<std::string>& permissions, PluginText joined)
{
    std::istringstream list(PluginString(joined));
    for (std::string permission; std::getline(list, permission, ',');)
        if (!permission.empty() &&
            std::find(permissions.begin(), permissions.end(), permission) == permissions.end())
            permissions.push_back(permission);
}

bool SocialSessionOpen()
{
    SocialPluginState& state = SocialState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.sessionOpen;
}

void OpenSocialSession(PluginText permissions)
{
    {
        SocialPluginState& state = SocialState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.sessionOpen = true;
        AddPermissions(state.permissions, kBasicPermission);
        AddPermissions(state.permissions, permissions);
    }
    AnswerSocial("sessionOpened", SocialToken());
}

void Login(PluginText permissions)
{
    const std::string setting = SocialSessionSetting();
    if (SocialSessionOpen() || setting == "open" || setting == "login")
        OpenSocialSession(permissions);
    else
        AnswerSocial("loginFailed", kLoginRefusedError);
}

void Reauthorize(PluginText permissions)
{
    // Nothing happens without a session.
    if (!SocialSessionOpen())
        return;
    {
        SocialPluginState& state = SocialState();
        std::lock_guard<std::mutex> lock(state.mutex);
        AddPermissions(state.permissions, permissions);
    }
    AnswerSocial("reauthorizationSucceeded");
}

bool ComposerSends()
{
    return GetPluginSetting(PluginSetting::kComposerResult, "Cancelled") == "Sent";
}

bool MicroblogLoggedIn()
{
    SocialPluginState& state = SocialState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.microblogLoggedIn;
}

void AnswerMicroblogRequest()
{
    AnswerMicroblog("requestFailed", MicroblogLoggedIn() ? kNoDataText : kNotLoggedInText);
}
} // namespace

void _facebookInit()
{
    PluginCall("_facebookInit");
    if (SocialSessionSetting() == "open")
        OpenSocialSession(nullptr);
}

char* _facebookGetAppLaunchUrl()
{
    PluginCall("_facebookGetAppLaunchUrl");
    return NewPluginText("");
}

void _facebookSetSessionLoginBehavior(int32_t behavior)
{
    PluginCall("_facebookSetSessionLoginBehavior").Int(behavior);
}

void _facebookEnableFrictionlessRequests()
{
    PluginCall("_facebookEnableFrictionlessRequests");
}

void _facebookRenewCredentialsForAllFacebookAccounts()
{
    PluginCall("_facebookRenewCredentialsForAllFacebookAccounts");
}

PluginBool _facebookIsLoggedIn()
{
    PluginCall("_facebookIsLoggedIn");
    return SocialSessionOpen() ? 1 : 0;
}

char* _facebookGetFacebookAccessToken()
{
    PluginCall("_facebookGetFacebookAccessToken");
    return SocialSessionOpen() ? NewPluginText(SocialToken()) : nullptr;
}

char* _facebookGetSessionPermissions()
{
    PluginCall("_facebookGetSessionPermissions");
    SocialPluginState& state = SocialState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return NewPluginText(
        PluginTextListJson(state.sessionOpen ? state.permissions : std::vector<std::string>()));
}

void _facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(PluginText permissions,
                                                                            PluginText urlSchemeSuffix)
{
    PluginCall("_facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions")
        .Text(permissions)
        .Text(urlSchemeSuffix);
    Login(permissions);
}

void _facebookLoginWithRequestedPermissions(PluginText permissions, PluginText urlSchemeSuffix)
{
    PluginCall("_facebookLoginWithRequestedPermissions").Text(permissions).Text(urlSchemeSuffix);
    Login(permissions);
}

void _facebookReauthorizeWithReadPermissions(PluginText permissions)
{
    PluginCall("_facebookReauthorizeWithReadPermissions").Text(permissions);
    Reauthorize(permissions);
}

void _facebookReauthorizeWithPublishPermissions(PluginText permissions, int32_t audience)
{
    PluginCall("_facebookReauthorizeWithPublishPermissions").Text(permissions).Int(audience);
    Reauthorize(permissions);
}

void _facebookLogout()
{
    PluginCall("_facebookLogout");
    SocialPluginState& state = SocialState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sessionOpen = false;
    state.permissions.clear();
}

void _facebookShowDialog(PluginText dialog, PluginText optionsJson)
{
    PluginCall("_facebookShowDialog").Text(dialog).Json(optionsJson);
    if (SocialSessionOpen())
        AnswerSocial("dialogCompletedWithUrl", "fbconnect://success");
    else
        AnswerSocial("dialogFailedWithError", kNoSessionError);
}

void _facebookGraphRequest(PluginText path, PluginText method, PluginText parametersJson)
{
    PluginCall("_facebookGraphRequest").Text(path).Text(method).Json(parametersJson);
    AnswerSocial("graphRequestFailed", kNoGraphError);
}

PluginBool _facebookCanUserUseFacebookComposer()
{
    PluginCall("_facebookCanUserUseFacebookComposer");
    return 0;
}

void _facebookShowFacebookComposer(PluginText message, PluginText imagePath, PluginText link)
{
    PluginCall("_facebookShowFacebookComposer").Text(message).Text(imagePath).Text(link);
    AnswerSocial("facebookComposerCompleted", ComposerSends() ? "1" : "0");
}

void _facebookShowFacebookShareDialog(PluginText parametersJson)
{
    PluginCall("_facebookShowFacebookShareDialog").Json(parametersJson);
    AnswerSocial("shareDialogSucceeded", ComposerSends()
                                             ? R"({"didComplete":true,"completionGesture":"post"})"
                                             : R"({"didComplete":true,"completionGesture":"cancel"})");
}

void _facebookSetAppVersion(PluginText version)
{
    PluginCall("_facebookSetAppVersion").Text(version);
}

void _facebookLogEvent(PluginText eventName)
{
    PluginCall("_facebookLogEvent").Text(eventName);
}

void _facebookLogEventWithParameters(PluginText eventName, PluginText parametersJson)
{
    PluginCall("_facebookLogEventWithParameters").Text(eventName).Json(parametersJson);
}

void _facebookLogEventAndValueToSum(PluginText eventName, double valueToSum)
{
    PluginCall("_facebookLogEventAndValueToSum").Text(eventName).Double(valueToSum);
}

void _facebookLogEventAndValueToSumWithParameters(PluginText eventName, double valueToSum,
                                                  PluginText parametersJson)
{
    PluginCall("_facebookLogEventAndValueToSumWithParameters")
        .Text(eventName)
        .Double(valueToSum)
        .Json(parametersJson);
}

void _sharingShareItems(PluginText itemsJson, PluginText excludedActivityTypesJson)
{
    PluginCall("_sharingShareItems").Json(itemsJson).Json(excludedActivityTypesJson);
    const std::string activity = GetPluginSetting(PluginSetting::kShareActivity);
    if (activity.empty())
        GetPluginStandIn().Answer(kSharingManager, "sharingCancelled", "");
    else
        GetPluginStandIn().Answer(kSharingManager, "sharingFinishedWithActivityType", activity);
}

void _sharingSetPopoverPosition(float x, float y)
{
    PluginCall("_sharingSetPopoverPosition").Float(x).Float(y);
}

void _twitterInit(PluginText consumerKey, PluginText consumerSecret)
{
    PluginCall("_twitterInit").Secret(consumerKey).Secret(consumerSecret);
    if (GetPluginSetting(PluginSetting::kMicroblogSession, "fail") == "open")
    {
        SocialPluginState& state = SocialState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.microblogLoggedIn = true;
    }
}

PluginBool _twitterIsLoggedIn()
{
    PluginCall("_twitterIsLoggedIn");
    return MicroblogLoggedIn() ? 1 : 0;
}

char* _twitterLoggedInUsername()
{
    PluginCall("_twitterLoggedInUsername");
    return NewPluginText(MicroblogLoggedIn()
                             ? GetPluginSetting(PluginSetting::kMicroblogUser, kDefaultMicroblogUser)
                             : std::string());
}

void _twitterShowOauthLoginDialog()
{
    PluginCall("_twitterShowOauthLoginDialog");
    const std::string setting = GetPluginSetting(PluginSetting::kMicroblogSession, "fail");
    if (setting == "cancel")
    {
        AnswerMicroblog("loginFailed", "cancelled");
        return;
    }
    if (setting != "open" && setting != "login")
    {
        AnswerMicroblog("loginFailed", "The service refused the login");
        return;
    }
    {
        SocialPluginState& state = SocialState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.microblogLoggedIn = true;
    }
    AnswerMicroblog("loginSucceeded", GetPluginSetting(PluginSetting::kMicroblogUser, kDefaultMicroblogUser));
}

void _twitterLogout()
{
    PluginCall("_twitterLogout");
    SocialPluginState& state = SocialState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.microblogLoggedIn = false;
}

void _twitterPostStatusUpdateWithImage(PluginText status, PluginText imagePath)
{
    PluginCall("_twitterPostStatusUpdateWithImage").Text(status).Text(imagePath);
    AnswerMicroblogRequest();
}

void _twitterPerformRequest(PluginText method, PluginText path, PluginText parametersJson)
{
    PluginCall("_twitterPerformRequest").Text(method).Text(path).Json(parametersJson);
    AnswerMicroblogRequest();
}

PluginBool _twitterIsTweetSheetSupported()
{
    PluginCall("_twitterIsTweetSheetSupported");
    return 0;
}

PluginBool _twitterCanUserTweet()
{
    PluginCall("_twitterCanUserTweet");
    return 0;
}

void _twitterShowTweetComposer(PluginText message, PluginText imagePath, PluginText link)
{
    PluginCall("_twitterShowTweetComposer").Text(message).Text(imagePath).Text(link);
    AnswerMicroblog("tweetSheetCompleted", ComposerSends() ? "1" : "0");
}
