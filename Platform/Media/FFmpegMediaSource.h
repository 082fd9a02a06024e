#pragma once

// Movies decoded by FFmpeg's libraries. A "file://" URL names a movie file in any container and
// video format the libraries decode (the build's test movies are MPEG-4 video in MP4); the
// asset checks the file when it is made (FFmpegMovieFile) and reports what is wrong as its load
// error. Other URLs make no playable asset here (the shell fetches network movies through the
// engine's downloads and hands them over as files). The
// playback follows the source's clock (seconds, steady), which the player sets to the engine's
// clock and tests replace; its sound tracks are read by FFmpegSoundTrack (the shell plays them
// through the engine's audio).

#include "Platform/Media/MediaSource.h"

class FFmpegMediaSource final : public MediaSource
{
  public:
    FFmpegMediaSource();
    explicit FFmpegMediaSource(std::function<double()> clock);

    std::shared_ptr<MediaAsset> CreateAsset(const std::string& url) override;

  private:
    std::function<double()> m_Clock;
};
