#pragma once
// The native entry points of the plug-ins as the managed bindings call them (platform invoke,
// "__Internal"): texts are UTF-8 C strings (null for "no text"), booleans 32-bit integers, and a
// returned text is a malloc'ed copy that the caller frees. Exported under their own names.
#include <cstdint>

#define VORNA_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

using PluginBool = int32_t;
using PluginText = const char*;

// Device services ("OmbrelManager" gets the answers).
VORNA_PLUGIN_EXPORT PluginBool _ombrelApplicationCanOpenUrl(PluginText url);
VORNA_PLUGIN_EXPORT char* _ombrelGetCurrentLanguage();
VORNA_PLUGIN_EXPORT char* _ombrelLocaleObjectForKey(PluginBool useAutoUpdatingLocale, PluginText key);
VORNA_PLUGIN_EXPORT char* _ombrelGetLocalizedString(PluginText key, PluginText defaultText);
VORNA_PLUGIN_EXPORT void _ombrelShowAlertWithTitleMessageAndButtons(PluginText title, PluginText message,
                                                                    PluginText buttonsJson);
VORNA_PLUGIN_EXPORT void _ombrelShowPromptWithOneField(PluginText title, PluginText message,
                                                       PluginText placeholder, PluginBool autocorrect);
VORNA_PLUGIN_EXPORT void _ombrelShowPromptWithTwoFields(PluginText title, PluginText message,
                                                        PluginText firstPlaceholder,
                                                        PluginText secondPlaceholder, PluginBool autocorrect);
VORNA_PLUGIN_EXPORT void _ombrelShowWebPage(PluginText url, PluginBool showControls);
VORNA_PLUGIN_EXPORT PluginBool _ombrelIsEmailAvailable();
VORNA_PLUGIN_EXPORT PluginBool _ombrelIsSMSAvailable();
VORNA_PLUGIN_EXPORT void _ombrelShowMailComposer(PluginText recipient, PluginText subject, PluginText body,
                                                 PluginBool isHtml);
VORNA_PLUGIN_EXPORT void _ombrelShowMailComposerWithRawAttachment(const uint8_t* bytes, int32_t count,
                                                                  PluginText mimeType, PluginText fileName,
                                                                  PluginText recipient, PluginText subject,
                                                                  PluginText body, PluginBool isHtml);
VORNA_PLUGIN_EXPORT void _ombrelShowSMSComposer(PluginText recipientsJson, PluginText body);
VORNA_PLUGIN_EXPORT void _ombrelShowActivityView();
VORNA_PLUGIN_EXPORT void _ombrelHideActivityView();
VORNA_PLUGIN_EXPORT void _ombrelShowBezelActivityViewWithLabel(PluginText label);
VORNA_PLUGIN_EXPORT void _ombrelShowBezelActivityViewWithImage(PluginText label, PluginText imagePath);
VORNA_PLUGIN_EXPORT void _ombrelAskForReview(int32_t launchesBeforePrompt, float hoursBetweenPrompts,
                                             PluginText title, PluginText message,
                                             PluginText storeIdentifier);
VORNA_PLUGIN_EXPORT void _ombrelAskForReviewImmediately(PluginText title, PluginText message,
                                                        PluginText storeIdentifier);
VORNA_PLUGIN_EXPORT void _ombrelSetPopoverPoint(float x, float y);
VORNA_PLUGIN_EXPORT void _ombrelPromptForPhoto(float scaledSize, int32_t source, float jpegQuality,
                                               PluginBool allowEditing);
VORNA_PLUGIN_EXPORT void _ombrelPromptForMultiplePhotos(int32_t mostPhotos, float scaledSize,
                                                        float jpegQuality);
VORNA_PLUGIN_EXPORT void _ombrelResizeImageAtPath(PluginText path, float width, float height);
VORNA_PLUGIN_EXPORT char* _ombrelGetImageSize(PluginText path);
VORNA_PLUGIN_EXPORT void _ombrelSaveImageToPhotoAlbum(PluginText path);
VORNA_PLUGIN_EXPORT void _ombrelSetUrbanAirshipCredentials(PluginText applicationKey,
                                                           PluginText applicationSecret, PluginText alias);
