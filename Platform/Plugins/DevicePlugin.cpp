// The device-services plug-in's stand-in: alerts and prompts answered as the settings choose,
// composers finished with the chosen result, remote registration with the configured token,
// photos never picked (there is no photo library), the badge and notification types kept, and
// the queries answering what a device without these services answers.
#include "Platform/Plugins/PluginCall.h"
#include "Platform/Plugins/PluginSettings.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Platform/Plugins/PluginTexts.h"
#include "Runtime/Core/Files/PlatformFolders.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <mutex>

namespace
{
constexpr const char* kDeviceManager = "OmbrelManager";
constexpr const char* kDeviceLanguage = "en";
constexpr const char* kPromptCancelButton = "Cancel";
constexpr const char* kPromptConfirmButton = "OK";
const char* const kReviewButtons[] = {"Rate It Now", "Remind Me Later", "No, Thanks"};
const char* const kMailResults[] = {"Cancelled", "Saved", "Sent", "Failed"};
const char* const kSMSResults[] = {"Cancelled", "Sent", "Failed"};

struct DevicePluginState
{
    std::mutex mutex;
    int32_t badgeCount = 0;
    int32_t enabledNotificationTypes = 0;
    bool pushCredentials = false;
};

DevicePluginState& DeviceState()
{
    static DevicePluginState state;
    return state;
}

void AnswerDevice(const char* method, const std::string& text = std::string())
{
    GetPluginStandIn().Answer(kDeviceManager, method, text);
}

// The button the user presses among the given ones (VORNA_PLUGIN_ALERT_BUTTON, clamped).
std::string ChosenButton(const std::vector<std::string>& buttons)
{
    if (buttons.empty())
        return std::string();
    const std::string setting = GetPluginSetting(PluginSetting::kAlertButton, "0");
    int index = 0;
    std::from_chars(setting.data(), setting.data() + setting.size(), index);
    return buttons[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, buttons.size() - 1)];
}

template <size_t N> std::string ComposerResult(const char* const (&allowed)[N])
{
    const std::string result = GetPluginSetting(PluginSetting::kComposerResult, "Cancelled");
    for (const char* candidate : allowed)
        if (result == candidate)
            return result;
    return "Cancelled";
}

void AnswerPrompt(bool twoFields)
{
    const std::string first = GetPluginSetting(PluginSetting::kPromptText);
    if (first.empty())
    {
        AnswerDevice("alertViewClickedButton", kPromptCancelButton);
        AnswerDevice("alertPromptCancelled");
        return;
    }
    AnswerDevice("alertViewClickedButton", kPromptConfirmButton);
    AnswerDevice("alertPromptEnteredText",
                 twoFields ? first + "|||" + GetPluginSetting(PluginSetting::kPromptSecondText) : first);
}

void AnswerReview()
{
    AnswerDevice("alertViewClickedButton",
                 ChosenButton({std::begin(kReviewButtons), std::end(kReviewButtons)}));
}

bool IsDeviceTokenHex(const std::string& token)
{
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isxdigit(c); });
}
} // namespace

PluginBool _ombrelApplicationCanOpenUrl(PluginText url)
{
    PluginCall("_ombrelApplicationCanOpenUrl").Text(url);
    return 0;
}

char* _ombrelGetCurrentLanguage()
{
    PluginCall("_ombrelGetCurrentLanguage");
    return NewPluginText(kDeviceLanguage);
}

char* _ombrelLocaleObjectForKey(PluginBool useAutoUpdatingLocale, PluginText key)
{
    PluginCall("_ombrelLocaleObjectForKey").Bool(useAutoUpdatingLocale).Text(key);
    return NewPluginText("");
}

char* _ombrelGetLocalizedString(PluginText key, PluginText defaultText)
{
    PluginCall("_ombrelGetLocalizedString").Text(key).Text(defaultText);
    return NewPluginText("");
}

void _ombrelShowAlertWithTitleMessageAndButtons(PluginText title, PluginText message, PluginText buttonsJson)
{
    PluginCall("_ombrelShowAlertWithTitleMessageAndButtons").Text(title).Text(message).Json(buttonsJson);
    const std::vector<std::string> buttons = PluginTextList(buttonsJson);
    // An alert without buttons could never be closed: it stays up, unanswered.
    if (!buttons.empty())
        AnswerDevice("alertViewClickedButton", ChosenButton(buttons));
}

