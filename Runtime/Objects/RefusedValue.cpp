/*
 * Builds and logs the messages for refused values, and clamps loaded numbers to their limits.
 * Everything ends in LogRefusedValue, which puts the object's name in front and passes its
 * instance ID along as context. The FormatRefusedValue overloads for vectors and quaternions build
 * on the one for double, so a component reads the same in every message.
 */
#include "Runtime/Objects/RefusedValue.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/Object.h"

#include <cstdio>

std::string NameObjectForLog(const Object& object)
{
    const char* name = object.GetName();
    // Managers are named after their class.
    if (name == nullptr || name[0] == '\0' || object.GetClassName() == name)
        return object.GetClassName();
    return object.GetClassName() + " '" + name + "'";
}

void LogRefusedValue(const Object& object, std::string_view field, std::string_view value,
                     std::string_view problem, std::string_view outcome)
{
    std::string message = NameObjectForLog(object);
    message.append(": ").append(field).append(" ").append(value).append(" ").append(problem);
    message.append("; ").append(outcome);
    ErrorStringObject(message, object.GetInstanceID());
}

std::string FormatRefusedValue(double value)
{
    // Handled apart from printf, whose spelling of these values can differ between platforms and
    // may give a NaN a sign.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[32];
    // Seven significant digits hide the noise of widening a float: 0.1f shows as 0.1, not
    // 0.1000000014901161.
    std::snprintf(text, sizeof(text), "%.7g", value);
    return text;
}

std::string FormatRefusedValue(const Vector2f& value)
{
    return "(" + FormatRefusedValue(value.x) + ", " + FormatRefusedValue(value.y) + ")";
}

std::string FormatRefusedValue(const Vector3f& value)
{
    return "(" + FormatRefusedValue(value.x) + ", " + FormatRefusedValue(value.y) + ", " +
           FormatRefusedValue(value.z) + ")";
}

std::string FormatRefusedValue(const Quaternionf& value)
{
    return "(" + FormatRefusedValue(value.x) + ", " + FormatRefusedValue(value.y) + ", " +
           FormatRefusedValue(value.z) + ", " + FormatRefusedValue(value.w) + ")";
}

float ClampLoadedValue(const Object& object, std::string_view field, float value, float low, float high,
                       float fallback)
{
    // NaN fails both comparisons, so it goes on to the replacement below without a test of its own
    // here.
    if (value >= low && value <= high)
        return value;
    // With limits 0 and 1, a value of 5 or infinity becomes 1 and -3 becomes 0. The fallback is
    // used as given, without being checked against the limits.
    const float used = std::isnan(value) ? fallback : (value < low ? low : high);
    LogRefusedValue(object, field, FormatRefusedValue(value),
                    "is outside " + FormatRefusedValue(low) + " to " + FormatRefusedValue(high),
                    FormatRefusedValue(used) + " is used");
    return used;
}

// An int is always a number, so no fallback is needed: the nearer limit replaces whatever lies
// outside.
int ClampLoadedValue(const Object& object, std::string_view field, int value, int low, int high)
{
    if (value >= low && value <= high)
        return value;
    const int used = value < low ? low : high;
    LogRefusedValue(object, field, std::to_string(value),
                    "is outside " + std::to_string(low) + " to " + std::to_string(high),
                    std::to_string(used) + " is used");
    return used;
}
