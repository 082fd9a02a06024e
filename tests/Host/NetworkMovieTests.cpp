// Movies at network URLs, fetched through the engine's downloads from a server of the test's own
// on 127.0.0.1, played once they have arrived: into a view, full screen, and refused as a movie
// with what went wrong.
#include "Classes/Vorna/MoviePlayerController.h"
#include "Classes/Vorna/NetworkMovieSource.h"
#include "Classes/Vorna/VideoPlayer.h"
#include "Classes/Vorna/VideoPlayerView.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "tests/Http/HttpTestSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// A file that cannot be read gives an empty string and no error, which is why SetUp asserts that
// the movie is not empty.
std::string ReadFileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class NetworkMovieTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Movie = ReadFileBytes(VORNA_TEST_SOUND_MOVIE);
        ASSERT_FALSE(m_Movie.empty());
        m_Folder.Write("movie.mp4", m_Movie);
        // Half the bytes make a complete download of an incomplete movie, so this failure has to
        // be found when the file is read and not during the transfer.
        m_Folder.Write("cut.mp4", m_Movie.substr(0, m_Movie.size() / 2));
        m_Folder.Write("notes.mp4", "not a movie at all");
        ASSERT_TRUE(m_Server.IsRunning());
        m_Previous = SetMediaSource(&m_Network);
    }
    void TearDown() override { SetMediaSource(m_Previous); }

    // The main queue: posted calls run on the next turn, with the download's reports.
    VideoPlayer::Post Queue()
    {
        return [this](std::function<void()> task) { m_Posted.push_back(std::move(task)); };
    }
    // Runs the transport until the condition holds. On each check the posted tasks are taken out
    // and run before the condition is asked, so it sees their effects; a task posted meanwhile
    // waits for the next check.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return m_Transport.PumpUntil(
            [&]
            {
                std::vector<std::function<void()>> due;
                due.swap(m_Posted);
                for (const std::function<void()>& task : due)
                    task();
                return condition();
            });
    }

    std::string m_Movie;
    // The order of these members matters: the server is built from the folder's path, and the
    // network source is built around the file source.
    ScopedTempFolder m_Folder{"vorna-movies"};
    LoopbackWebServer m_Server{m_Folder.Path()};
    ScopedCurlTransport m_Transport;
    double m_Clock = 0.0;
    FFmpegMediaSource m_Files{[this] { return m_Clock; }};
    NetworkMovieSource m_Network{m_Files};
    MediaSource* m_Previous = nullptr;
    std::vector<std::function<void()>> m_Posted;
};

class ReadyDelegate : public VideoPlayerDelegate
{
  public:
    void OnPlayerReady() override { ready = true; }
    void OnPlayerDidFinishPlayingVideo() override {}
    bool ready = false;
};

TEST_F(NetworkMovieTest, ANetworkMoviePlaysIntoAViewOnceItArrived)
{
    VideoPlayer player(Queue());
    ReadyDelegate delegate;
    player.SetDelegate(&delegate);
    // Loading is accepted before anything has arrived. A true result only means the request was
    // taken, and readiness comes later through the delegate.
    ASSERT_TRUE(player.LoadVideo(m_Server.URL("/files/movie.mp4?chunk=4096&delay=5")));
    EXPECT_FALSE(player.ReadyToPlay());
    ASSERT_TRUE(PumpUntil([&] { return delegate.ready; }));
    EXPECT_NEAR(player.DurationSeconds(), 3.0f, 0.05f);
    EXPECT_EQ(player.GetVideoSize().width, 64.0f);
    VideoPlayerView view;
    EXPECT_TRUE(player.PlayToView(&view));
    EXPECT_TRUE(player.IsPlaying());
    // Its frames are the file's, but a network URL is not played to a texture.
    testing::internal::CaptureStdout();
    // A true result does not promise a texture: for this URL it comes together with the printed
    // line and a texture of 0.
    EXPECT_TRUE(player.PlayToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[prepareReader]Error: non-file url. no video to texture.\n");
    EXPECT_EQ(player.CurFrameTexture(), 0u);
}

TEST_F(NetworkMovieTest, AFullScreenNetworkMovieStartsWhenItArrived)
{
    std::string error;
    std::unique_ptr<MoviePlayerController> movie =
        MoviePlayerController::Create(m_Server.URL("/files/movie.mp4"), error);
    ASSERT_TRUE(movie) << error;
    EXPECT_TRUE(movie->IsLoading());
    // Play is called while the movie is still loading and is not repeated. The request is kept, so
    // the movie counts as playing once an Update has seen it arrive.
    movie->Play();
    EXPECT_FALSE(movie->IsPlaying());
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            movie->Update();
            return !movie->IsLoading();
        }));
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_FALSE(movie->HasEnded());
    EXPECT_EQ(movie->GetNaturalWidth(), 64.0f);
    // The clock stood at 0 during the whole download, so movie time is the clock's time here. At
    // 1.05 s the last frame due is the one at 1.0 s.
    m_Clock = 1.05;
    movie->Update();
    ASSERT_NE(movie->GetCurrentFrame(), nullptr);
    EXPECT_EQ(movie->GetCurrentFrame()->presentationTime.Seconds(), 1.0);
}

TEST_F(NetworkMovieTest, AMovieThatDoesNotArriveWholeIsRefusedNamingWhy)
{
    struct Case
    {
        const char* path;
        const char* message;
    };
    // Each case fails at another stage: an error answer, a connection that sends 5000 of 100000
    // declared bytes, a whole transfer of half a movie, a file that is no movie, and an empty
    // body.
    const Case cases[] = {
        {"/files/missing.mp4", "could not be downloaded: 404"},
        {"/cut?declared=100000&send=5000", "could not be downloaded"},
        {"/files/cut.mp4", "cut short"},
        {"/files/notes.mp4", "cannot be opened"},
        {"/content?type=video/mp4&hex=", "arrived empty"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const std::string url = m_Server.URL(c.path);
        {
            // The block destroys this player before the full screen one begins, so the two ways of
            // playing are tried one after the other with the same URL.
            VideoPlayer player(Queue());
            ReadyDelegate delegate;
            player.SetDelegate(&delegate);
            ASSERT_TRUE(player.LoadVideo(url));
            testing::internal::CaptureStdout();
            PumpUntil([&] { return m_Posted.empty(); });
            const std::string printed = testing::internal::GetCapturedStdout();
            EXPECT_FALSE(delegate.ready);
            EXPECT_NE(printed.find("[prepareAsset]Error: "), std::string::npos) << printed;
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        }
        // Full screen, the movie ends (the engine runs again) and says why.
        std::string error;
        std::unique_ptr<MoviePlayerController> movie = MoviePlayerController::Create(url, error);
        // Creating the controller succeeds even for a URL that will fail. The error string covers
        // only what is refused at once; a later failure shows as an ended movie and a printed
        // message.
        ASSERT_TRUE(movie) << error;
        movie->Play();
        testing::internal::CaptureStdout();
        PumpUntil(
            [&]
            {
                movie->Update();
                return movie->HasEnded();
            });
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(movie->HasEnded());
        EXPECT_FALSE(movie->IsPlaying());
        // The same text is expected from both ways of playing, so a changed message has to be
        // changed in the table only once.
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}
} // namespace
