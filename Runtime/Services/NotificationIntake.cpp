#include "Runtime/Services/NotificationIntake.h"

#include <cmath>
#include <limits>

namespace
{
std::vector<NotificationPayload> s_LocalNotifications;
std::vector<RemoteNotificationRecord> s_RemoteNotifications;
std::vector<uint8_t> s_DeviceToken;
std::string s_RegistrationError;

const char* const kCalendarIdentifiers[] = {
    "NSGregorianCalendar", "NSBuddhistCalendar",     "NSChineseCalendar",  "NSHebrewCalendar",
    "NSIslamicCalendar",   "NSIslamicCivilCalendar", "NSJapaneseCalendar", "NSRepublicOfChinaCalendar",
    "NSPersianCalendar",   "NSIndianCalendar",       "NSISO8601Calendar",
};
constexpr int kCalendarCount = sizeof(kCalendarIdentifiers) / sizeof(kCalendarIdentifiers[0]);

// A number as the platform's intValue gives it, saturated rather than undefined.
bool NotificationInt(const NotificationPayload& value, int32_t& out)
{
    if (value.kind == NotificationPayload::kBool)
    {
        out = value.boolean ? 1 : 0;
        return true;
    }
    if (value.kind != NotificationPayload::kNumber || std::isnan(value.number))
        return false;
    const double limited = std::fmax(std::fmin(std::trunc(value.number), std::numeric_limits<int32_t>::max()),
                                     std::numeric_limits<int32_t>::min());
    out = static_cast<int32_t>(limited);
    return true;
}

bool NotificationBool(const NotificationPayload& value, bool& out)
{
    if (value.kind == NotificationPayload::kBool)
        out = value.boolean;
    else if (value.kind == NotificationPayload::kNumber)
        out = value.number != 0.0;
    else
        return false;
    return true;
}
} // namespace

RemoteNotificationRecord ParseRemoteNotification(const NotificationPayload& payload)
{
    RemoteNotificationRecord record;
    if (!payload.IsDictionary())
        return record;
    for (const auto& [key, value] : payload.entries)
    {
        if (key != "aps")
        {
            record.hasUserInfo = true;
            record.userInfo.Set(key, value);
            continue;
        }
        if (!value.IsDictionary())
            continue;
        if (const NotificationPayload* alert = value.Find("alert"))
        {
            if (alert->IsDictionary())
            {
                const NotificationPayload* body = alert->Find("body");
                if (body && body->kind == NotificationPayload::kString)
                    record.alertBody = body->text;
                if (const NotificationPayload* showView = alert->Find("show-view"))
                    NotificationBool(*showView, record.showView);
            }
            else if (alert->kind == NotificationPayload::kString)
                record.alertBody = alert->text;
        }
        if (const NotificationPayload* badge = value.Find("badge"))
            NotificationInt(*badge, record.badge);
        if (const NotificationPayload* sound = value.Find("sound"))
            if (sound->kind == NotificationPayload::kString)
                record.sound = sound->text;
    }
    return record;
}

void QueueLocalNotification(const NotificationPayload& notification)
{
    s_LocalNotifications.push_back(notification);
}

void QueueRemoteNotification(const NotificationPayload& payload)
{
    s_RemoteNotifications.push_back(ParseRemoteNotification(payload));
}

void StoreDeviceToken(const std::vector<uint8_t>& token)
{
    s_DeviceToken = token;
}

void StoreRegistrationError(const char* description)
{
    s_RegistrationError = description && *description ? description : "unknown error";
}

const std::vector<NotificationPayload>& GetLocalNotifications()
{
    return s_LocalNotifications;
}

const std::vector<RemoteNotificationRecord>& GetRemoteNotifications()
{
    return s_RemoteNotifications;
}

const std::vector<uint8_t>& GetDeviceToken()
{
    return s_DeviceToken;
}

const std::string& GetRegistrationError()
{
    return s_RegistrationError;
}

void ClearNotificationStores()
{
    s_LocalNotifications.clear();
    s_RemoteNotifications.clear();
    s_DeviceToken.clear();
    s_RegistrationError.clear();
}

const char* CalendarIdentifierForNumber(int number)
{
    return number >= 0 && number < kCalendarCount ? kCalendarIdentifiers[number] : nullptr;
}

int CalendarNumberForIdentifier(const std::string& identifier)
{
    for (int i = 0; i < kCalendarCount; ++i)
        if (identifier == kCalendarIdentifiers[i])
            return i;
    return -1;
}
