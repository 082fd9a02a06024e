/*
 * Opens a path through FFmpeg's demuxer with a one-entry option list, which is freed whether or
 * not the opening succeeds.
 */
#include "Platform/Media/FFmpegFileInput.h"

extern "C"
{
#include <libavformat/avformat.h>
}

int OpenFFmpegFileInput(const std::string& path, AVFormatContext** format)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int result = avformat_open_input(format, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    return result;
}
