#include "Runtime/Services/DeviceIdentity.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

namespace
{
bool IsDeviceIdentifierText(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!std::isxdigit((unsigned char)c) || std::isupper((unsigned char)c))
            return false;
    return true;
}

std::string MakeDeviceIdentifier()
{
    std::random_device source;
    std::string text;
    static const char kDeviceIdentifierDigits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
    {
        const unsigned value = source() & 0xFFu;
        text += kDeviceIdentifierDigits[value >> 4];
        text += kDeviceIdentifierDigits[value & 15u];
    }
    return text;
}

// The number after the prefix ("iPad2,5" -> 5).
int DeviceModelNumberAfter(const std::string& machine, size_t prefixLength)
{
    return std::atoi(machine.c_str() + prefixLength);
}

bool DeviceModelStartsWith(const std::string& machine, const char* prefix)
{
    return machine.rfind(prefix, 0) == 0;
}
} // namespace

std::string GetDeviceIdentifierPath()
{
    const std::string library = GetLibraryDirectory();
    return library.empty() ? std::string() : library + "/DeviceIdentifier";
}

std::string LoadOrCreateDeviceIdentifier(const std::string& path)
{
    if (!path.empty())
    {
        // A regular file of one short line; a FIFO in its place must not block the start.
        std::string text, error;
        if (ReadRegularFile(path, 4096, text, error))
        {
            text = text.substr(0, text.find('\n'));
            if (IsDeviceIdentifierText(text))
                return text;
        }
    }
    const std::string identifier = MakeDeviceIdentifier();
    bool stored = false;
    if (!path.empty())
    {
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || CreateDirectoryRecursive(path.substr(0, slash)))
        {
            std::ofstream out(path, std::ios::trunc);
            out << identifier << '\n';
            stored = (bool)out;
        }
    }
    if (!stored)
    {
        // Once for each place, however often it is asked for.
        static std::set<std::string> s_UnstorablePaths;
        if (s_UnstorablePaths.insert(path).second)
            WarningString("The device identifier could not be stored in '" + path +
                          "'; it changes with the next run");
    }
    return identifier;
}

int DeviceGenerationFromMachine(const std::string& machine)
{
    struct ExactModel
    {
        const char* name;
        int code;
    };
    static const ExactModel kExactModels[] = {{"iPhone2,1", 3}};
    if (machine == kExactModels[0].name)
        return kExactModels[0].code;
    if (DeviceModelStartsWith(machine, "iPhone3,"))
        return 8;
    if (DeviceModelStartsWith(machine, "iPhone4,"))
        return 11;
    if (DeviceModelStartsWith(machine, "iPhone6,"))
        return 18;
    static const ExactModel kPods[] = {{"iPod1,1", 4}, {"iPod2,1", 5}, {"iPod3,1", 6}, {"iPod4,1", 9}};
    for (const ExactModel& pod : kPods)
        if (machine == pod.name)
            return pod.code;
    if (DeviceModelStartsWith(machine, "iPod5,"))
        return 14;
    if (machine == "iPad1,1")
        return 7;
    struct SplitModel
    {
        const char* prefix;
        int below, lowCode, highCode;
    };
    static const SplitModel kSplitModels[] = {
        {"iPhone5,", 3, 13, 17}, {"iPad2,", 5, 10, 15}, {"iPad3,", 4, 12, 16}, {"iPad4,", 4, 19, 20}};
    for (const SplitModel& model : kSplitModels)
        if (DeviceModelStartsWith(machine, model.prefix))
            return DeviceModelNumberAfter(machine, std::char_traits<char>::length(model.prefix)) < model.below
                       ? model.lowCode
                       : model.highCode;
    if (DeviceModelStartsWith(machine, "iPhone"))
        return 10001;
    if (DeviceModelStartsWith(machine, "iPad"))
        return 10002;
    if (DeviceModelStartsWith(machine, "iPod"))
        return 10003;
    return 0;
}
