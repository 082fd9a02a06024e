// Writes the seed corpus of the audio decoding fuzzer into a folder: short WAV files of every
// sample layout and Ogg Vorbis files, mono and stereo.
#include "tests/Support/AudioTestSignals.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool WriteAudioSeed(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (int channels = 1; channels <= 2; ++channels)
    {
        const std::vector<float> tone = AudioTestSignals::Sine(440.0, 2000, 22050, channels, 0.5f);
        for (int bits : {0, 8, 16, 24, 32})
            ok &= WriteAudioSeed(folder + "/tone" + std::to_string(channels) + "-" + std::to_string(bits) +
                                     ".wav",
                                 AudioTestSignals::EncodeWav(tone, channels, 22050, bits));
        ok &= WriteAudioSeed(folder + "/tone" + std::to_string(channels) + ".ogg",
                             AudioTestSignals::EncodeOggVorbis(tone, channels, 22050, 0.1f));
    }
    return ok ? 0 : 1;
}
