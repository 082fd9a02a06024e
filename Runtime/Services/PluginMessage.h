#pragma once
// One answer of a native plug-in to the game: the receiving game object's path, the script
// method to call and its one argument.
#include <cstdint>
#include <string>
#include <vector>

struct MessageArgument
{
    enum Kind : int32_t
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kText = 4,
        kList = 5,
    };
    int32_t kind = kNone;
    int32_t integer = -1;
    float floatValue = -1.0f;
    std::string text;
    std::vector<MessageArgument> list;
};

struct PluginMessage
{
    std::string objectName;
    std::string methodName;
    MessageArgument argument;
};