void _ombrelShowPromptWithOneField(PluginText title, PluginText message, PluginText placeholder,
                                   PluginBool autocorrect)
{
    PluginCall("_ombrelShowPromptWithOneField").Text(title).Text(message).Text(placeholder).Bool(autocorrect);
    AnswerPrompt(false);
}

void _ombrelShowPromptWithTwoFields(PluginText title, PluginText message, PluginText firstPlaceholder,
                                    PluginText secondPlaceholder, PluginBool autocorrect)
{
    PluginCall("_ombrelShowPromptWithTwoFields")
        .Text(title)
        .Text(message)
        .Text(firstPlaceholder)
        .Text(secondPlaceholder)
        .Bool(autocorrect);
    AnswerPrompt(true);
}

void _ombrelShowWebPage(PluginText url, PluginBool showControls)
{
    PluginCall("_ombrelShowWebPage").Text(url).Bool(showControls);
    AnswerDevice("dismissingViewController");
}

PluginBool _ombrelIsEmailAvailable()
{
    PluginCall("_ombrelIsEmailAvailable");
    return 0;
}

PluginBool _ombrelIsSMSAvailable()
{
    PluginCall("_ombrelIsSMSAvailable");
    return 0;
}

void _ombrelShowMailComposer(PluginText recipient, PluginText subject, PluginText body, PluginBool isHtml)
{
    PluginCall("_ombrelShowMailComposer").Text(recipient).Text(subject).Text(body).Bool(isHtml);
    AnswerDevice("mailComposerFinishedWithResult", ComposerResult(kMailResults));
}

void _ombrelShowMailComposerWithRawAttachment(const uint8_t* bytes, int32_t count, PluginText mimeType,
                                              PluginText fileName, PluginText recipient, PluginText subject,
                                              PluginText body, PluginBool isHtml)
{
    PluginCall("_ombrelShowMailComposerWithRawAttachment")
        .Bytes(bytes, count)
        .Int(count)
        .Text(mimeType)
        .Text(fileName)
        .Text(recipient)
        .Text(subject)
        .Text(body)
        .Bool(isHtml);
    AnswerDevice("mailComposerFinishedWithResult", ComposerResult(kMailResults));
}

void _ombrelShowSMSComposer(PluginText recipientsJson, PluginText body)
{
    PluginCall("_ombrelShowSMSComposer").Json(recipientsJson).Text(body);
    AnswerDevice("smsComposerFinishedWithResult", ComposerResult(kSMSResults));
}

void _ombrelShowActivityView()
{
    PluginCall("_ombrelShowActivityView");
}

void _ombrelHideActivityView()
{
    PluginCall("_ombrelHideActivityView");
}

void _ombrelShowBezelActivityViewWithLabel(PluginText label)
{
    PluginCall("_ombrelShowBezelActivityViewWithLabel").Text(label);
}

void _ombrelShowBezelActivityViewWithImage(PluginText label, PluginText imagePath)
{
    PluginCall("_ombrelShowBezelActivityViewWithImage").Text(label).Text(imagePath);
}

void _ombrelAskForReview(int32_t launchesBeforePrompt, float hoursBetweenPrompts, PluginText title,
                         PluginText message, PluginText storeIdentifier)
{
    PluginCall("_ombrelAskForReview")
        .Int(launchesBeforePrompt)
        .Float(hoursBetweenPrompts)
        .Text(title)
        .Text(message)
        .Text(storeIdentifier);
    // No launch bookkeeping here: every request prompts.
    AnswerReview();
}

void _ombrelAskForReviewImmediately(PluginText title, PluginText message, PluginText storeIdentifier)
{
    PluginCall("_ombrelAskForReviewImmediately").Text(title).Text(message).Text(storeIdentifier);
    AnswerReview();
}

void _ombrelSetPopoverPoint(float x, float y)
{
    PluginCall("_ombrelSetPopoverPoint").Float(x).Float(y);
}

void _ombrelPromptForPhoto(float scaledSize, int32_t source, float jpegQuality, PluginBool allowEditing)
{
    PluginCall("_ombrelPromptForPhoto").Float(scaledSize).Int(source).Float(jpegQuality).Bool(allowEditing);
    AnswerDevice("imagePickerDidCancel");
}

void _ombrelPromptForMultiplePhotos(int32_t mostPhotos, float scaledSize, float jpegQuality)
{
    PluginCall("_ombrelPromptForMultiplePhotos").Int(mostPhotos).Float(scaledSize).Float(jpegQuality);
    AnswerDevice("imagePickerDidCancel");
}

