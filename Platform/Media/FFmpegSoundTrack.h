#pragma once

// One audio track of a movie file read through FFmpeg's libraries: decoded on the calling thread
// (no decoder threads) and converted to interleaved 32-bit floats at the track's own rate, one
// or two channels (more are mixed down to two). Opening checks the track: a decoder here, 1 to 8
// channels, a rate of 8 to 192 kHz. A damaged packet ends the track with a message (what came
// before it plays). Only plain files are opened: no network or other protocols.

#include "Platform/Media/MediaSource.h"

#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

class FFmpegSoundTrack final : public MediaSoundReader
{
  public:
    FFmpegSoundTrack(const FFmpegSoundTrack&) = delete;
    FFmpegSoundTrack& operator=(const FFmpegSoundTrack&) = delete;
    ~FFmpegSoundTrack() override;

    // The track of that stream number; null with the error set (naming the file and the track).
    static std::unique_ptr<FFmpegSoundTrack> Open(const std::string& path, int streamIndex,
                                                  std::string& error);

    int GetChannels() const override { return m_Channels; }
    int GetSampleRate() const override { return m_Rate; }
    uint64_t GetLengthFrames() const override { return m_LengthFrames; }
    size_t Read(float* out, size_t frames) override;
    bool Seek(uint64_t frame) override;

  private:
    FFmpegSoundTrack() = default;
    bool OpenTrack(int streamIndex, std::string& error);
    // Decodes the next frame of the track into m_Pending; false at the end or on a fault.
    bool DecodeMore();
    bool Convert();
    void Fail(const std::string& what);

    std::string m_Path;
    int m_Stream = -1;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Decoder = nullptr;
    SwrContext* m_Resampler = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    int m_Channels = 0;
    int m_Rate = 0;
    int m_TimebaseNum = 1;
    int m_TimebaseDen = 1;
    int64_t m_StartTime = 0;
    uint64_t m_LengthFrames = 0;
    // Decoded frames not read yet, interleaved; the track frame its first one is.
    std::vector<float> m_Pending;
    size_t m_PendingAt = 0;
    uint64_t m_PendingFrame = 0;
    // Frames before this one are dropped after a seek (the key packet lies before it).
    uint64_t m_SkipTo = 0;
    bool m_Draining = false;
    bool m_Ended = false;
};
