#pragma once
// The native entry points the managed plug-in bindings call by name (device services,
// analytics, social, sharing, microblog and cloud), registered at start-up. Here the stand-in
// plug-ins provide them (PluginEntryPoints.h).
#include <vector>

// The 101 names in registration order.
#define VORNA_PLUGIN_SYMBOLS(X)                                                                              \
    X(_ombrelApplicationCanOpenUrl)                                                                          \
    X(_ombrelGetCurrentLanguage)                                                                             \
    X(_ombrelLocaleObjectForKey)                                                                             \
    X(_ombrelGetLocalizedString)                                                                             \
    X(_ombrelShowAlertWithTitleMessageAndButtons)                                                            \
    X(_ombrelShowPromptWithOneField)                                                                         \
    X(_ombrelShowPromptWithTwoFields)                                                                        \
    X(_ombrelShowWebPage)                                                                                    \
    X(_ombrelIsEmailAvailable)                                                                               \
    X(_ombrelIsSMSAvailable)                                                                                 \
    X(_ombrelShowMailComposer)                                                                               \
    X(_ombrelShowMailComposerWithRawAttachment)                                                              \
    X(_ombrelShowSMSComposer)                                                                                \
    X(_ombrelShowActivityView)                                                                               \
    X(_ombrelHideActivityView)                                                                               \
    X(_ombrelShowBezelActivityViewWithLabel)                                                                 \
    X(_ombrelShowBezelActivityViewWithImage)                                                                 \
    X(_ombrelAskForReview)                                                                                   \
    X(_ombrelAskForReviewImmediately)                                                                        \
    X(_ombrelSetPopoverPoint)                                                                                \
    X(_ombrelPromptForPhoto)                                                                                 \
    X(_ombrelPromptForMultiplePhotos)                                                                        \
    X(_ombrelResizeImageAtPath)                                                                              \
    X(_ombrelGetImageSize)                                                                                   \
    X(_ombrelSaveImageToPhotoAlbum)                                                                          \
    X(_ombrelSetUrbanAirshipCredentials)                                                                     \
    X(_ombrelRegisterForRemoteNotifications)                                                                 \
    X(_ombrelGetEnabledRemoteNotificationTypes)                                                              \
    X(_ombrelGetBadgeCount)                                                                                  \
    X(_ombrelSetBadgeCount)                                                                                  \
    X(_ombrelGetStatusBarOrientation)                                                                        \
    X(_ombrelInlineWebViewShow)                                                                              \
    X(_ombrelInlineWebViewClose)                                                                             \
    X(_ombrelInlineWebViewSetUrl)                                                                            \
    X(_ombrelInlineWebViewSetFrame)                                                                          \
    X(_flurryStartSession)                                                                                   \
    X(_flurryLogEvent)                                                                                       \
    X(_flurryLogEventWithParameters)                                                                         \
    X(_flurryEndTimedEvent)                                                                                  \
    X(_flurrySetAge)                                                                                         \
    X(_flurrySetGender)                                                                                      \
    X(_flurrySetUserId)                                                                                      \
    X(_flurrySetSessionReportsOnCloseEnabled)                                                                \
    X(_flurrySetSessionReportsOnPauseEnabled)                                                                \
    X(_facebookInit)                                                                                         \
    X(_facebookGetAppLaunchUrl)                                                                              \
    X(_facebookSetSessionLoginBehavior)                                                                      \
    X(_facebookEnableFrictionlessRequests)                                                                   \
    X(_facebookRenewCredentialsForAllFacebookAccounts)                                                       \
    X(_facebookIsLoggedIn)                                                                                   \
    X(_facebookGetFacebookAccessToken)                                                                       \
    X(_facebookGetSessionPermissions)                                                                        \
    X(_facebookLoginUsingDeprecatedAuthorizationFlowWithRequestedPermissions)                                \
    X(_facebookLoginWithRequestedPermissions)                                                                \
    X(_facebookReauthorizeWithReadPermissions)                                                               \
    X(_facebookReauthorizeWithPublishPermissions)                                                            \
    X(_facebookLogout)                                                                                       \
    X(_facebookShowDialog)                                                                                   \
    X(_facebookGraphRequest)                                                                                 \
    X(_facebookCanUserUseFacebookComposer)                                                                   \
    X(_facebookShowFacebookComposer)                                                                         \
    X(_facebookShowFacebookShareDialog)                                                                      \
    X(_facebookSetAppVersion)                                                                                \
    X(_facebookLogEvent)                                                                                     \
    X(_facebookLogEventWithParameters)                                                                       \
    X(_facebookLogEventAndValueToSum)                                                                        \
    X(_facebookLogEventAndValueToSumWithParameters)                                                          \
    X(_sharingShareItems)                                                                                    \
    X(_sharingSetPopoverPosition)                                                                            \
    X(_twitterInit)                                                                                          \
    X(_twitterIsLoggedIn)                                                                                    \
    X(_twitterLoggedInUsername)                                                                              \
    X(_twitterShowOauthLoginDialog)                                                                          \
    X(_twitterLogout)                                                                                        \
    X(_twitterPostStatusUpdateWithImage)                                                                     \
    X(_twitterPerformRequest)                                                                                \
    X(_twitterIsTweetSheetSupported)                                                                         \
    X(_twitterCanUserTweet)                                                                                  \
    X(_twitterShowTweetComposer)                                                                             \
    X(_iCloudSynchronize)                                                                                    \
    X(_iCloudUbiquityIdentityToken)                                                                          \
    X(_iCloudRemoveObjectForKey)                                                                             \
    X(_iCloudHasKey)                                                                                         \
    X(_iCloudStringForKey)                                                                                   \
    X(_iCloudAllKeys)                                                                                        \
    X(_iCloudRemoveAll)                                                                                      \
    X(_iCloudSetString)                                                                                      \
    X(_iCloudDictionaryForKey)                                                                               \
    X(_iCloudSetDictionary)                                                                                  \
    X(_iCloudDoubleForKey)                                                                                   \
    X(_iCloudSetDouble)                                                                                      \
    X(_iCloudIntForKey)                                                                                      \
    X(_iCloudSetInt)                                                                                         \
    X(_iCloudBoolForKey)                                                                                     \
    X(_iCloudSetBool)                                                                                        \
    X(_iCloudDocumentStoreAvailable)                                                                         \
    X(_iCloudDocumentsDirectory)                                                                             \
    X(_iCloudIsFileInCloud)                                                                                  \
    X(_iCloudIsFileDownloaded)                                                                               \
    X(_iCloudAddFile)                                                                                        \
    X(_iCloudEvictFile)

struct PluginSymbol
{
    const char* name;
    void* address;
};

// The table in registration order.
const std::vector<PluginSymbol>& GetPluginSymbols();
