/*
 * Lets a movie at a network address be used like a local one. CreateAsset wraps such a URL in an
 * asset that starts its download at once and passes other URLs straight to the inner source.
 * Polling IsLoading is what moves the asset on: the first call after the download is done runs
 * Arrived, which writes the bytes to a temporary file and opens it through the inner source. From
 * then on the asset forwards its questions to that inner movie, or reports why there is none.
 */
#include "Classes/Vorna/NetworkMovieSource.h"

#include "Runtime/Core/Files/ApplicationFolders.h"
#include "Runtime/Services/Web/WWW.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace
{
class NetworkMovieAsset final : public MediaAsset
{
  public:
    NetworkMovieAsset(MediaSource& inner, const std::string& url)
        : m_Inner(inner), m_URL(url),
          m_Download(CreateWWW(url.c_str(), nullptr, 0, WWWHeaders(), false, 0, 0))
    {
    }
    ~NetworkMovieAsset() override
    {
        // The inner movie goes before the file it was opened from is removed.
        m_Movie.reset();
        if (m_Download)
        {
            // Reached only when the asset goes before Arrived has taken the download over.
            m_Download->Cancel();
            m_Download->Release();
        }
        if (!m_Path.empty())
            ::unlink(m_Path.c_str());
    }

    bool IsLoading() override
    {
        if (m_Download && !m_Download->IsDone())
            return true;
        // Arrived clears m_Download, so this happens once and later calls return false at once.
        if (m_Download)
            Arrived();
        return false;
    }
    // Empty while the download runs, which does not mean success; ask IsLoading first.
    std::string GetLoadError() const override { return m_Movie ? m_Movie->GetLoadError() : m_Error; }
    bool IsPlayable() const override { return m_Movie && m_Movie->IsPlayable(); }
    bool HasVideoTrack() const override { return m_Movie && m_Movie->HasVideoTrack(); }
    float GetNaturalWidth() const override { return m_Movie ? m_Movie->GetNaturalWidth() : 0.0f; }
    float GetNaturalHeight() const override { return m_Movie ? m_Movie->GetNaturalHeight() : 0.0f; }
    MediaTime GetDuration() const override { return m_Movie ? m_Movie->GetDuration() : MediaTime(); }
    std::vector<int> GetAudioTrackIDs() const override
    {
        return m_Movie ? m_Movie->GetAudioTrackIDs() : std::vector<int>();
    }
    std::unique_ptr<MediaPlayback> CreatePlayback() override
    {
        return m_Movie ? m_Movie->CreatePlayback() : nullptr;
    }
    std::unique_ptr<MediaFrameReader> CreateReader(const MediaTime& start, const MediaTime& duration,
                                                   std::string& error) override
    {
        if (m_Movie)
            return m_Movie->CreateReader(start, duration, error);
        error = "Item cannot be played";
        return nullptr;
    }
    std::unique_ptr<MediaSoundReader> CreateSoundReader(int trackID, std::string& error) override
    {
        if (m_Movie)
            return m_Movie->CreateSoundReader(trackID, error);
        error = "Item cannot be played";
        return nullptr;
    }

  private:
    // The download is over: its bytes become the movie file, or its error the load error.
    void Arrived()
    {
        WWW* download = m_Download;
        // Ownership moves to the local pointer, so the destructor cannot release the download a
        // second time.
        m_Download = nullptr;
        const char* failure = download->GetError();
        if (failure != nullptr)
            m_Error = "The movie " + m_URL + " could not be downloaded: " + failure;
        else if (download->GetData() == nullptr || download->GetSize() == 0)
            m_Error = "The movie " + m_URL + " arrived empty";
        else if (!Keep(download->GetData(), download->GetSize()))
            m_Error = "The movie " + m_URL + " could not be kept in the caches folder";
        else
            m_Movie = m_Inner.CreateAsset("file://" + m_Path);
        // Released only now, because the error text and the bytes above are read from the
        // download.
        download->Release();
        // Covers an inner source that returned no asset. A movie that was made but failed to load
        // reports its own error instead.
        if (!m_Movie && m_Error.empty())
            m_Error = "Item cannot be played";
    }

    bool Keep(const uint8_t* data, size_t size)
    {
        std::string folder = GetTemporaryCachePath();
        std::error_code failed;
        if (folder.empty())
            folder = std::filesystem::temp_directory_path(failed).string();
        std::string name = folder + "/vorna-movie-XXXXXX";
        // Replaces the X characters in name with a unique ending and creates the file, so two
        // movies do not share one.
        const int file = ::mkstemp(name.data());
        if (file < 0)
            return false;
        // Noted before writing, so the destructor also removes a file that was only partly
        // written.
        m_Path = name;
        size_t written = 0;
        while (written < size)
        {
            // One call may take fewer bytes than asked, so the loop goes on from where the last
            // one ended.
            const ssize_t step = ::write(file, data + written, size - written);
            if (step <= 0)
                break;
            written += (size_t)step;
        }
        // A close that fails can report a late write error, so it counts as a failure too.
        return ::close(file) == 0 && written == size;
    }

    // Used again when the download arrives, so the inner source must outlive this asset.
    MediaSource& m_Inner;
    std::string m_URL;
    WWW* m_Download;
    std::string m_Path;
    std::string m_Error;
    std::shared_ptr<MediaAsset> m_Movie;
};
} // namespace

bool NetworkMovieSource::IsNetworkURL(const std::string& url)
{
    // A search that may match only at position 0 is a prefix test.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::shared_ptr<MediaAsset> NetworkMovieSource::CreateAsset(const std::string& url)
{
    if (!IsNetworkURL(url))
        return m_Inner.CreateAsset(url);
    return std::make_shared<NetworkMovieAsset>(m_Inner, url);
}
