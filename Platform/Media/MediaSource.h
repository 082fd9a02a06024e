#pragma once

// Where movies are read: a source makes an asset for a URL; a playable asset gives a playback
// (the clock the movie plays on, with its rate, seeking and volume) and readers that decode its
// video track as BGRA frames in presentation order, and readers of its sound tracks. An asset
// of a network URL may still be loading when it is made. The installed source is the null one (no
// decoder: nothing is playable) until a program installs another. Main thread.

#include "Platform/Media/MediaTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MediaFrame
{
    std::vector<unsigned char> bgra; // rows top down, width x 4 bytes each
    int width = 0;
    int height = 0;
    MediaTime presentationTime;
};

class MediaFrameReader
{
  public:
    virtual ~MediaFrameReader() = default;
    virtual bool IsReading() const = 0;
    // The next frame; false at the end of the range (the reader stops reading) or on a fault.
    virtual bool CopyNextFrame(MediaFrame& frame) = 0;
};

// The decoded sound of one audio track: interleaved 32-bit float frames at the track's rate.
// One thread at a time (the audio kit's stream thread while it plays).
class MediaSoundReader
{
  public:
    virtual ~MediaSoundReader() = default;
    virtual int GetChannels() const = 0;
    virtual int GetSampleRate() const = 0;
    // The track's length in frames (0 when it does not say).
    virtual uint64_t GetLengthFrames() const = 0;
    // Up to frames frames into out; fewer at the end of the track or after a fault.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Reading goes on from that frame of the track.
    virtual bool Seek(uint64_t frame) = 0;
};

class MediaPlayback
{
  public:
    virtual ~MediaPlayback() = default;
    virtual float GetRate() const = 0;
    virtual void SetRate(float rate) = 0;
    virtual MediaTime GetCurrentTime() = 0;
    virtual void Seek(const MediaTime& time) = 0;
    // One volume per audio track, by track ID.
    virtual void SetAudioMix(const std::vector<std::pair<int, float>>& volumes) = 0;
    // Runs once when the clock reaches the end.
    virtual void SetEndCallback(std::function<void()> onEnd) = 0;
};

class MediaAsset
{
  public:
    virtual ~MediaAsset() = default;
    // True while the asset's keys are still arriving (a download); the rest answers as for an
    // asset that is not playable until then.
    virtual bool IsLoading() { return false; }
    // Empty when the asset's keys loaded; else why they did not.
    virtual std::string GetLoadError() const = 0;
    virtual bool IsPlayable() const = 0;
    virtual bool HasVideoTrack() const = 0;
    virtual float GetNaturalWidth() const = 0;
    virtual float GetNaturalHeight() const = 0;
    virtual MediaTime GetDuration() const = 0;
    virtual std::vector<int> GetAudioTrackIDs() const = 0;
    virtual std::unique_ptr<MediaPlayback> CreatePlayback() = 0;
    // A reader of the video track over [start, start + duration); null with the error set.
    virtual std::unique_ptr<MediaFrameReader> CreateReader(const MediaTime& start, const MediaTime& duration,
                                                           std::string& error) = 0;
    // A reader of the audio track with that ID; null with the error set.
    virtual std::unique_ptr<MediaSoundReader> CreateSoundReader(int /*trackID*/, std::string& error)
    {
        error = "no sound track is read here";
        return nullptr;
    }
};

class MediaSource
{
  public:
    virtual ~MediaSource() = default;
    // Null when no asset can be made for the URL.
    virtual std::shared_ptr<MediaAsset> CreateAsset(const std::string& url) = 0;
};

// True for "file://" URLs.
bool IsFileURL(const std::string& url);

MediaSource& GetMediaSource();
// Installs a source (null: the null one again); it must outlive its installation. Returns the
// previous one (null for the null one).
MediaSource* SetMediaSource(MediaSource* source);
