#pragma once
// Movies at network URLs, fetched through the engine's own download path (WWW, over the
// program's HTTP transport), in front of another media source. An "http://" or "https://" URL
// makes an asset that is loading while its download runs (reports reach it between frames);
// when the download is complete its bytes go to a file of the caches folder of our own naming,
// which the inner source opens as a "file://" movie, checked as any movie file is; the file goes
// with the asset. A failed download becomes the asset's load error, naming the URL. Every other
// URL goes to the inner source as it is. Main thread.
#include "Platform/Media/MediaSource.h"

class NetworkMovieSource final : public MediaSource
{
  public:
    explicit NetworkMovieSource(MediaSource& inner) : m_Inner(inner) {}

    // True for "http://" and "https://" URLs.
    static bool IsNetworkURL(const std::string& url);

    std::shared_ptr<MediaAsset> CreateAsset(const std::string& url) override;

  private:
    MediaSource& m_Inner;
};