void _ombrelResizeImageAtPath(PluginText path, float width, float height)
{
    PluginCall("_ombrelResizeImageAtPath").Text(path).Float(width).Float(height);
}

char* _ombrelGetImageSize(PluginText path)
{
    PluginCall("_ombrelGetImageSize").Text(path);
    return NewPluginText("0,0");
}

void _ombrelSaveImageToPhotoAlbum(PluginText path)
{
    PluginCall("_ombrelSaveImageToPhotoAlbum").Text(path);
    // The album is a folder in the library: the image is copied there under a name of its own.
    std::error_code ec;
    const std::string source = PluginString(path);
    const std::string library = GetLibraryDirectory();
    if (source.empty() || !std::filesystem::is_regular_file(source, ec) || library.empty())
    {
        AnswerDevice("saveImageToPhotoAlbumFailed", "No image file at '" + source + "'");
        return;
    }
    const std::filesystem::path album = std::filesystem::path(library) / "PhotoAlbum";
    std::filesystem::create_directories(album, ec);
    const std::string name = std::filesystem::path(source).filename().string();
    std::filesystem::path target = album / name;
    for (int copy = 2; std::filesystem::exists(target, ec); ++copy)
        target = album / (std::to_string(copy) + "-" + name);
    if (!std::filesystem::copy_file(source, target, ec))
    {
        AnswerDevice("saveImageToPhotoAlbumFailed", "The image could not be saved (" + ec.message() + ")");
        return;
    }
    AnswerDevice("saveImageToPhotoAlbumSucceeded");
}

void _ombrelSetUrbanAirshipCredentials(PluginText applicationKey, PluginText applicationSecret,
                                       PluginText alias)
{
    PluginCall("_ombrelSetUrbanAirshipCredentials")
        .Secret(applicationKey)
        .Secret(applicationSecret)
        .Text(alias);
    DevicePluginState& state = DeviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pushCredentials = applicationKey && *applicationKey && applicationSecret && *applicationSecret;
}

void _ombrelRegisterForRemoteNotifications(int32_t types)
{
    PluginCall("_ombrelRegisterForRemoteNotifications").Int(types);
    std::string token = GetPluginSetting(PluginSetting::kDeviceToken);
    token.erase(
        std::remove_if(token.begin(), token.end(), [](char c) { return c == '<' || c == '>' || c == ' '; }),
        token.end());
    if (!IsDeviceTokenHex(token))
    {
        AnswerDevice("remoteRegistrationDidFail", "Remote notifications are not available on this device");
        return;
    }
    bool pushService = false;
    {
        DevicePluginState& state = DeviceState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.enabledNotificationTypes = types;
        pushService = state.pushCredentials && types != 0;
    }
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    AnswerDevice("remoteRegistrationDidSucceed", token);
    if (pushService)
        AnswerDevice("urbanAirshipRegistrationDidFail",
                     "The push service cannot be reached from this device");
}

int32_t _ombrelGetEnabledRemoteNotificationTypes()
{
    PluginCall("_ombrelGetEnabledRemoteNotificationTypes");
    DevicePluginState& state = DeviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.enabledNotificationTypes;
}

int32_t _ombrelGetBadgeCount()
{
    PluginCall("_ombrelGetBadgeCount");
    DevicePluginState& state = DeviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.badgeCount;
}

void _ombrelSetBadgeCount(int32_t count)
{
    PluginCall("_ombrelSetBadgeCount").Int(count);
    DevicePluginState& state = DeviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.badgeCount = count;
}

int32_t _ombrelGetStatusBarOrientation()
{
    PluginCall("_ombrelGetStatusBarOrientation");
    return 1; // portrait
}

void _ombrelInlineWebViewShow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    PluginCall("_ombrelInlineWebViewShow").Int(x).Int(y).Int(width).Int(height);
}

void _ombrelInlineWebViewClose()
{
    PluginCall("_ombrelInlineWebViewClose");
}

void _ombrelInlineWebViewSetUrl(PluginText url)
{
    PluginCall("_ombrelInlineWebViewSetUrl").Text(url);
}

void _ombrelInlineWebViewSetFrame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    PluginCall("_ombrelInlineWebViewSetFrame").Int(x).Int(y).Int(width).Int(height);
}
