#include "Classes/Vorna/MoviePlayerContext.h"
#include "Classes/Vorna/WebViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A shell whose run loop is a list of posted calls and whose clock the test moves.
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
        m_Shell.movieLength = [](const std::string& url) {
            return url == "file:///movie.mp4" ? 2.0 : url == "file:///short.mp4" ? 0.0 : -1.0;
        };
        m_Previous = SetMovieShell(&m_Shell);
    }
    void TearDown() override { SetMovieShell(m_Previous); }
    void RunPosted()
    {
        std::vector<std::function<void()>> tasks;
        tasks.swap(posted);
        for (auto& task : tasks)
            task();
    }

    MovieShell m_Shell;
    MovieShell* m_Previous = nullptr;
    std::vector<int> pauseStates;
    std::vector<std::function<void()>> posted;
    std::vector<bool> statusBar;
    int resumed = 0;
    double now = 10.0;
};
} // namespace

TEST_F(MovieShellFixture, AMovieEndsAfterItsLengthAndTheEngineRunsAgain)
{
    {
        MoviePlayerContext movie("file:///movie.mp4", ColorRGBAf(0, 0, 0, 1), 0, 1, false);
        EXPECT_TRUE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), &movie);
        EXPECT_EQ(pauseStates, std::vector<int>({2}));
        EXPECT_FALSE(movie.IsShowing()); // starts on a later turn
        RunPosted();
        EXPECT_TRUE(movie.IsShowing());
        EXPECT_FALSE(movie.HasCancelView());
        now = 11.0;
        movie.Update();
        EXPECT_TRUE(movie.IsShowing());
        now = 12.5;
        movie.Update();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
        // Ending by itself sets the status bar from the Info.plist entry (absent: shown).
        EXPECT_EQ(statusBar, std::vector<bool>({false}));
        EXPECT_EQ(resumed, 0);
        RunPosted();
        EXPECT_EQ(resumed, 1);
    }
    EXPECT_EQ(resumed, 1); // destroying a finished context finishes nothing again
}

TEST_F(MovieShellFixture, AMovieThatCannotPlayEndsAndResumesInsteadOfStayingPaused)
{
    MoviePlayerContext movie("http://example.invalid/none.mp4", ColorRGBAf(0, 0, 0, 1), 0, 0, true);
    RunPosted();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    RunPosted();
    EXPECT_EQ(resumed, 1);
}

TEST_F(MovieShellFixture, ATouchOnTheCancelViewStopsTheMovieLeavingTheStatusBar)
{
    MoviePlayerContext movie("file:///movie.mp4", ColorRGBAf(0, 0, 0, 1), 0, 0, true);
    RunPosted();
    ASSERT_TRUE(movie.HasCancelView());
    movie.CancelViewTouchEnded();
    EXPECT_FALSE(movie.HasCancelView());
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_TRUE(statusBar.empty());
    StopCurrentMovie(); // none playing: nothing happens
    RunPosted();
    EXPECT_EQ(resumed, 1);
}

TEST_F(MovieShellFixture, StopCurrentMovieStopsTheOnePlaying)
{
    MoviePlayerContext movie("file:///short.mp4", ColorRGBAf(0, 0, 0, 1), 0, 0, false);
    RunPosted();
    EXPECT_TRUE(movie.IsShowing());
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_FALSE(movie.IsShowing());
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
    EXPECT_EQ(pauseStates, std::vector<int>({0, 0}));
    EXPECT_EQ(statusBar, std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(WebViewController::CloseButtonFrame().y, WebViewController::WebViewFrame().GetYMax());
}

TEST(WebViewController, TheErrorPageEscapesItsDescription)
{
    EXPECT_EQ(WebViewController::ErrorPage("Timeout"),
              "<html><center><font size=+5 color='red'>An error occurred:<br>Timeout</font></center></html>");
    WebViewController web(nullptr, nullptr);
    web.Load("https://example.org/<x>");
    web.DidFailLoadWithError("bad <script>alert('x')</script> & more");
    EXPECT_EQ(
        web.GetLoadedHTML(),
        "<html><center><font size=+5 color='red'>An error occurred:<br>bad &lt;script&gt;alert(&#39;x&#39;)"
        "&lt;/script&gt; &amp; more</font></center></html>");
}
