/*
 * Turns a queue tag's text into a number: the upper-cased text must start with a table name, and a
 * signed number after it is added to that name's base. The output is written just before returning
 * true, so a failed parse leaves the caller's value alone.
 */
#include "Runtime/Shaders/ShaderRenderQueue.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Shadeline
{
namespace
{
struct RenderQueueName
{
    const char* name;
    int queue;
};
constexpr RenderQueueName kRenderQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
} // namespace

bool ParseRenderQueue(const char* text, int& queue)
{
    const std::string upper = ToUpper(text ? text : "");
    for (const RenderQueueName& row : kRenderQueueNames)
    {
        const size_t length = std::strlen(row.name);
        if (upper.compare(0, length, row.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = row.queue;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long long offset = std::strtoll(rest, &end, 10);
        // No digits after the name, as in "GEOMETRYX", so this row does not match.
        if (end == rest)
            continue;
        // "Geometry+10" gives 2000 + 10 = 2010.
        const long long value = (long long)row.queue + offset;
        queue = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : (int)value;
        return true;
    }
    return false;
}
} // namespace Shadeline
