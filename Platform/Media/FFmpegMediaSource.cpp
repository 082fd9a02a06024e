/*
 * Turns a file URL into an asset that hands out a playback driven by a clock, a reader of pictures
 * and a reader of sound. CreateAsset opens the file to check it, copies its facts into a
 * MovieTracks and closes it again, so an asset holds no open file. A reader opens the path anew,
 * which lets pictures and sound advance independently of each other. The picture reader decodes
 * forward from a key frame, drops what lies before its start and stays ended once it has stopped.
 */
#include "Platform/Media/FFmpegMediaSource.h"

#include "Platform/Media/ClockMediaPlayback.h"
#include "Platform/Media/FFmpegMovieFile.h"
#include "Platform/Media/FFmpegSoundTrack.h"

#include <chrono>
#include <cstdio>
#include <deque>

namespace
{
// Copied from a file that passed FFmpegMovieFile::Open. The asset holds it as const, and a null
// pointer in its place means the movie cannot be played.
struct MovieTracks
{
    std::string path;
    float width = 0.0f;
    float height = 0.0f;
    MediaTime duration;
    std::vector<int> audioTracks;
};

// Frames over [start, end): the frame showing at start first (the last one at or before it),
// then each one after it that begins before the end.
class FFmpegFrameReader final : public MediaFrameReader
{
  public:
    FFmpegFrameReader(std::unique_ptr<FFmpegMovieFile> file, const MediaTime& start, const MediaTime& end)
        : m_File(std::move(file)), m_Start(start), m_End(end)
    {
    }
    bool IsReading() const override { return m_Reading; }
    bool CopyNextFrame(MediaFrame& frame) override
    {
        if (!m_Reading)
            return false;
        if (!m_StartReached && !SkipToStart())
            return Stop();
        // The frames set aside by SkipToStart come earlier than what the decoder gives next, so
        // they go out first.
        if (!m_Ready.empty())
        {
            frame = std::move(m_Ready.front());
            m_Ready.pop_front();
        }
        else if (!Decode(frame))
            return Stop();
        // The end is exclusive: with an end of 2 s a frame at 1.96 s is given, and one at exactly
        // 2 s ends the reading. The frame argument is already overwritten by then, so callers must
        // go by the result.
        if (m_End.IsValid() && CompareMediaTimes(frame.presentationTime, m_End) >= 0)
            return Stop();
        return true;
    }

  private:
    bool Stop()
    {
        m_Reading = false;
        return false;
    }
    bool Decode(MediaFrame& frame)
    {
        // DecodeNextFrame leaves the error untouched at a plain end of the track, so it must start
        // empty here to tell an end from a fault.
        std::string error;
        if (m_File->DecodeNextFrame(frame, error))
            return true;
        if (!error.empty())
            std::fprintf(stderr, "%s; reading stops\n", error.c_str());
        return false;
    }
    // From the key frame at or before the start (where the file was sought) up to the frame
    // showing at the start; it and the one decoded after it wait for the copies.
    bool SkipToStart()
    {
        m_StartReached = true;
        MediaFrame current;
        if (!Decode(current))
            return false;
        // With a start of 1 s and frames at 0.98 and 1.02 s, 0.98 is held until 1.02 is decoded,
        // then both are queued, 0.98 first because it is still showing at 1 s. A frame at exactly
        // 1 s replaces the held one and ends the loop.
        while (CompareMediaTimes(current.presentationTime, m_Start) < 0)
        {
            MediaFrame next;
            // Nothing more decodes before the start, so the last frame held is the one given.
            if (!Decode(next))
                break;
            if (CompareMediaTimes(next.presentationTime, m_Start) > 0)
            {
                m_Ready.push_back(std::move(current));
                current = std::move(next);
                break;
            }
            current = std::move(next);
        }
        m_Ready.push_back(std::move(current));
        return true;
    }

