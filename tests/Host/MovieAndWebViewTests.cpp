/*
 * Drives the full-screen movie context and the web view controller through recorded callbacks,
 * without a real run loop or clock. Constructing a MoviePlayerContext posts its start into a
 * vector, RunPosted then plays one turn of the loop, and changing now before a call to Update
 * moves the picture on. The effects land in the fixture's lists and counter, which the tests
 * compare with the expected sequence. The web view tests need no fixture, because that controller
 * is handed its two callbacks directly.
 */
#include "Classes/Vorna/MoviePlayerContext.h"
#include "Classes/Vorna/WebViewController.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Tools/MovieTool/MovieWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A shell whose run loop is a list of posted calls and whose clock the test moves; movies are
// decoded on that clock (the build's test movie: 2 s, frame n at n / 10 s).
class MovieShellFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Shell.changePauseState = [this](int state) { pauseStates.push_back(state); };
        m_Shell.post = [this](std::function<void()> task) { posted.push_back(std::move(task)); };
        m_Shell.timeSinceStartup = [this] { return now; };
        m_Shell.setStatusBarHidden = [this](bool hidden) { statusBar.push_back(hidden); };
        m_Shell.movieViewDidDisappear = [this] { ++resumed; };
        // The shell is installed by pointer and its lambdas capture this fixture, so TearDown has
        // to put the previous one back before the fixture is destroyed.
        m_Previous = SetMovieShell(&m_Shell);
        m_PreviousSource = SetMediaSource(&m_Source);
    }
    void TearDown() override
    {
        SetMovieShell(m_Previous);
        SetMediaSource(m_PreviousSource);
    }
    void RunPosted()
    {
        std::vector<std::function<void()>> tasks;
        // Taking the list out first means a task may post another without changing the vector
        // being walked. The new task waits for the next RunPosted, so one call stands for exactly
        // one turn.
        tasks.swap(posted);
        for (auto& task : tasks)
            task();
    }

    MovieShell m_Shell;
    MovieShell* m_Previous = nullptr;
    // The clock is read through the fixture at each call, so assigning now is enough to move the
    // source. That member is declared further down and gets its 10.0 only after this one is built.
    FFmpegMediaSource m_Source{[this] { return now; }};
    MediaSource* m_PreviousSource = nullptr;
    const std::string movieURL = std::string("file://") + VORNA_TEST_MOVIE;
    std::vector<int> pauseStates;
    std::vector<std::function<void()>> posted;
    std::vector<bool> statusBar;
    int resumed = 0;
    // Starting at 10 and not at 0 shows that movie time counts from the start of the movie: with
    // now at 10.35 the frame expected is 3.
    double now = 10.0;
};
} // namespace

TEST_F(MovieShellFixture, AMovieEndsAfterItsLengthAndTheEngineRunsAgain)
{
    {
        MoviePlayerContext movie(movieURL, ColorRGBAf(0, 0, 0, 1), 0, 1, false);
        EXPECT_TRUE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), &movie);
        EXPECT_EQ(pauseStates, std::vector<int>({2}));
        EXPECT_FALSE(movie.IsShowing()); // starts on a later turn
        RunPosted();
        EXPECT_TRUE(movie.IsShowing());
        EXPECT_FALSE(movie.HasCancelView());
        ASSERT_NE(movie.GetMoviePlayer(), nullptr);
        EXPECT_EQ(movie.GetMoviePlayer()->GetScalingMode(), 1);
        // The frame showing is the last one due on the clock.
        struct Step
        {
            double at;
            // At ten frames a second, 0.35 s and 0.39 s both fall between frame 3 (0.3 s) and
            // frame 4 (0.4 s). Two seconds hold frames 0 to 19, so 1.95 s shows the last one.
            int frame;
        } steps[] = {{0.0, 0}, {0.35, 3}, {0.39, 3}, {1.0, 10}, {1.95, 19}};
        int shown = -1;
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.at);
            now = 10.0 + step.at;
            movie.Update();
            // This has to be an ASSERT: a movie that has stopped gives a null player, which the
            // next line would dereference.
            ASSERT_TRUE(movie.IsShowing());
            const MediaFrame* frame = movie.GetMoviePlayer()->GetCurrentFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(CompareMediaTimes(frame->presentationTime, MediaTime::Make(step.frame, 10)), 0);
            uint8_t rgb[3];
            MovieTestColour(step.frame, rgb);
            // Pixel (2, 2) of a picture 64 wide with 4 bytes a pixel starts at byte (2 * 64 + 2) *
            // 4 = 520. Red is the third byte in BGRA order, so byte 522 is compared with rgb[0].
            EXPECT_NEAR(frame->bgra[(2 * 64 + 2) * 4 + 2], rgb[0], 12);
            // A new frame has a new number; the same frame keeps it.
            EXPECT_EQ(movie.GetMoviePlayer()->GetFrameNumber() != shown, step.at != 0.39);
            shown = movie.GetMoviePlayer()->GetFrameNumber();
        }
        now = 12.5;
        movie.Update();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
        // Ending by itself sets the status bar from the Info.plist entry (absent: shown).
        EXPECT_EQ(statusBar, std::vector<bool>({false}));
        // The playing state is cleared within Update, but the resume is itself a posted call and
        // arrives one turn later.
        EXPECT_EQ(resumed, 0);
        RunPosted();
        EXPECT_EQ(resumed, 1);
    }
    EXPECT_EQ(resumed, 1); // destroying a finished context finishes nothing again
}

