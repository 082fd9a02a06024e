/*
 * Checks the banner and the interstitial ad against a shell whose callbacks only record what
 * reaches them. Work that an ad posts is queued and a test decides when to run it, so a failure
 * answer can arrive while the banner lives or after it is gone. Pauses and touch registrations are
 * kept as traces to compare later. Banners are built in inner blocks where the effect of their
 * destruction is what counts.
 */
#include "Classes/UI/VornaView.h"
#include "Classes/Vorna/VornaADBanner.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Runtime/Core/Log/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
class AdShellFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        shell.post = [this](std::function<void()> task) { posted.push_back(std::move(task)); };
        shell.setPlayerPaused = [this](bool paused) { pauses.push_back(paused); };
        shell.setViewTouchProcessing = [this](const void*, bool registered)
        { touchRegistrations += registered ? 1 : -1; };
    }
    void RunPosted()
    {
        // The queue is emptied before its tasks run, so work posted by a running task waits for
        // the next RunPosted and does not disturb the loop. One call is thus one turn.
        std::vector<std::function<void()>> tasks;
        tasks.swap(posted);
        for (auto& task : tasks)
            task();
    }

    AdShell shell;
    std::vector<std::function<void()>> posted;
    std::vector<bool> pauses;
    // Registrations minus removals: 1 while one banner lives, 0 once its destruction has undone
    // them.
    int touchRegistrations = 0;
};
} // namespace