VORNA_PLUGIN_EXPORT void _ombrelRegisterForRemoteNotifications(int32_t types);
VORNA_PLUGIN_EXPORT int32_t _ombrelGetEnabledRemoteNotificationTypes();
VORNA_PLUGIN_EXPORT int32_t _ombrelGetBadgeCount();
VORNA_PLUGIN_EXPORT void _ombrelSetBadgeCount(int32_t count);
VORNA_PLUGIN_EXPORT int32_t _ombrelGetStatusBarOrientation();
VORNA_PLUGIN_EXPORT void _ombrelInlineWebViewShow(int32_t x, int32_t y, int32_t width, int32_t height);
VORNA_PLUGIN_EXPORT void _ombrelInlineWebViewClose();
VORNA_PLUGIN_EXPORT void _ombrelInlineWebViewSetUrl(PluginText url);
VORNA_PLUGIN_EXPORT void _ombrelInlineWebViewSetFrame(int32_t x, int32_t y, int32_t width, int32_t height);

// Analytics (no answers).
VORNA_PLUGIN_EXPORT void _flurryStartSession(PluginText apiKey);
VORNA_PLUGIN_EXPORT void _flurryLogEvent(PluginText eventName, PluginBool timed);
VORNA_PLUGIN_EXPORT void _flurryLogEventWithParameters(PluginText eventName, PluginText parametersJson,
                                                       PluginBool timed);
VORNA_PLUGIN_EXPORT void _flurryEndTimedEvent(PluginText eventName, PluginText parametersJson);
VORNA_PLUGIN_EXPORT void _flurrySetAge(int32_t age);
VORNA_PLUGIN_EXPORT void _flurrySetGender(PluginText gender);
VORNA_PLUGIN_EXPORT void _flurrySetUserId(PluginText userId);
VORNA_PLUGIN_EXPORT void _flurrySetSessionReportsOnCloseEnabled(PluginBool enabled);
VORNA_PLUGIN_EXPORT void _flurrySetSessionReportsOnPauseEnabled(PluginBool enabled);

// Social network ("FacebookManager").
VORNA_PLUGIN_EXPORT void _facebookInit();
VORNA_PLUGIN_EXPORT char* _facebookGetAppLaunchUrl();
VORNA_PLUGIN_EXPORT void _facebookSetSessionLoginBehavior(int32_t behavior);
VORNA_PLUGIN_EXPORT void _facebookEnableFrictionlessRequests();
VORNA_PLUGIN_EXPORT void _facebookRenewCredentialsForAllFacebookAccounts();
VORNA_PLUGIN_EXPORT PluginBool _facebookIsLoggedIn();
VORNA_PLUGIN_EXPORT char* _facebookGetFacebookAccessToken();
VORNA_PLUGIN_EXPORT char* _facebookGetSessionPermissions();
VORNA_PLUGIN_EXPORT void
_facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions(PluginText permissions,
                                                                       PluginText urlSchemeSuffix);
VORNA_PLUGIN_EXPORT void _facebookLoginWithRequestedPermissions(PluginText permissions,
                                                                PluginText urlSchemeSuffix);
VORNA_PLUGIN_EXPORT void _facebookReauthorizeWithReadPermissions(PluginText permissions);
VORNA_PLUGIN_EXPORT void _facebookReauthorizeWithPublishPermissions(PluginText permissions, int32_t audience);
VORNA_PLUGIN_EXPORT void _facebookLogout();
VORNA_PLUGIN_EXPORT void _facebookShowDialog(PluginText dialog, PluginText optionsJson);
VORNA_PLUGIN_EXPORT void _facebookGraphRequest(PluginText path, PluginText method, PluginText parametersJson);
VORNA_PLUGIN_EXPORT PluginBool _facebookCanUserUseFacebookComposer();
VORNA_PLUGIN_EXPORT void _facebookShowFacebookComposer(PluginText message, PluginText imagePath,
                                                       PluginText link);
