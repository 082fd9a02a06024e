// Writes the scene fuzzer's seed: the sample bundle's files in its one-buffer form.
//   vorna_scene_fuzz_seeds <Data folder> <corpus folder>
#include "tests/Fuzz/SceneFuzzBundle.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: vorna_scene_fuzz_seeds <Data folder> <corpus folder>\n");
        return 1;
    }
    std::string bundle;
    for (const char* name : kSceneFuzzFiles)
    {
        std::ifstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
        if (!file)
        {
            std::fprintf(stderr, "vorna_scene_fuzz_seeds: cannot read %s/%s\n", argv[1], name);
            return 1;
        }
        AppendSceneFuzzFile(bundle, std::string(std::istreambuf_iterator<char>(file), {}));
    }
    std::ofstream out(std::string(argv[2]) + "/sample-bundle", std::ios::binary | std::ios::trunc);
    out << bundle;
    return out.good() ? 0 : 1;
}
