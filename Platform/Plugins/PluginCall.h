#pragma once
// One call of a stand-in entry point as its journal line, built argument by argument in the
// entry point's order and appended to the stand-in's journal when the builder goes:
//
//   PluginCall("_ombrelShowWebPage").Text(url).Bool(showControls);
//
// Texts are strings (null for no text), booleans and numbers themselves (a float as its shortest
// text), byte arrays {"bytes":N}. Secrets never reach the journal: Secret writes "<redacted>"
// for any text it is given, and Json writes a JSON text with the values of secret-looking
// members (token, secret, password, key, signature, auth, credential, cookie) redacted.
#include "Platform/Plugins/PluginEntryPoints.h"

#include <cstdint>
#include <string>

class PluginCall
{
  public:
    explicit PluginCall(const char* entryPoint);
    ~PluginCall();
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

    PluginCall& Text(PluginText text);
    PluginCall& Secret(PluginText text);
    PluginCall& Json(PluginText json);
    PluginCall& Bool(PluginBool value);
    PluginCall& Int(int64_t value);
    PluginCall& Float(float value);
    PluginCall& Double(double value);
    PluginCall& Bytes(const uint8_t* bytes, int32_t count);

    static constexpr const char* kRedacted = "<redacted>";
    // A text with the values of secret-looking JSON members redacted; other texts unchanged.
    static std::string RedactJsonText(const std::string& json);

  private:
    void Add(const std::string& value);

    std::string m_Line;
    bool m_First = true;
};
