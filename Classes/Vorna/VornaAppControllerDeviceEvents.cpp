/*
 * Feeds a scripted run's device events into the player: each event is sorted by kind and handed to
 * the keyboard delegate, the input manager, the host sensors or the notification intake.
 * Notifications, the device token, registration errors and opened URLs go two ways or one: they
 * are posted to the host notification center for listeners, and all but URLs are then also stored
 * or queued for the engine. Sensor samples and controller state stay in the shared host sensors
 * object.
 */
#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/UI/VornaView.h"
#include "Classes/Vorna/MotionSensors.h"
#include "Classes/Vorna/ShellNotifications.h"
#include "Classes/Vorna/VornaAppController.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/NotificationIntake.h"

#include <cstdio>

namespace
{
void PrintDeviceLine(const char* line)
{
    // Flushed at once, so the line is not held back in a buffer when stdout goes to a pipe or
    // file.
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The notification payload's top-level values as user info.
HostNotificationInfo PayloadUserInfo(const NotificationPayload& payload)
{
    HostNotificationInfo info;
    for (const NotificationPayload::Entry& entry : payload.entries)
    {
        // Only text, numbers and booleans have a string form here; an entry of another kind is
        // left out, so listeners see no key for it. A true boolean becomes "1", a false one "0".
        const NotificationPayload& value = entry.value;
        if (value.kind == NotificationPayload::kString)
            info[entry.key] = value.text;
        else if (value.kind == NotificationPayload::kNumber)
            info[entry.key] = std::to_string(value.number);
        else if (value.kind == NotificationPayload::kBool)
            info[entry.key] = value.boolean ? "1" : "0";
    }
    return info;
}
} // namespace

bool VornaAppController::OpenURL(const std::string& url, const std::string& sourceApplication,
                                 const std::string& annotation)
{
    HostNotificationInfo info;
    const std::pair<const char*, const std::string*> values[] = {
        {"url", &url}, {"sourceApplication", &sourceApplication}, {"annotation", &annotation}};
    // Empty values get no key, so a listener tells "not given" by the key's absence. The post
    // happens even when all three are empty.
    for (const auto& [key, value] : values)
        if (!value->empty())
            info[key] = *value;
    GetHostNotificationCenter().Post(kVornaOnOpenURL, info);
    return true;
}

void VornaAppController::DeviceEvent(const HostEvent& event)
{
    // Values are read by position with no count check here, so the event must carry as many as its
    // case reads: one for Axis, five for Location, thirteen for Motion.
    const std::vector<float>& v = event.values;
    HostSensors& sensors = GetHostSensors();
    std::vector<HostGameController>& controllers = sensors.GetControllers();
    // Finds a controller by its position in the list, or null. The comparison back to float turns
    // down fractions: 1.5 truncates to 1, which differs from 1.5, so no controller matches. The
    // pointer is good only until the list grows, so each event looks it up anew.
    auto controller = [&controllers](float index) -> HostGameController*
    {
        const int i = static_cast<int>(index);
        return i >= 0 && i < static_cast<int>(controllers.size()) && index == static_cast<float>(i)
                   ? &controllers[i]
                   : nullptr;
    };
    switch (event.kind)
    {
    case HostEventKind::KeyboardType:
        // Keyboard events count only while a keyboard delegate exists; without one they are
        // dropped, and Instance() is not reached.
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::Instance().SetText(event.key);
        break;
    case HostEventKind::Axis:
        if (InputManager* input = GetInputManagerPtr())
            input->SetAxisForFrame(event.key, v[0]);
        break;
    case HostEventKind::Type:
        // Appends to the text already there, so "a" followed by "b" gives "ab" if nothing clears
        // the string in between.
        if (InputManager* input = GetInputManagerPtr())
            input->SetInputString(input->GetInputString() + event.key);
        break;
    case HostEventKind::KeyboardDone:
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::Instance().TextInputDone();
        break;
    case HostEventKind::KeyboardCancel:
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::Instance().TextInputCancel();
        break;
    case HostEventKind::KeyboardGone:
        // The frame's top edge is the view's height, which puts the whole keyboard just below the
        // visible area: gone from view, yet with its usual size.
        if (KeyboardDelegate::Exists())
            KeyboardDelegate::Instance().KeyboardDidChangeFrame(
                Rectf(0.0f, m_View->GetHeight(), m_View->GetWidth(), kKeyboardHeightPoints));
        break;
    case HostEventKind::Accelerate:
        // Stamped with the run loop's clock, the same one location and heading updates use, so
        // their times can be compared.
        sensors.PushAcceleration(v[0], v[1], v[2], m_RunLoop.GetClock().GetTime());
        break;
    case HostEventKind::Gyro:
        sensors.SetGyroRotationRate({v[0], v[1], v[2]});
        break;
    case HostEventKind::Motion:
    {
        HostDeviceMotion motion;
        motion.rotationRate = {v[0], v[1], v[2]};
        motion.gravity = {v[3], v[4], v[5]};
        motion.userAcceleration = {v[6], v[7], v[8]};
        motion.attitude = {v[9], v[10], v[11], v[12]};
        sensors.SetDeviceMotion(motion);
        break;
    }
    case HostEventKind::Location:
        OnLocationUpdate(m_RunLoop.GetClock().GetTime(), v[0], v[1], v[2], v[3], v[4]);
        break;
    case HostEventKind::Heading:
        OnHeadingUpdate(v[0], v[1], {v[2], v[3], v[4]}, m_RunLoop.GetClock().GetTime(),
                        m_View->ContentOrientation());
        break;
    case HostEventKind::LocationFailed:
        OnLocationFailure();
        break;
    case HostEventKind::ControllerConnect:
    {
        HostGameController connected;
        connected.kind =
            v[0] == 1.0f ? HostGameController::kExtendedGamepad : HostGameController::kStandardGamepad;
        // The new controller's index is the list's old size: with two connected, the next answers
        // to 2. Later axis, button and pause events must use that number.
        controllers.push_back(connected);
        break;
    }
    case HostEventKind::ControllerAxis:
        if (HostGameController* target = controller(v[0]))
        {
            // The fraction is dropped before the range check, which keeps the write inside the
            // fixed axis array; an axis out of range changes nothing.
            const int axis = static_cast<int>(v[1]);
            if (axis >= 0 && axis < HostGameController::kAxisCount)
                target->axes[axis] = v[2];
        }
        break;
    case HostEventKind::ControllerButton:
        if (HostGameController* target = controller(v[0]))
        {
            const int button = static_cast<int>(v[1]);
            if (button >= 0 && button < HostGameController::kButtonCount)
                target->buttons[button] = v[2] != 0.0f;
        }
        break;
    case HostEventKind::ControllerPause:
        // The lookup serves only as a check here, since PressPause takes the index rather than the
        // controller.
        if (controller(v[0]))
            sensors.PressPause(static_cast<int>(v[0]));
        break;
    case HostEventKind::LocalNotification:
    case HostEventKind::RemoteNotification:
    {
        NotificationPayload payload;
        std::string error;
        // Read before anything is announced: a payload that fails prints its error and leaves no
        // life-cycle line, post or queued notification.
        if (!ReadNotificationPayloadFile(event.key, payload, error))
        {
            PrintConsole("Notification payload ignored: %s\n", error.c_str());
            break;
        }
        const bool local = event.kind == HostEventKind::LocalNotification;
        PrintDeviceLine(local ? "-> application:didReceiveLocalNotification:"
                              : "-> application:didReceiveRemoteNotification:");
        GetHostNotificationCenter().Post(local ? kVornaDidReceiveLocalNotification
                                               : kVornaDidReceiveRemoteNotification,
                                         PayloadUserInfo(payload));
        if (local)
            QueueLocalNotification(payload);
        else
            QueueRemoteNotification(payload);
        break;
    }
    case HostEventKind::DeviceToken:
    {
        std::vector<uint8_t> token;
        // Listeners get the token as the hex text received, the engine gets the parsed bytes. Text
        // that does not parse reaches neither.
        if (ParseDeviceTokenHex(event.key, token))
        {
            GetHostNotificationCenter().Post(kVornaDidRegisterForRemoteNotificationsWithDeviceToken,
                                             {{"deviceToken", event.key}});
            StoreDeviceToken(token);
        }
        else
            PrintConsole("Device token ignored: not hex digits\n");
        break;
    }
    case HostEventKind::RegistrationError:
        GetHostNotificationCenter().Post(kVornaDidFailToRegisterForRemoteNotificationsWithError,
                                         {{"error", event.key}});
        StoreRegistrationError(event.key.c_str());
        break;
    case HostEventKind::OpenURL:
        // Only the URL is passed on, so listeners find no source application or annotation.
        OpenURL(event.key);
        break;
    case HostEventKind::PluginMessage:
        PostScriptedPluginMessage(event.key, event.method, event.text);
        break;
    default:
        break;
    }
}
