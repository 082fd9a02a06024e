#pragma once

// A movie file opened by FFmpeg's libraries: through the "file:" protocol, which names the path as
// it is whatever colons it holds, and no other protocol may be opened from inside the file
// (playlists, references). FFmpeg's result: below 0 on failure (the context is then null).

#include <string>

struct AVFormatContext;

int OpenFFmpegFileInput(const std::string& path, AVFormatContext** format);
