#pragma once

// Movies made of numbered PNG frames, for tests and the probe. A "file://" URL names a text file
// of "key value" lines:
//     rate 10                 frames per second (above 0)
//     duration 2.5            seconds (above 0)
//     frames shot%03d.png     the frame files beside it, one %d (the frame number from 0)
// Frame n shows from n / rate seconds on; there are ceil(rate x duration) frames, all of the
// first frame's size, and no audio. Other URLs are not playable. The playback's clock is the
// source's clock (seconds, steady), which tests may replace.

#include "Platform/Media/MediaSource.h"

class FrameSequenceMediaSource final : public MediaSource
{
  public:
    FrameSequenceMediaSource();
    explicit FrameSequenceMediaSource(std::function<double()> clock);

    std::shared_ptr<MediaAsset> CreateAsset(const std::string& url) override;

    // The frame's BGRA pixels from a PNG file; false with the error set.
    static bool ReadPNGFrame(const std::string& path, MediaFrame& frame, std::string& error);

  private:
    std::function<double()> m_Clock;
};