TEST_F(MovieShellFixture, AMovieThatCannotPlayEndsAndResumesInsteadOfStayingPaused)
{
    const char* urls[] = {"http://example.invalid/none.mp4", "file:///nowhere/none.mp4"};
    for (const char* url : urls)
    {
        SCOPED_TRACE(url);
        // Both rounds share one fixture, so the count starts again for each URL.
        resumed = 0;
        MoviePlayerContext movie(url, ColorRGBAf(0, 0, 0, 1), 0, 0, true);
        // Capturing begins after the constructor, so the message must come from the posted start.
        testing::internal::CaptureStdout();
        RunPosted();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("The movie ") + url + " cannot be played: "), std::string::npos)
            << out;
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(movie.GetMoviePlayer(), nullptr);
        RunPosted();
        EXPECT_EQ(resumed, 1);
    }
}

TEST_F(MovieShellFixture, ATouchOnTheCancelViewStopsTheMovieLeavingTheStatusBar)
{
    MoviePlayerContext movie(movieURL, ColorRGBAf(0, 0, 0, 1), 0, 0, true);
    RunPosted();
    ASSERT_TRUE(movie.HasCancelView());
    // The touch takes effect at once, with no further turn needed for the view and the playing
    // state to go.
    movie.CancelViewTouchEnded();
    EXPECT_FALSE(movie.HasCancelView());
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_TRUE(statusBar.empty());
    StopCurrentMovie(); // none playing: nothing happens
    RunPosted();
    // One and not two: the StopCurrentMovie call made after the movie had gone added no second
    // resume.
    EXPECT_EQ(resumed, 1);
}

TEST_F(MovieShellFixture, StopCurrentMovieStopsTheOnePlaying)
{
    MoviePlayerContext movie(movieURL, ColorRGBAf(0, 0, 0, 1), 0, 0, false);
    RunPosted();
    EXPECT_TRUE(movie.IsShowing());
    // A change of the audio route keeps the movie playing.
    movie.AudioRouteChanged();
    EXPECT_TRUE(movie.GetMoviePlayer()->IsPlaying());
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_FALSE(movie.IsShowing());
    // The player goes with the stop, so a pointer taken from GetMoviePlayer must not be used
    // across one.
    EXPECT_EQ(movie.GetMoviePlayer(), nullptr);
}

TEST(WebViewController, LoadRecordsTheURLAndCloseLetsTheEngineRun)
{
    std::vector<int> pauseStates;
    std::vector<bool> statusBar;
    WebViewController web([&](int state) { pauseStates.push_back(state); },
                          [&](bool hidden) { statusBar.push_back(hidden); });
    web.Load("https://example.org/a");
    EXPECT_TRUE(web.IsShown());
    EXPECT_TRUE(pauseStates.empty());
    web.Close();
    web.Load("https://example.org/b");
    EXPECT_EQ(web.GetRequestedURLs(),
              std::vector<std::string>({"https://example.org/a", "https://example.org/b"}));
    web.Close();
    EXPECT_FALSE(web.IsShown());
    // Load leaves the pause state alone; each Close reports 0, hence two entries for two closes.
    EXPECT_EQ(pauseStates, std::vector<int>({0, 0}));
    EXPECT_EQ(statusBar, std::vector<bool>({false, true, false, true}));
    // The button begins exactly where the web view ends, with neither gap nor overlap.
    EXPECT_EQ(WebViewController::CloseButtonFrame().y, WebViewController::WebViewFrame().GetYMax());
}

TEST(WebViewController, TheErrorPageEscapesItsDescription)
{
    EXPECT_EQ(WebViewController::ErrorPage("Timeout"),
              "<html><center><font size=+5 color='red'>An error occurred:<br>Timeout</font></center></html>");
    WebViewController web(nullptr, nullptr);
    web.Load("https://example.org/<x>");
    // The description mixes brackets, quotes and an ampersand because the order of replacement
    // matters: escaping ampersands last would escape the already replaced brackets a second time.
    web.DidFailLoadWithError("bad <script>alert('x')</script> & more");
    EXPECT_EQ(
        web.GetLoadedHTML(),
        "<html><center><font size=+5 color='red'>An error occurred:<br>bad &lt;script&gt;alert(&#39;x&#39;)"
        "&lt;/script&gt; &amp; more</font></center></html>");
}
