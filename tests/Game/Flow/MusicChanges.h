#pragma once
// The music state changes the game's sound manager logs in the built player,
// "GameSoundManager: music A -> B at frame F, Ts", in order.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

struct MusicChange
{
    int from, to, frame;
    double at; // real seconds
};

inline std::vector<MusicChange> MusicChanges(const std::string& output)
{
    std::vector<MusicChange> changes;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t at = line.find("GameSoundManager: music ");
        MusicChange change{};
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "GameSoundManager: music %d -> %d at frame %d, %lfs", &change.from,
                        &change.to, &change.frame, &change.at) == 4)
            changes.push_back(change);
    }
    return changes;
}
