// vorna-webpack: packs files into a web-stream file.
//
//   vorna-webpack [--raw] [--version N] [--levels N] [--first N] [--dict BYTES] [--preset P]
//                 OUT FILE... [--text NAME=TEXT]...
//
// Files are stored under their own names (without folders); --text adds a file of that text.
// --levels N splits the payload into N levels of equal size; --first names how many must be
// complete before the stream is ready.
#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
// A regular file only (a FIFO would block, a device never end), of at most what a web stream
// holds.
bool ReadWebPackFile(const std::string& path, std::string& out)
{
    std::string error;
    if (ReadRegularFile(path, 1u << 30, out, error))
        return true;
    std::fprintf(stderr, "vorna-webpack: '%s' %s\n", path.c_str(), error.c_str());
    return false;
}

int WebPackUsage()
{
    std::fprintf(stderr, "usage: vorna-webpack [--raw] [--version N] [--levels N] [--first N] [--dict BYTES] "
                         "[--preset P] OUT [FILE...] [--text NAME=TEXT...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    WebStreamWriteOptions options;
    std::vector<WebStreamFile> files;
    std::string out;
    uint32_t levels = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        auto number = [&](uint32_t& into)
        {
            if (i + 1 >= argc)
                return false;
            into = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
            return true;
        };
        if (argument == "--raw")
            options.compressed = false;
        else if (argument == "--version")
        {
            if (!number(options.streamVersion))
                return WebPackUsage();
        }
        else if (argument == "--levels")
        {
            if (!number(levels) || levels == 0)
                return WebPackUsage();
        }
        else if (argument == "--first")
        {
            if (!number(options.levelsToLoadFirst))
                return WebPackUsage();
        }
        else if (argument == "--dict")
        {
            if (!number(options.dictionaryBytes))
                return WebPackUsage();
        }
        else if (argument == "--preset")
        {
            if (!number(options.preset))
                return WebPackUsage();
        }
        else if (argument == "--text")
        {
            if (i + 1 >= argc)
                return WebPackUsage();
            const std::string text = argv[++i];
            const size_t equals = text.find('=');
            if (equals == std::string::npos)
                return WebPackUsage();
            files.push_back({text.substr(0, equals), text.substr(equals + 1)});
        }
        else if (out.empty())
            out = argument;
        else
        {
            WebStreamFile file;
            const size_t slash = argument.rfind('/');
            file.name = slash == std::string::npos ? argument : argument.substr(slash + 1);
            if (!ReadWebPackFile(argument, file.data))
                return 1;
            files.push_back(file);
        }
    }
    if (out.empty())
        return WebPackUsage();
    const uint32_t payloadSize = static_cast<uint32_t>(BuildWebStreamPayload(files).size());
    for (uint32_t level = 1; level <= levels; ++level)
        options.levelEnds.push_back(static_cast<uint32_t>(uint64_t(payloadSize) * level / levels));
    try
    {
        const std::string stream = BuildWebStream(files, options);
        std::ofstream file(out, std::ios::binary);
        file.write(stream.data(), static_cast<std::streamsize>(stream.size()));
        if (!file)
        {
            std::fprintf(stderr, "vorna-webpack: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "vorna-webpack: %s\n", failure.what());
        return 1;
    }
    return 0;
}
