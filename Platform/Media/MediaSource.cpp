/*
 * Keeps the process's one choice of media source in a plain pointer: GetMediaSource falls back to
 * the built-in null source while it is null, so callers get a source at any time, and the null
 * source answers each URL with an asset that cannot be played.
 */
#include "Platform/Media/MediaSource.h"

#include "Platform/Media/NullMediaSource.h"

namespace
{
// IsLoading keeps its default of false, so a caller sees a final answer rather than a wait.
class UnplayableAsset final : public MediaAsset
{
  public:
    std::string GetLoadError() const override { return {}; }
    bool IsPlayable() const override { return false; }
    bool HasVideoTrack() const override { return false; }
    float GetNaturalWidth() const override { return 0.0f; }
    float GetNaturalHeight() const override { return 0.0f; }
    MediaTime GetDuration() const override { return {}; }
    std::vector<int> GetAudioTrackIDs() const override { return {}; }
    std::unique_ptr<MediaPlayback> CreatePlayback() override { return nullptr; }
    std::unique_ptr<MediaFrameReader> CreateReader(const MediaTime&, const MediaTime&,
                                                   std::string& error) override
    {
        error = "Item cannot be played";
        return nullptr;
    }
};

NullMediaSource s_NullMediaSource;
MediaSource* s_MediaSource = nullptr;
} // namespace

std::shared_ptr<MediaAsset> NullMediaSource::CreateAsset(const std::string&)
{
    return std::make_shared<UnplayableAsset>();
}

bool IsFileURL(const std::string& url)
{
    // Searching backwards from position 0 tests only the start of the text; the match is
    // case-sensitive.
    return url.rfind("file://", 0) == 0;
}

MediaSource& GetMediaSource()
{
    return s_MediaSource ? *s_MediaSource : s_NullMediaSource;
}

MediaSource* SetMediaSource(MediaSource* source)
{
    MediaSource* previous = s_MediaSource;
    s_MediaSource = source;
    return previous;
}