    std::unique_ptr<FFmpegMovieFile> m_File;
    MediaTime m_Start;
    MediaTime m_End;
    std::deque<MediaFrame> m_Ready;
    bool m_StartReached = false;
    bool m_Reading = true;
};

class FFmpegAsset final : public MediaAsset
{
  public:
    FFmpegAsset(std::function<double()> clock, std::shared_ptr<const MovieTracks> tracks, std::string error)
        : m_Clock(std::move(clock)), m_Tracks(std::move(tracks)), m_Error(std::move(error))
    {
    }
    std::string GetLoadError() const override { return m_Error; }
    bool IsPlayable() const override { return m_Tracks != nullptr; }
    bool HasVideoTrack() const override { return m_Tracks != nullptr; }
    float GetNaturalWidth() const override { return m_Tracks ? m_Tracks->width : 0.0f; }
    float GetNaturalHeight() const override { return m_Tracks ? m_Tracks->height : 0.0f; }
    MediaTime GetDuration() const override { return m_Tracks ? m_Tracks->duration : MediaTime(); }
    std::vector<int> GetAudioTrackIDs() const override
    {
        return m_Tracks ? m_Tracks->audioTracks : std::vector<int>();
    }
    std::unique_ptr<MediaPlayback> CreatePlayback() override
    {
        if (!m_Tracks)
            return nullptr;
        return std::make_unique<ClockMediaPlayback>(m_Clock, m_Tracks->duration.Seconds());
    }
    std::unique_ptr<MediaFrameReader> CreateReader(const MediaTime& start, const MediaTime& duration,
                                                   std::string& error) override
    {
        if (!m_Tracks)
        {
            error = "Item cannot be played";
            return nullptr;
        }
        // The file may have changed since the asset was made: it is checked again.
        std::unique_ptr<FFmpegMovieFile> file = FFmpegMovieFile::Open(m_Tracks->path, error);
        // Open leaves the file at its beginning, so only a later start needs a seek.
        if (!file || (start.Seconds() > 0.0 && !file->SeekTo(start, error)))
            return nullptr;
        MediaTime end;
        if (duration.IsValid())
        {
            // The end is rounded to whole microseconds: a start of 1.5 s and a duration of 2.25 s
            // give 3750000 / 1000000.
            const double seconds = start.Seconds() + duration.Seconds();
            end = MediaTime::Make((int64_t)(seconds * 1000000.0 + 0.5), 1000000);
        }
        return std::make_unique<FFmpegFrameReader>(std::move(file), start, end);
    }
    std::unique_ptr<MediaSoundReader> CreateSoundReader(int trackID, std::string& error) override
    {
        if (!m_Tracks)
        {
            error = "Item cannot be played";
            return nullptr;
        }
        return FFmpegSoundTrack::Open(m_Tracks->path, trackID, error);
    }

  private:
    std::function<double()> m_Clock;
    std::shared_ptr<const MovieTracks> m_Tracks;
    std::string m_Error;
};

// Counts from the steady clock's own epoch, so only the difference between two readings has a
// meaning. Setting the system's time does not move it.
double MovieClockSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

FFmpegMediaSource::FFmpegMediaSource() : m_Clock(&MovieClockSeconds) {}

FFmpegMediaSource::FFmpegMediaSource(std::function<double()> clock) : m_Clock(std::move(clock)) {}

std::shared_ptr<MediaAsset> FFmpegMediaSource::CreateAsset(const std::string& url)
{
    // An unplayable asset with an empty load error: callers must ask IsPlayable, not look for an
    // error.
    if (!IsFileURL(url))
        return std::make_shared<FFmpegAsset>(m_Clock, nullptr, std::string());
    std::string error;
    std::unique_ptr<FFmpegMovieFile> file = FFmpegMovieFile::Open(url.substr(7), error);
    if (!file)
        return std::make_shared<FFmpegAsset>(m_Clock, nullptr, error);
    // The opened file goes away when this function returns, so what the asset needs later is
    // copied out here.
    auto tracks = std::make_shared<MovieTracks>();
    tracks->path = file->GetPath();
    tracks->width = (float)file->GetWidth();
    tracks->height = (float)file->GetHeight();
    tracks->duration = file->GetDuration();
    tracks->audioTracks = file->GetAudioTrackIDs();
    return std::make_shared<FFmpegAsset>(m_Clock, std::move(tracks), std::string());
}
