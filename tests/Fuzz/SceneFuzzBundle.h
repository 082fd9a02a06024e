#pragma once
// The scene fuzzer's input: the files of a small bundle in one buffer, each a 4-byte
// little-endian length and its bytes, in the order of kSceneFuzzFiles. A length past the end
// takes what is left; files past the end are absent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kSceneFuzzFiles[] = {"mainData", "level0", "sharedassets0.assets",
                                                  "sharedassets1.assets"};

inline std::vector<std::string> SplitSceneFuzzBundle(const uint8_t* data, size_t size)
{
    std::vector<std::string> files;
    size_t at = 0;
    for (size_t i = 0; i < sizeof(kSceneFuzzFiles) / sizeof(kSceneFuzzFiles[0]) && at + 4 <= size; ++i)
    {
        const uint32_t length = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 |
                                uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
        at += 4;
        const size_t take = length < size - at ? length : size - at;
        files.emplace_back(reinterpret_cast<const char*>(data + at), take);
        at += take;
    }
    return files;
}

inline void AppendSceneFuzzFile(std::string& bundle, const std::string& bytes)
{
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bundle.push_back(static_cast<char>(length >> (8 * i)));
    bundle += bytes;
}
