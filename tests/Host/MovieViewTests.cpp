/*
 * Checks where a movie lands on the screen, first as plain arithmetic on rectangles and then as
 * pixels drawn by a GLES 2.0 device. The drawing test plays the test movie on a local clock,
 * passes the current frame and its number to MovieView, and compares the result with a stored
 * image.
 */
#include "Classes/Vorna/MoviePlayerController.h"
#include "Classes/Vorna/MovieView.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <gtest/gtest.h>

TEST(MovieView, TheScalingModePlacesTheMovie)
{
    struct Row
    {
        const char* name;
        int mode;
        float movieW, movieH, screenW, screenH;
        MovieRect expected;
    };
    // Aspect fit takes the smaller of the two scales: 64 x 48 in 64 x 64 gives 1, leaving (64 -
    // 48) / 2 = 8 above. Aspect fill takes the larger, 64 / 48 = 1.3333, so the width becomes
    // 85.3333 and x is (64 - 85.3333) / 2 = -10.6667, outside the screen.
    const Row rows[] = {
        {"none: its own size, centred", kMovieScalingNone, 40, 20, 100, 60, {30, 20, 40, 20}},
        {"aspect fit: bars above and below", kMovieScalingAspectFit, 64, 48, 64, 64, {0, 8, 64, 48}},
        {"aspect fit: bars at the sides", kMovieScalingAspectFit, 48, 64, 96, 64, {24, 0, 48, 64}},
        {"aspect fill: cut at the sides",
         kMovieScalingAspectFill,
         64,
         48,
         64,
         64,
         {-10.6667f, 0, 85.3333f, 64}},
        {"fill: stretched", kMovieScalingFill, 64, 48, 30, 90, {0, 0, 30, 90}},
        {"an unknown mode fits", 7, 64, 48, 64, 64, {0, 8, 64, 48}},
        {"no picture: nothing", kMovieScalingAspectFit, 0, 48, 64, 64, {0, 0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const MovieRect rect = ComputeMovieRect(row.mode, row.movieW, row.movieH, row.screenW, row.screenH);
        EXPECT_NEAR(rect.x, row.expected.x, 1e-3f);
        EXPECT_NEAR(rect.y, row.expected.y, 1e-3f);
        EXPECT_NEAR(rect.width, row.expected.width, 1e-3f);
        EXPECT_NEAR(rect.height, row.expected.height, 1e-3f);
    }
}

// The test movie's frame 3 (yellow, the white square in its upper half) fitted into the 64 x 64
// frame over a dark blue background: bars of the background above and below.
TEST_F(GLES20DeviceTest, MovieViewDrawsTheFrameOverItsBackground)
{
    double now = 0.0;
    FFmpegMediaSource source([&now] { return now; });
    MediaSource* previous = SetMediaSource(&source);
    std::string error;
    std::unique_ptr<MoviePlayerController> player =
        MoviePlayerController::Create(std::string("file://") + VORNA_TEST_MOVIE, error);
    ASSERT_TRUE(player) << error;
    player->Play();
    // Frame 3 is due at 0.3 s; the clock only takes effect on the picture through the Update that
    // follows.
    now = 0.3;
    player->Update();
    ASSERT_NE(player->GetCurrentFrame(), nullptr);
    {
        MovieView view;
        // Twice: the second draw uploads nothing new and draws the same.
        for (int pass = 0; pass < 2; ++pass)
            view.Draw(Device(), player->GetCurrentFrame(), player->GetFrameNumber(),
                      ColorRGBAf(0.1f, 0.1f, 0.4f, 1), kMovieScalingAspectFit, kGoldenFrameSize,
                      kGoldenFrameSize);
        ExpectFrameMatchesGolden("movie-view-aspect-fit");
        // Without a frame only the background shows.
        view.Draw(Device(), nullptr, 0, ColorRGBAf(1, 0, 0, 1), kMovieScalingAspectFit, kGoldenFrameSize,
                  kGoldenFrameSize);
        const std::vector<uint8_t> frame = ReadFrame();
        // The centre pixel starts at byte (32 * 64 + 32) * 4 = 8320, here with red first. The
        // yellow frame drawn before also has strong red, so it is the zero green that shows it is
        // gone.
        EXPECT_EQ(frame[(32 * 64 + 32) * 4], 255);
        EXPECT_EQ(frame[(32 * 64 + 32) * 4 + 1], 0);
    }
    SetMediaSource(previous);
}
