// vorna-movietool make -o FILE.mp4 [--size WxH] [--frames N] [--rate R] [--key-frames K] [--sound HZ]
//     writes a test movie of generated frames (MovieWriter.h; defaults 64x48, 20 frames at 10
//     per second, a key frame every 5, no sound; --sound adds the stepped tone at that rate).
// vorna-movietool info FILE
//     what the engine's decoder makes of a movie: its size and length, then one line per frame
//     with its time and the colour of the pixel at (2, 2).
// Exit status 1 when the movie cannot be written or read, 2 on a wrong command line.
#include "Platform/Media/FFmpegMovieFile.h"
#include "Tools/MovieTool/MovieWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: vorna-movietool make -o FILE.mp4 [--size WxH] [--frames N] [--rate R] "
                         "[--key-frames K] [--sound HZ]\n       vorna-movietool info FILE\n");
    return 2;
}

bool ParseNumber(const char* text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 100000)
        return false;
    value = (int)parsed;
    return true;
}

int Make(int argc, char** argv)
{
    MovieWriterSettings settings;
    std::string out;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        bool good = true;
        if (option == "-o")
            out = value;
        else if (option == "--size")
        {
            const char* x = std::strchr(value, 'x');
            good = x && ParseNumber(std::string(value, x).c_str(), settings.width) &&
                   ParseNumber(x + 1, settings.height);
        }
        else if (option == "--frames")
            good = ParseNumber(value, settings.frames);
        else if (option == "--rate")
            good = ParseNumber(value, settings.rate);
        else if (option == "--key-frames")
            good = ParseNumber(value, settings.keyFrameInterval);
        else if (option == "--sound")
            good = ParseNumber(value, settings.soundRate);
        else
            good = false;
        if (!good)
            return Usage();
    }
    if (out.empty())
        return Usage();
    std::string error;
    if (!WriteTestMovie(out, settings, error))
    {
        std::fprintf(stderr, "vorna-movietool: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("wrote %s: %dx%d, %d frames at %d per second\n", out.c_str(), settings.width, settings.height,
                settings.frames, settings.rate);
    return 0;
}

int Info(const char* path)
{
    std::string error;
    std::unique_ptr<FFmpegMovieFile> movie = FFmpegMovieFile::Open(path, error);
    if (!movie)
    {
        std::fprintf(stderr, "vorna-movietool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%dx%d, %.3f s, %zu audio tracks\n", movie->GetWidth(), movie->GetHeight(),
                movie->GetDuration().Seconds(), movie->GetAudioTrackIDs().size());
    MediaFrame frame;
    int count = 0;
    while (movie->DecodeNextFrame(frame, error))
    {
        const uint8_t* pixel = frame.bgra.data() + (2 * frame.width + 2) * 4;
        std::printf("frame %d at %.3f s: (%d, %d, %d)\n", count++, frame.presentationTime.Seconds(), pixel[2],
                    pixel[1], pixel[0]);
    }
    if (!error.empty())
    {
        std::fprintf(stderr, "vorna-movietool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "make") == 0)
        return Make(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "info") == 0)
        return Info(argv[2]);
    return Usage();
}
