#pragma once
// Plays a movie of the installed media source (Platform/Media) into a view or into a GL texture.
// In texture mode a reader decodes the video track in step with the player's clock and each new
// frame becomes a GL texture through the video-sampling helpers. The owner hears through its
// delegate when the player is ready and when the movie ended. Failures are printed with their
// category ("prepareAsset", "prepareReader") and leave the player not ready or without a
// reader. Main thread; key loading is handed to the main queue through the post function, and
// an asset still loading (a network movie's download) is asked again on each later turn. The
// movie's sound tracks play through the engine's audio (MoviePlayback).
#include "Classes/Vorna/VideoSampling.h"
#include "Platform/Media/MediaSource.h"

#include <functional>
#include <memory>
#include <string>

class VideoPlayerView;

class VideoPlayerDelegate
{
  public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;
};

struct VideoSize
{
    float width = 0.0f;
    float height = 0.0f;
};

class VideoPlayer
{
  public:
    using Post = std::function<void(std::function<void()>)>;

    // post runs a call on a later turn of the main queue (null: at once).
    explicit VideoPlayer(Post post = nullptr);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // True for file URLs only.
    static bool CanPlayToTexture(const std::string& url);
    // The route-changed flag (set by an audio route change, never cleared).
    static void AudioRouteChanged();

    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }
    // False when no asset can be made for the URL; else loads it (asynchronously) and true.
    bool LoadVideo(const std::string& url);
    bool PlayToView(VideoPlayerView* view);
    bool PlayToTexture();

    bool ReadyToPlay() const { return m_PlayerReady; }
    VideoSize GetVideoSize() const { return m_VideoSize; }
    MediaTime GetDuration() const { return m_Duration; }
    // 0 while the duration is not valid.
    float DurationSeconds() const;
    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind();
    // Whole seconds: 2.7 seeks to 3.
    void SeekTo(float seconds);
    // In texture mode the video track is read again from the time on.
    void SeekToTimestamp(const MediaTime& time);
    // Asked once per rendered frame in texture mode: the GL texture of the frame due at the
    // player's time; 0 without a reader and at the end of the track.
    uint32_t CurFrameTexture();
    bool SetAudioVolume(float volume);
    void UnloadPlayer();

    static void ReportError(const std::string& description, const std::string& failureReason,
                            const char* category);
    static void ReportErrorWithString(const std::string& text, const char* category);

    // For tests and the probe: frames turned into textures since the load.
    int GetFramesSampled() const { return m_FramesSampled; }

  private:
    void AwaitAsset(const std::shared_ptr<MediaAsset>& asset, const std::string& url, int loadNumber);
    void PrepareAsset(const std::shared_ptr<MediaAsset>& asset, const std::string& url);
    void ItemStatusChanged();
    void CurrentItemChanged();
    void UpdateReadiness();
    bool Play(VideoPlayerView* view);
    bool PrepareReader();
    void ReleaseSampleBuffer();
    uint32_t StepFrameTexture();

    Post m_Post;
    VideoPlayerDelegate* m_Delegate = nullptr;
    std::shared_ptr<MediaAsset> m_Asset;
    std::string m_URL;
    std::unique_ptr<MediaPlayback> m_Player;
    std::unique_ptr<MediaFrameReader> m_Reader;
    std::unique_ptr<MediaFrame> m_SampleBuffer;
    VideoSamplingRecord m_VideoSampling;
    bool m_SamplingPrepared = false;
    MediaTime m_Duration;
    MediaTime m_CurTime;
    MediaTime m_CurFrameTimestamp;
    MediaTime m_LastFrameTimestamp;
    VideoSize m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    int m_FramesSampled = 0;
    int m_LoadNumber = 0;
    // The movie ended inside a call of ours (no main queue to tell it on).
    bool m_EndPending = false;
    // Loads still in flight reach only the player that started them.
    std::shared_ptr<bool> m_Alive;
};
