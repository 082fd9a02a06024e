#pragma once
// The notifications the application receives, kept for the rest of the run: local
// notifications as they arrived, remote ones parsed from their "aps" payload, the last device
// token of a remote-notification registration and the last registration error. Nothing in a
// payload is run or used as a path: its values are only stored. Main thread only.
#include "Runtime/Services/NotificationPayload.h"

#include <cstdint>
#include <string>
#include <vector>

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string sound;
    bool hasUserInfo = false;
    // Every top-level payload entry other than "aps".
    NotificationPayload userInfo;
};

// Values of the wrong type ("badge": "x", "alert": 5, "aps": []) are ignored, leaving the start
// values.
RemoteNotificationRecord ParseRemoteNotification(const NotificationPayload& payload);

void QueueLocalNotification(const NotificationPayload& notification);
void QueueRemoteNotification(const NotificationPayload& payload);
void StoreDeviceToken(const std::vector<uint8_t>& token);
// Null or empty: "unknown error".
void StoreRegistrationError(const char* description);

const std::vector<NotificationPayload>& GetLocalNotifications();
const std::vector<RemoteNotificationRecord>& GetRemoteNotifications();
const std::vector<uint8_t>& GetDeviceToken();
const std::string& GetRegistrationError();
// Tests: empties every store.
void ClearNotificationStores();

// The calendars repeating local notifications name by number: 0 Gregorian .. 10 ISO 8601.
// Null / -1 for a number or identifier outside the table.
const char* CalendarIdentifierForNumber(int number);
int CalendarNumberForIdentifier(const std::string& identifier);
