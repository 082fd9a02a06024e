#pragma once

// A movie file read through FFmpeg's libraries: the container's first video track decoded one
// frame at a time into BGRA, in presentation order. Opening checks the file as far as it can
// without reading it all: a container FFmpeg knows, a video track with a decoder, a sane size
// and duration, an index that stays inside the file (a cut download) and a first frame that
// decodes. Decoding runs on the calling thread only (no decoder threads) and gives the same
// bits on every machine. Only plain files are opened: no network or other protocols.

#include "Platform/Media/MediaSource.h"

#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class FFmpegMovieFile
{
  public:
    ~FFmpegMovieFile();
    FFmpegMovieFile(const FFmpegMovieFile&) = delete;
    FFmpegMovieFile& operator=(const FFmpegMovieFile&) = delete;

    // Null with the error set (it names the file and what is wrong with it).
    static std::unique_ptr<FFmpegMovieFile> Open(const std::string& path, std::string& error);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The video track's length (the container's when the track gives none).
    MediaTime GetDuration() const { return m_Duration; }
    // Stream numbers of the audio tracks.
    const std::vector<int>& GetAudioTrackIDs() const { return m_AudioTracks; }
    const std::string& GetPath() const { return m_Path; }

    // Goes back to the key frame at or before the time; frames come from there on.
    bool SeekTo(const MediaTime& time, std::string& error);
    // The next frame; false at the end of the track (error empty) or on a fault (error set). A
    // track that ends before the frames or the length it states is a fault, said once.
    bool DecodeNextFrame(MediaFrame& frame, std::string& error);

  private:
    FFmpegMovieFile() = default;
    bool OpenTracks(std::string& error);
    bool CheckIndexInsideFile(std::string& error) const;
    bool ReceiveFrame(MediaFrame& frame, std::string& error, bool& got);
    bool ConvertFrame(MediaFrame& frame, std::string& error);
    bool CheckTrackEnd(std::string& error);

    std::string m_Path;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Decoder = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    SwsContext* m_Scaler = nullptr;
    int m_VideoStream = -1;
    int m_TimebaseNum = 1;
    int m_TimebaseDen = 1;
    int m_Width = 0;
    int m_Height = 0;
    MediaTime m_Duration;
    bool m_DurationOfTrack = false; // the video track's own, not the container's
    int64_t m_StatedFrames = 0;     // the track's sample count, 0 when it gives none
    std::vector<int> m_AudioTracks;
    bool m_Draining = false;
    bool m_Ended = false;
    int64_t m_LastPts = 0;
    // For the check at the track's end: its packets read since the start (-1 after a seek
    // elsewhere), the last frame's time and the step before it, in seconds.
    int64_t m_PacketsFromStart = 0;
    double m_LastSeconds = -1.0;
    double m_LastStep = 0.0;
    bool m_EndChecked = false;
};
