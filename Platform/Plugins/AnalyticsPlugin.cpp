// The analytics plug-in's stand-in: the calls are journaled (the key redacted); nothing is sent,
// and the plug-in answers nothing, as on the device.
#include "Platform/Plugins/PluginCall.h"

void _flurryStartSession(PluginText apiKey)
{
    PluginCall("_flurryStartSession").Secret(apiKey);
}

void _flurryLogEvent(PluginText eventName, PluginBool timed)
{
    PluginCall("_flurryLogEvent").Text(eventName).Bool(timed);
}

void _flurryLogEventWithParameters(PluginText eventName, PluginText parametersJson, PluginBool timed)
{
    PluginCall("_flurryLogEventWithParameters").Text(eventName).Json(parametersJson).Bool(timed);
}

void _flurryEndTimedEvent(PluginText eventName, PluginText parametersJson)
{
    PluginCall("_flurryEndTimedEvent").Text(eventName).Json(parametersJson);
}

void _flurrySetAge(int32_t age)
{
    PluginCall("_flurrySetAge").Int(age);
}

void _flurrySetGender(PluginText gender)
{
    PluginCall("_flurrySetGender").Text(gender);
}

void _flurrySetUserId(PluginText userId)
{
    PluginCall("_flurrySetUserId").Text(userId);
}

void _flurrySetSessionReportsOnCloseEnabled(PluginBool enabled)
{
    PluginCall("_flurrySetSessionReportsOnCloseEnabled").Bool(enabled);
}

void _flurrySetSessionReportsOnPauseEnabled(PluginBool enabled)
{
    PluginCall("_flurrySetSessionReportsOnPauseEnabled").Bool(enabled);
}