TEST_F(AdShellFixture, BannersSitWhereTheirLayoutCodeSays)
{
    struct Row
    {
        const char* name;
        int type;
        int layout;
        // The banner's centre, not its corner: at the bottom a standard banner has y = 480 - 50 /
        // 2 = 455, and at the right edge a medium one has x = 320 - 300 / 2 = 170.
        float x;
        float y;
    };
    // A 320 x 480 parent; a standard banner is 320 x 50, a medium rectangle 300 x 250.
    const Row rows[] = {
        {"standard, bottom centred (9)", VornaADBanner::kStandardBanner, 9, 160.0f, 455.0f},
        {"standard, bottom (1)", VornaADBanner::kStandardBanner, 1, 160.0f, 455.0f},
        {"standard, top", VornaADBanner::kStandardBanner, 0, 160.0f, 25.0f},
        {"medium, right edge, centred (6)", VornaADBanner::kMediumRectangle, 6, 170.0f, 240.0f},
        {"medium, left, bottom", VornaADBanner::kMediumRectangle, 1, 150.0f, 355.0f},
        {"medium, manual", VornaADBanner::kMediumRectangle, VornaADBanner::kManualLayout, 100.0f, 200.0f},
        {"standard, manual keeps it centred", VornaADBanner::kStandardBanner, VornaADBanner::kManualLayout,
         160.0f, 200.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        VornaADBanner banner(shell, 320.0f, 480.0f, row.layout, row.type);
        // Each row gets the manual point, yet only the two manual rows may follow it, and the
        // standard banner, as wide as its parent, takes just the y.
        banner.PositionForUserLayout({100.0f, 200.0f});
        // Not shown yet: below the parent.
        EXPECT_FLOAT_EQ(banner.GetCenter().y, 480.0f + banner.GetHeight());
        banner.ShowBanner(true);
        EXPECT_FLOAT_EQ(banner.GetCenter().x, row.x);
        EXPECT_FLOAT_EQ(banner.GetCenter().y, row.y);
    }
}

TEST_F(AdShellFixture, WithoutAnAdServiceTheBannerFailsAndStaysBelowUntilShownAgain)
{
    {
        VornaADBanner banner(shell, 320.0f, 480.0f, 1);
        EXPECT_EQ(touchRegistrations, 1);
        banner.ShowBanner(true);
        RunPosted();
        EXPECT_FALSE(banner.AdVisible());
        // The failure answer moved the banner to its waiting place, 480 + 50 = 530. Showing it
        // again brings it back with no new answer having run.
        EXPECT_FLOAT_EQ(banner.GetCenter().y, 530.0f);
        banner.ShowBanner(true);
        EXPECT_FLOAT_EQ(banner.GetCenter().y, 455.0f);

        banner.WillRotate();
        EXPECT_TRUE(banner.IsViewHidden());
        banner.DidRotate();
        EXPECT_FALSE(banner.IsViewHidden());

        // An action that leaves the application does not pause the player; one that stays does.
        EXPECT_TRUE(banner.ActionShouldBegin(true));
        EXPECT_TRUE(pauses.empty());
        EXPECT_TRUE(banner.ActionShouldBegin(false));
        banner.ActionDidFinish();
        EXPECT_EQ(pauses, std::vector<bool>({true, false}));
    }
    EXPECT_EQ(touchRegistrations, 0);
}

// The engine view's rotation notifications hide the banner while the view turns and lay it out
// in the turned parent after; a banner that is gone no longer listens.
TEST_F(AdShellFixture, TheViewsRotationHidesTheBannerAndLaysItOutInTheTurnedParent)
{
    HostNotificationCenter& center = GetHostNotificationCenter();
    // The centre is shared by the whole process, so the counts are compared with those before the
    // banner, not with zero.
    const int willBefore = center.GetObserverCount(kVornaViewWillRotateNotification);
    const int didBefore = center.GetObserverCount(kVornaViewDidRotateNotification);
    float parentWidth = 320.0f, parentHeight = 480.0f;
    shell.parentSize = [&](float& width, float& height)
    {
        width = parentWidth;
        height = parentHeight;
    };
    {
        VornaADBanner banner(shell, parentWidth, parentHeight, 1);
        banner.ShowBanner(true);
        center.Post(kVornaViewWillRotateNotification);
        EXPECT_TRUE(banner.IsViewHidden());
        // The size changes between the two notifications, so the layout has to ask parentSize
        // again: the centre becomes 480 / 2 = 240 across and 320 - 50 / 2 = 295 down.
        parentWidth = 480.0f;
        parentHeight = 320.0f;
        center.Post(kVornaViewDidRotateNotification);
        EXPECT_FALSE(banner.IsViewHidden());
        EXPECT_FLOAT_EQ(banner.GetWidth(), 480.0f);
        EXPECT_FLOAT_EQ(banner.GetCenter().x, 240.0f);
        EXPECT_FLOAT_EQ(banner.GetCenter().y, 295.0f);

        // A banner not to be shown stays hidden after the turn.
        banner.ShowBanner(false);
        center.Post(kVornaViewWillRotateNotification);
        center.Post(kVornaViewDidRotateNotification);
        EXPECT_TRUE(banner.IsViewHidden());
    }
    EXPECT_EQ(center.GetObserverCount(kVornaViewWillRotateNotification), willBefore);
    EXPECT_EQ(center.GetObserverCount(kVornaViewDidRotateNotification), didBefore);
}

// The ad service's failure answer reports on the console when its banner is alive, and reaches
// nothing once the banner is gone.
TEST_F(AdShellFixture, AnswersForABannerThatIsGoneAreDropped)
{
    LogCapture capture;
    {
        VornaADBanner live(shell, 320.0f, 480.0f, 1);
        ASSERT_EQ(posted.size(), 1u);
        RunPosted();
        EXPECT_NE(capture.ConsoleText().find("ADBannerView error: "), std::string::npos);
    }
    capture.Clear();
    {
        VornaADBanner gone(shell, 320.0f, 480.0f, 1);
        ASSERT_EQ(posted.size(), 1u);
    }
    // The task outlives the banner that posted it, so it must not reach into that banner when it
    // runs.
    RunPosted();
    EXPECT_EQ(capture.ConsoleText(), "");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(touchRegistrations, 0);
}

TEST_F(AdShellFixture, InterstitialsReloadAfterFailuresOnlyAFewTimes)
{
    VornaInterstitialAd ad(shell, true);
    // A failure may post another load. The limit of ten turns keeps an endless chain from hanging
    // the test, and the next check then reports it.
    for (int turn = 0; turn < 10 && !posted.empty(); ++turn)
        RunPosted();
    EXPECT_TRUE(posted.empty());
    // The first load fails as well as each automatic reload, hence one more than the limit.
    EXPECT_EQ(ad.GetFailureCount(), VornaInterstitialAd::kMaxAutomaticReloads + 1);
    EXPECT_FALSE(ad.HasAd());
    EXPECT_FALSE(ad.Show());
    ad.ReloadAD();
    // HasAd turns true on the request itself, before DidLoad.
    EXPECT_TRUE(ad.HasAd());
    ad.DidLoad();
    EXPECT_TRUE(ad.Show());
    ad.DidUnloadOrFinish();
    EXPECT_EQ(pauses, std::vector<bool>({true, false}));
    EXPECT_TRUE(ad.HasAd()); // auto-reload asked for the next one
}
