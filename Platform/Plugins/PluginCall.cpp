#include "Platform/Plugins/PluginCall.h"

#include "Platform/Plugins/PluginStandIn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace
{
const char* const kSecretWords[] = {"token",     "secret", "password",   "passwd", "key",
                                    "signature", "auth",   "credential", "cookie"};

std::string JsonOf(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool IsSecretName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : kSecretWords)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

void RedactSecretMembers(nlohmann::ordered_json& value)
{
    if (value.is_object())
    {
        for (auto member = value.begin(); member != value.end(); ++member)
        {
            if (IsSecretName(member.key()) && !member->is_object() && !member->is_array())
                *member = PluginCall::kRedacted;
            else
                RedactSecretMembers(*member);
        }
    }
    else if (value.is_array())
    {
        for (auto& element : value)
            RedactSecretMembers(element);
    }
}

template <class T> std::string ShortestNumber(T value)
{
    if (!std::isfinite(value))
        return "null";
    char text[64];
    auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}
} // namespace

PluginCall::PluginCall(const char* entryPoint)
{
    m_Line = "{\"call\":" + JsonOf(entryPoint) + ",\"arguments\":[";
}

PluginCall::~PluginCall()
{
    m_Line += "]}";
    GetPluginStandIn().GetJournal().Append(m_Line);
}

void PluginCall::Add(const std::string& value)
{
    if (!m_First)
        m_Line += ',';
    m_First = false;
    m_Line += value;
}

PluginCall& PluginCall::Text(PluginText text)
{
    Add(text ? JsonOf(text) : "null");
    return *this;
}

PluginCall& PluginCall::Secret(PluginText text)
{
    Add(text ? JsonOf(kRedacted) : "null");
    return *this;
}

PluginCall& PluginCall::Json(PluginText json)
{
    Add(json ? JsonOf(RedactJsonText(json)) : "null");
    return *this;
}

PluginCall& PluginCall::Bool(PluginBool value)
{
    Add(value ? "true" : "false");
    return *this;
}

PluginCall& PluginCall::Int(int64_t value)
{
    Add(std::to_string(value));
    return *this;
}

PluginCall& PluginCall::Float(float value)
{
    Add(ShortestNumber(value));
    return *this;
}

PluginCall& PluginCall::Double(double value)
{
    Add(ShortestNumber(value));
    return *this;
}

PluginCall& PluginCall::Bytes(const uint8_t* bytes, int32_t count)
{
    Add(bytes ? "{\"bytes\":" + std::to_string(count) + "}" : "null");
    return *this;
}

std::string PluginCall::RedactJsonText(const std::string& json)
{
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(json, nullptr, false);
    if (value.is_discarded())
        return json;
    nlohmann::ordered_json redacted = value;
    RedactSecretMembers(redacted);
    // Unchanged texts stay as the caller wrote them.
    return redacted == value ? json : JsonOf(redacted);
}
