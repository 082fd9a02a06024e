#pragma once
// Notification payloads for a headless run: JSON files named by the timeline, read into the
// payload tree the notification intake keeps.
#include "Runtime/Services/NotificationPayload.h"

#include <cstdint>
#include <string>
#include <vector>

// False with a message for a file that cannot be read or is not a JSON object.
bool ReadNotificationPayloadFile(const std::string& path, NotificationPayload& out, std::string& error);
bool ParseNotificationPayload(const std::string& json, NotificationPayload& out, std::string& error);
// Hex digits (pairs, optional spaces) to bytes; false for anything else.
bool ParseDeviceTokenHex(const std::string& text, std::vector<uint8_t>& out);
