// Writes the clip fuzzer's seeds into the folder given: the fixture clip as the engine writes
// it, plain and with packed rotations, with and without its muscle clip.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "tests/Support/AnimationClipFixture.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_clip_fuzz_seeds <folder>\n");
        return 1;
    }
    ToolEngine engine;
    const std::string folder = argv[1];
    for (bool compressed : {false, true})
        for (bool muscle : {false, true})
        {
            AnimationClipFixtureOptions options;
            options.compressed = compressed;
            options.muscleClip = muscle;
            AnimationClip* clip = MakeFixtureAnimationClip(options);
            dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
            WriteObjectToMemory(*clip, bytes, 0);
            DeleteObjectAndUnpersist(clip);
            const std::string name =
                std::string("fixture") + (compressed ? "-compressed" : "") + (muscle ? "-muscle" : "");
            if (!WriteBufferToFile(bytes.data(), bytes.size(), folder + "/" + name))
                return 1;
        }
    return 0;
}