VORNA_PLUGIN_EXPORT void _facebookShowFacebookShareDialog(PluginText parametersJson);
VORNA_PLUGIN_EXPORT void _facebookSetAppVersion(PluginText version);
VORNA_PLUGIN_EXPORT void _facebookLogEvent(PluginText eventName);
VORNA_PLUGIN_EXPORT void _facebookLogEventWithParameters(PluginText eventName, PluginText parametersJson);
VORNA_PLUGIN_EXPORT void _facebookLogEventAndValueToSum(PluginText eventName, double valueToSum);
VORNA_PLUGIN_EXPORT void _facebookLogEventAndValueToSumWithParameters(PluginText eventName, double valueToSum,
                                                                      PluginText parametersJson);

// Share sheet ("SharingManager") and microblog ("TwitterManager").
VORNA_PLUGIN_EXPORT void _sharingShareItems(PluginText itemsJson, PluginText excludedActivityTypesJson);
VORNA_PLUGIN_EXPORT void _sharingSetPopoverPosition(float x, float y);
VORNA_PLUGIN_EXPORT void _twitterInit(PluginText consumerKey, PluginText consumerSecret);
VORNA_PLUGIN_EXPORT PluginBool _twitterIsLoggedIn();
VORNA_PLUGIN_EXPORT char* _twitterLoggedInUsername();
VORNA_PLUGIN_EXPORT void _twitterShowOauthLoginDialog();
VORNA_PLUGIN_EXPORT void _twitterLogout();
VORNA_PLUGIN_EXPORT void _twitterPostStatusUpdateWithImage(PluginText status, PluginText imagePath);
VORNA_PLUGIN_EXPORT void _twitterPerformRequest(PluginText method, PluginText path,
                                                PluginText parametersJson);
VORNA_PLUGIN_EXPORT PluginBool _twitterIsTweetSheetSupported();
VORNA_PLUGIN_EXPORT PluginBool _twitterCanUserTweet();
VORNA_PLUGIN_EXPORT void _twitterShowTweetComposer(PluginText message, PluginText imagePath, PluginText link);

// Cloud key-value store and documents ("iCloudManager").
VORNA_PLUGIN_EXPORT PluginBool _iCloudSynchronize();
VORNA_PLUGIN_EXPORT char* _iCloudUbiquityIdentityToken();
VORNA_PLUGIN_EXPORT void _iCloudRemoveObjectForKey(PluginText key);
VORNA_PLUGIN_EXPORT PluginBool _iCloudHasKey(PluginText key);
VORNA_PLUGIN_EXPORT char* _iCloudStringForKey(PluginText key);
VORNA_PLUGIN_EXPORT char* _iCloudAllKeys();
VORNA_PLUGIN_EXPORT void _iCloudRemoveAll();
VORNA_PLUGIN_EXPORT void _iCloudSetString(PluginText value, PluginText key);
VORNA_PLUGIN_EXPORT char* _iCloudDictionaryForKey(PluginText key);
VORNA_PLUGIN_EXPORT void _iCloudSetDictionary(PluginText json, PluginText key);
VORNA_PLUGIN_EXPORT float _iCloudDoubleForKey(PluginText key);
VORNA_PLUGIN_EXPORT void _iCloudSetDouble(double value, PluginText key);
VORNA_PLUGIN_EXPORT int32_t _iCloudIntForKey(PluginText key);
VORNA_PLUGIN_EXPORT void _iCloudSetInt(int32_t value, PluginText key);
VORNA_PLUGIN_EXPORT PluginBool _iCloudBoolForKey(PluginText key);
VORNA_PLUGIN_EXPORT void _iCloudSetBool(PluginBool value, PluginText key);
VORNA_PLUGIN_EXPORT PluginBool _iCloudDocumentStoreAvailable();
VORNA_PLUGIN_EXPORT char* _iCloudDocumentsDirectory();
VORNA_PLUGIN_EXPORT PluginBool _iCloudIsFileInCloud(PluginText fileName);
VORNA_PLUGIN_EXPORT PluginBool _iCloudIsFileDownloaded(PluginText fileName);
VORNA_PLUGIN_EXPORT PluginBool _iCloudAddFile(PluginText fileName);
VORNA_PLUGIN_EXPORT void _iCloudEvictFile(PluginText fileName);
