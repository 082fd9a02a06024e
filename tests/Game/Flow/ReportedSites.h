#pragma once
// The site lines of the session writers' nations report ("nations-report=F1,F2,..." on the
// player's command line): every site hit or showing its hit marker at frame F, as logged.
#include "tests/Support/ProgramTestSupport.h"

#include <string>
#include <vector>

inline std::vector<std::string> SitesAt(const std::string& output, int frame)
{
    std::vector<std::string> sites;
    bool inside = false;
    const std::string heading = "NationsReport: frame " + std::to_string(frame);
    for (const std::string& line : SplitLines(output))
    {
        if (line.rfind("NationsReport: frame ", 0) == 0)
            inside = line == heading;
        else if (inside && line.rfind("site ", 0) == 0)
            sites.push_back(line);
    }
    return sites;
}
