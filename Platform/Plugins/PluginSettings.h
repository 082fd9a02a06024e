#pragma once
// What the stand-in plug-ins answer, from the running machine like the scripts' service settings:
// an environment variable of the setting's name, else the member of that name in the JSON object
// of the file VORNA_SERVICE_SETTINGS names. Values are never logged.
#include <string>

namespace PluginSetting
{
// Device services.
constexpr const char* kAlertButton = "VORNA_PLUGIN_ALERT_BUTTON"; // index of the button pressed (0)
constexpr const char* kPromptText = "VORNA_PLUGIN_PROMPT_TEXT";   // text typed into a prompt;
constexpr const char* kPromptSecondText = "VORNA_PLUGIN_PROMPT_SECOND_TEXT"; // unset: it is cancelled
constexpr const char* kComposerResult = "VORNA_PLUGIN_COMPOSER_RESULT";      // Sent, Saved, Failed, Cancelled
constexpr const char* kDeviceToken = "VORNA_PLUGIN_DEVICE_TOKEN";            // hex; unset: registration fails
constexpr const char* kShareActivity = "VORNA_PLUGIN_SHARE_ACTIVITY";        // chosen; unset: cancelled
// Social network: "open" (a cached session opens at start), "login" (logins succeed) or "fail".
constexpr const char* kSocialSession = "VORNA_SOCIAL_SESSION";
constexpr const char* kSocialAccessToken = "VORNA_SOCIAL_ACCESS_TOKEN";
// Microblog: "open", "login", "fail" or "cancel" (the user closes the login dialog).
constexpr const char* kMicroblogSession = "VORNA_MICROBLOG_SESSION";
constexpr const char* kMicroblogUser = "VORNA_MICROBLOG_USER";
// Cloud: "available" (the default) or "unavailable" (no account: no document store, no
// identity; the key-value store still keeps values on the device).
constexpr const char* kCloud = "VORNA_CLOUD";
constexpr const char* kCloudFolder = "VORNA_CLOUD_FOLDER"; // default <home>/Library/Cloud
constexpr const char* kCloudIdentity = "VORNA_CLOUD_IDENTITY";
} // namespace PluginSetting

// The setting's text, or the fallback when neither source sets it (or sets it empty).
std::string GetPluginSetting(const char* name, const std::string& fallback = std::string());
