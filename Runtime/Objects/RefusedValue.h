#pragma once
// Values an object cannot run with, from a data file or a script: each refusal logs one error
// naming the object and the field, with the object as context, and says what was done instead.
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cmath>
#include <string>
#include <string_view>

class Object;

// "<class> '<name>'", or the class alone for an object without a name.
std::string NameObjectForLog(const Object& object);

// Logs "<object>: <field> <value> <problem>; <outcome>".
void LogRefusedValue(const Object& object, std::string_view field, std::string_view value,
                     std::string_view problem, std::string_view outcome);

// The value as a message shows it ("nan", "inf", "(1, inf, 0)").
std::string FormatRefusedValue(double value);
std::string FormatRefusedValue(const Vector2f& value);
std::string FormatRefusedValue(const Vector3f& value);
std::string FormatRefusedValue(const Quaternionf& value);

inline bool IsFiniteValue(float value)
{
    return std::isfinite(value);
}
inline bool IsFiniteValue(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFiniteValue(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFiniteValue(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// True when the value is finite; otherwise logs that it was ignored and answers false, so a
// setter keeps what it had.
template <class T> bool AcceptFiniteValue(const Object& object, std::string_view field, const T& value)
{
    if (IsFiniteValue(value))
        return true;
    LogRefusedValue(object, field, FormatRefusedValue(value), "is not finite", "it was ignored");
    return false;
}

// A loaded value kept within [low, high]: a value outside (NaN included) is logged and replaced by
// the nearer limit, or by the fallback when it is not a number at all.
float ClampLoadedValue(const Object& object, std::string_view field, float value, float low, float high,
                       float fallback);
int ClampLoadedValue(const Object& object, std::string_view field, int value, int low, int high);
