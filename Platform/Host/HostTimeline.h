#pragma once
// A scripted run: touches, keys, life-cycle events and quit at given frames, read from a text
// file so headless runs are repeatable.
//
// One event per line, "<frame> <event> [arguments]"; blank lines and lines starting with "#" are
// skipped (the player takes "#options ..." lines before the first event as its options:
// PlayerCommandLine.h). <frame> counts the host's display refreshes from 0 (they keep counting while the
// application is inactive, so a resumed run can be scripted). Events:
//
//   resign | active | background | foreground | terminate | memory-warning | quit
//   touch-began <id> <x> <y>    touch-moved <id> <x> <y>
//   touch-ended <id> <x> <y>    touch-cancelled <id> <x> <y>
//   key-down <name>             key-up <name>      (names of one or more words: "left ctrl")
//
// Device input and services (numbers are decimal; <text> is the rest of the line):
//
//   keyboard-type <text>        the on-screen keyboard's field now holds the text
//   keyboard-done | keyboard-cancel | keyboard-gone    done or cancel button; the keyboard
//                                                      leaving the screen by itself
//   accelerate <x> <y> <z>      an accelerometer sample, in the device's frame
//   gyro <x> <y> <z>            the gyroscope's rotation rate
//   motion <rx> <ry> <rz> <gx> <gy> <gz> <ax> <ay> <az> <qx> <qy> <qz> <qw>
//                               device motion: rotation rate, gravity, user acceleration, attitude
//   location <latitude> <longitude> <altitude> <horizontal accuracy> <vertical accuracy>
//   heading <magnetic> <true> <x> <y> <z>    location-failed
//   controller-connect <kind>   a game controller (0 standard, 1 extended gamepad) is connected
//   controller-axis <index> <axis> <value>   controller-button <index> <button> <0|1>
//   controller-pause <index>    its pause button was pressed
//   local-notification <file>   remote-notification <file>   (a JSON payload file)
//   device-token <hex>          registration-error <text>
//   plugin-message <object> <method> [<text>]    a native plug-in's answer to the named object
//   type <text>                 the hardware keyboard types the text in this frame
//                               (Input.inputString); "\b" in it is a backspace, "\\" a backslash
//   axis <name> <value>         the named input axis reads the value in this frame (the scroll
//                               wheel is "Mouse ScrollWheel"); the name may hold blanks
//   open-url <url>              another application opens the URL with this one
//
// "terminate" is the system ending the application; "quit" asks the player to quit as a script
// would. Events of one frame keep their file order. Coordinates are view points.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class HostEventKind
{
    ResignActive,
    BecomeActive,
    EnterBackground,
    EnterForeground,
    Terminate,
    MemoryWarning,
    Quit,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    KeyDown,
    KeyUp,
    KeyboardType,
    KeyboardDone,
    KeyboardCancel,
    KeyboardGone,
    Accelerate,
    Gyro,
    Motion,
    Location,
    Heading,
    LocationFailed,
    ControllerConnect,
    ControllerAxis,
    ControllerButton,
    ControllerPause,
    LocalNotification,
    RemoteNotification,
    DeviceToken,
    RegistrationError,
    PluginMessage,
    Axis,
    Type,
    OpenURL,
};

struct HostEvent
{
    uint64_t frame = 0;
    HostEventKind kind = HostEventKind::Quit;
    int touchID = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string key;    // a key name, the event's text, a plug-in message's object or an axis
    std::string method; // a plug-in message's method and text
    std::string text;
    std::vector<float> values;
};

// Device input and service events (the kinds after KeyUp).
inline bool IsHostDeviceEvent(HostEventKind kind)
{
    return kind > HostEventKind::KeyUp;
}

class HostTimeline
{
  public:
    // A timeline is a text of events; a file far larger is not one.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // False with a message naming the line when the text is malformed; nothing is kept then.
    bool Parse(std::string_view text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Events due at this frame, in file order; each is handed out once.
    std::vector<HostEvent> TakeEventsAt(uint64_t frame);
    bool IsEmpty() const { return m_Next >= m_Events.size(); }
    const std::vector<HostEvent>& GetEvents() const { return m_Events; }

    // The event's name in the file format.
    static const char* EventName(HostEventKind kind);

  private:
    std::vector<HostEvent> m_Events; // sorted by frame, stable
    size_t m_Next = 0;
};
