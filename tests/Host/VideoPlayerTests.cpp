/*
 * Drives the video player through loading, playing to a texture or a view, seeking, reaching the
 * end and unloading. The fixtures own a clock that the media sources read through a callback, so a
 * test moves time by changing m_Now and then asks the player for its current texture. Each test
 * installs its source for its own duration through a scope object. Frames are told apart by
 * colour: the returned texture is drawn into a readable one and a pixel is compared with the
 * colour of the expected frame.
 */
#include "Classes/Vorna/VideoPlayer.h"
#include "Classes/Vorna/VideoPlayerView.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Platform/Media/FrameSequenceMediaSource.h"
#include "Platform/Media/NullMediaSource.h"
#include "Tools/MovieTool/MovieWriter.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
// The GL texture's pixels (rows bottom up, RGBA) drawn one texel to one pixel into a texture of
// our own: textures in BGRA are not colour-renderable on every device, so they cannot be read
// through a framebuffer of their own. False when the framebuffer or the program cannot be made.
bool ReadTextureThroughDraw(GLuint name, int width, int height, std::vector<uint8_t>& rgba)
{
    // The position -1..1 maps onto texture coordinates 0..1 without a flip, so the first row read
    // back is the texture's row at coordinate 0.
    static const char* const kVertex =
        "attribute vec2 p; varying vec2 uv;\n"
        "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    static const char* const kFragment = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                                         "void main() { gl_FragColor = texture2D(t, uv); }\n";
    // Only the framebuffer binding is put back at the end. The viewport, the disabled tests and
    // the colour mask stay as set below, so code that draws afterwards has to set its own.
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    const auto compile = [](GLenum type, const char* text)
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so this has to come before glLinkProgram; the
    // draw below relies on index 0.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    GLuint target = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    // A shader that failed to compile also makes the link fail, so the link status covers all
    // three steps.
    const bool ready = linked && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ready)
    {
        // Strip order: bottom left, bottom right, top left, top right. The two triangles cover the
        // whole viewport, which has the texture's size, so one texel falls on one pixel.
        static const float kQuad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glViewport(0, 0, width, height);
        // State left by earlier drawing could blend, clip or drop pixels, and the values read
        // would then not be the texture's.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "t"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        // With a buffer bound, GL would take the kQuad pointer below as an offset into that buffer
        // instead of as an address in memory.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        rgba.assign((size_t)width * (size_t)height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Runs on failure too, so the caller gets its framebuffer back whatever the result. In that
    // case rgba is left as it was passed in.
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previousFramebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return ready;
}

// Installs a media source and puts the previous one back on destruction. It does not own the
// source, which must outlive it. Declare it before the players: locals are destroyed in reverse
// order, so the players go while their source is still installed.
class MediaSourceScope
{
  public:
    explicit MediaSourceScope(MediaSource* source) : m_Previous(SetMediaSource(source)) {}
    ~MediaSourceScope() { SetMediaSource(m_Previous); }

  private:
    MediaSource* m_Previous;
};

// Counts calls instead of setting flags, so that a callback sent twice is noticed.
struct RecordingDelegate : VideoPlayerDelegate
{
    void OnPlayerReady() override { ++ready; }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// Every URL is playable (a network one too), its frames from a frame sequence on disk.
class AnyURLMediaSource final : public MediaSource
{
  public:
    AnyURLMediaSource(FrameSequenceMediaSource& frames, std::string fileURL)
        : m_Frames(frames), m_URL(std::move(fileURL))
    {
    }
    // The requested URL is ignored and the fixed file's asset returned, so a network address loads
    // without any network.
    std::shared_ptr<MediaAsset> CreateAsset(const std::string&) override
    {
        return m_Frames.CreateAsset(m_URL);
    }

  private:
    FrameSequenceMediaSource& m_Frames;
    std::string m_URL;
};

// A movie of 4 x 2 frames at 10 frames per second, 0.5 s long: frame n is all grey n x 40.
class VideoPlayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureGLES20TestContext(error)) << error;
        for (int n = 0; n < 5; ++n)
        {
            // Greys 0, 40, 80, 120 and 160 all fit in a byte and lie far enough apart to name the
            // frame. The loop below then makes the pixels opaque.
            std::vector<uint8_t> pixels(4 * 2 * 4, (uint8_t)(n * 40));
            for (size_t i = 3; i < pixels.size(); i += 4)
                pixels[i] = 255;
            ASSERT_TRUE(WriteRGBAPng(m_Folder.Join("f" + std::to_string(n) + ".png"), 4, 2, pixels));
        }
        // Five frames at rate 10 fill the 0.5 s exactly; %d is the frame number used in the file
        // names above.
        m_Folder.WriteFile("movie.frames", "rate 10\nduration 0.5\nframes f%d.png\n");
        m_URL = "file://" + m_Folder.Join("movie.frames");
    }

    // The grey of the texture's first pixel.
    int TextureGrey(uint32_t texture)
    {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(ReadTextureThroughDraw(texture, 4, 2, rgba));
        // -1 stands for a failed read, a value no frame's grey can have.
        return rgba.empty() ? -1 : rgba[0];
    }

    TempFolder m_Folder;
    std::string m_URL;
    // Seconds on the test's clock. Starting at 100 instead of 0 means that a player taking the
    // clock's value for the movie's time would be past the end at once.
    double m_Now = 100.0;
    // The callback reads m_Now at the time of the call, so a change to it takes effect without
    // telling the source or the player.
    FrameSequenceMediaSource m_Source{[this] { return m_Now; }};
};
} // namespace

TEST_F(VideoPlayerTest, NullSourceCannotPlayAnything)
{
    MediaSourceScope scope(nullptr);
    VideoPlayer player;
    RecordingDelegate delegate;
    player.SetDelegate(&delegate);
    testing::internal::CaptureStdout();
    // Loading returns true even though the item cannot be played. The failure shows in the printed
    // error, in ReadyToPlay() and in the delegate's missing call.
    EXPECT_TRUE(player.LoadVideo(m_URL));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareAsset]Error: Item cannot be played\n");
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_EQ(delegate.ready, 0);
}

TEST_F(VideoPlayerTest, ReadinessComesFromTheMainQueue)
{
    MediaSourceScope scope(&m_Source);
    std::vector<std::function<void()>> queue;
    // This player's main queue only collects the calls, which lets the test look at the state
    // between loading and readiness. A player made without a queue is ready as soon as LoadVideo()
    // returns in the other tests.
    VideoPlayer player([&queue](std::function<void()> call) { queue.push_back(std::move(call)); });
    RecordingDelegate delegate;
    player.SetDelegate(&delegate);
    ASSERT_TRUE(player.LoadVideo(m_URL));
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0.0f);
    // Stops the test if nothing was queued, since queue[0] would then be out of range.
    ASSERT_EQ(queue.size(), 1u);
    queue[0]();
    EXPECT_TRUE(player.ReadyToPlay());
    EXPECT_EQ(delegate.ready, 1);
    EXPECT_FLOAT_EQ(player.DurationSeconds(), 0.5f);
    EXPECT_EQ(player.GetVideoSize().width, 4.0f);
    EXPECT_EQ(player.GetVideoSize().height, 2.0f);
    EXPECT_TRUE(player.SetAudioVolume(0.5f));
    // Unloading takes the player back to its state before readiness: the duration is 0 again and
    // setting the volume is refused.
    player.UnloadPlayer();
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0.0f);
    EXPECT_FALSE(player.SetAudioVolume(0.5f));
}

TEST_F(VideoPlayerTest, BrokenDescriptionsAreReportedWithTheirCategory)
{
    MediaSourceScope scope(&m_Source);
    // Each text breaks one rule: a rate of 0, a %s in place of %d, a path that leaves the folder,
    // image files that do not exist and an unknown key. The message is only a part of the expected
    // output.
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"rate 0\nduration 1\nframes f%d.png\n", "needs a rate"},
        {"rate 10\nduration 1\nframes f%s.png\n", "needs 'frames' with one %d"},
        {"rate 10\nduration 1\nframes ../f%d.png\n", "needs 'frames' with one %d"},
        {"rate 10\nduration 1\nframes g%d.png\n", "cannot be read"},
        {"speed 10\n", "unknown key 'speed'"},
    };
    for (const Case& c : cases)
    {
        m_Folder.WriteFile("bad.frames", c.text);
        VideoPlayer player;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(player.LoadVideo("file://" + m_Folder.Join("bad.frames")));
        const std::string out = testing::internal::GetCapturedStdout();
        // rfind with position 0 can match only at the start, so this tests the prefix without
        // searching the whole output.
        EXPECT_EQ(out.rfind("[prepareAsset]Error: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_FALSE(player.ReadyToPlay());
    }
}

TEST_F(VideoPlayerTest, TextureFramesFollowTheClock)
{
    MediaSourceScope scope(&m_Source);
    VideoPlayer player;
    RecordingDelegate delegate;
    player.SetDelegate(&delegate);
    ASSERT_TRUE(player.LoadVideo(m_URL));
    ASSERT_TRUE(player.PlayToTexture());
    EXPECT_TRUE(player.IsPlaying());
    // The clock has not moved: nothing is decoded.
    player.CurFrameTexture();
    EXPECT_EQ(player.GetFramesSampled(), 0);

    // At 0.05 s frame 0 (0 s) has passed, and the frame to show is the next one, due at 0.1 s.
    m_Now += 0.05;
    const uint32_t first = player.CurFrameTexture();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(player.GetFramesSampled(), 1);
    // Asked again without the clock moving: the same texture, nothing decoded.
    EXPECT_EQ(player.CurFrameTexture(), first);
    EXPECT_EQ(player.GetFramesSampled(), 1);

    m_Now += 0.2; // 0.25 s: frames 2 and 3 are read, only 3 is sampled
    const uint32_t second = player.CurFrameTexture();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(player.GetFramesSampled(), 2);
    // 120 is 3 x 40, so this is frame 3, due at 0.3 s and the first one after the clock's 0.25 s.
    EXPECT_NEAR(TextureGrey(second), 120, 1);

    // At the end of the track: 0, the textures released, the end told on the main queue.
    m_Now += 1.0;
    // The clock is now at 1.25 s of a 0.5 s movie. The second call checks that asking again after
    // the end does not report the end twice.
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, SeekingIsInWholeSeconds)
{
    // One frame a second puts frame n at n seconds, so the grey tells which second the seek
    // reached.
    m_Folder.WriteFile("long.frames", "rate 1\nduration 5\nframes f%d.png\n");
    MediaSourceScope scope(&m_Source);
    VideoPlayer player;
    ASSERT_TRUE(player.LoadVideo("file://" + m_Folder.Join("long.frames")));
    ASSERT_TRUE(player.PlayToTexture());
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    player.SeekTo(2.7f);
    player.Resume();
    // A small step is needed because a clock that stands still decodes nothing.
    m_Now += 0.001;
    const uint32_t texture = player.CurFrameTexture();
    EXPECT_NEAR(player.GetDuration().Seconds(), 5.0, 1e-9);
    // The frame timestamps became 3 s, so the frames up to 3 s are read through and the next
    // (frame 4) is sampled; from 2.7 s or 2 s it would be frame 3.
    EXPECT_EQ(player.GetFramesSampled(), 1);
    // 4 x 40 = 160.
    EXPECT_NEAR(TextureGrey(texture), 160, 1);
    player.Rewind();
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, NetworkURLPlaysToAViewButNotToATexture)
{
    AnyURLMediaSource source(m_Source, m_URL);
    MediaSourceScope scope(&source);
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://127.0.0.1/movie.mp4"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(m_URL));
    {
        // The block destroys this player before the next one loads the same URL.
        VideoPlayer player;
        ASSERT_TRUE(player.LoadVideo("http://127.0.0.1/movie.mp4"));
        testing::internal::CaptureStdout();
        // The call returns true although no reader could be made; the refusal shows only in the
        // printed error and in the texture name 0.
        EXPECT_TRUE(player.PlayToTexture());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[prepareReader]Error: non-file url. no video to texture.\n");
        EXPECT_EQ(player.CurFrameTexture(), 0u);
    }
    VideoPlayer player;
    VideoPlayerView view;
    ASSERT_TRUE(player.LoadVideo("http://127.0.0.1/movie.mp4"));
    EXPECT_TRUE(player.PlayToView(&view));
    EXPECT_NE(view.GetPlayer(), nullptr);
    EXPECT_TRUE(player.IsPlaying());
}

// The end reaches the delegate after the player's own work, so the delegate may unload it.
TEST_F(VideoPlayerTest, DelegateMayUnloadThePlayerAtTheEnd)
{
    MediaSourceScope scope(&m_Source);
    VideoPlayer player;
    struct UnloadingDelegate : VideoPlayerDelegate
    {
        VideoPlayer* player = nullptr;
        void OnPlayerReady() override {}
        // This runs inside the CurFrameTexture() call that finds the end. The player must
        // therefore use nothing that UnloadPlayer() releases once it has called the delegate.
        void OnPlayerDidFinishPlayingVideo() override { player->UnloadPlayer(); }
    } delegate;
    delegate.player = &player;
    player.SetDelegate(&delegate);
    ASSERT_TRUE(player.LoadVideo(m_URL));
    ASSERT_TRUE(player.PlayToTexture());
    m_Now += 0.05;
    EXPECT_NE(player.CurFrameTexture(), 0u);
    m_Now += 5.0;
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_FALSE(player.ReadyToPlay());
    // Asking an unloaded player for a texture gives 0 as well.
    EXPECT_EQ(player.CurFrameTexture(), 0u);
}

namespace
{
// The build's decoded test movie (64 x 48, frame n at n / 10 s in colour n of the test palette).
class DecodedVideoPlayerTest : public VideoPlayerTest
{
  protected:
    // Whether the texture shows frame n (its first pixel, clear of the moving square).
    ::testing::AssertionResult TextureShowsFrame(uint32_t texture, int n)
    {
        std::vector<uint8_t> rgba;
        // A failed read is reported as such, so that it is not taken for a wrong colour and rgba
        // is not indexed while empty.
        if (!ReadTextureThroughDraw(texture, 64, 48, rgba))
            return ::testing::AssertionFailure() << "the texture cannot be read";
        uint8_t rgb[3];
        MovieTestColour(n, rgb);
        // Rows bottom up: the top row is the last.
        const uint8_t* pixel = &rgba[((size_t)47 * 64 + 1) * 4];
        // Each channel may be off by up to 12 of 255, since decoded colours need not match the
        // source exactly. Alpha is not compared.
        for (int c = 0; c < 3; ++c)
            if (std::abs((int)pixel[c] - (int)rgb[c]) > 12)
                return ::testing::AssertionFailure()
                       << "(" << (int)pixel[0] << ", " << (int)pixel[1] << ", " << (int)pixel[2]
                       << ") is not frame " << n << "'s colour";
        return ::testing::AssertionSuccess();
    }

    FFmpegMediaSource m_Decoder{[this] { return m_Now; }};
    const std::string m_MovieURL = std::string("file://") + VORNA_TEST_MOVIE;
};
} // namespace

TEST_F(DecodedVideoPlayerTest, ADecodedMoviePlaysToATextureAndEnds)
{
    MediaSourceScope scope(&m_Decoder);
    VideoPlayer player;
    RecordingDelegate delegate;
    player.SetDelegate(&delegate);
    ASSERT_TRUE(player.LoadVideo(m_MovieURL));
    ASSERT_TRUE(player.ReadyToPlay());
    EXPECT_FLOAT_EQ(player.DurationSeconds(), 2.0f);
    EXPECT_EQ(player.GetVideoSize().width, 64.0f);
    ASSERT_TRUE(player.PlayToTexture());
    // The frame after the clock's time is the one taken (as the frame sequences do).
    struct Step
    {
        double at;
        // Frame n is due at n / 10 s, so 0.05 s gives frame 1 and 1.52 s gives frame 16. At 0.35 s
        // and 0.36 s the answer is the same frame 4, due at 0.4 s: a step shorter than a frame
        // keeps the picture.
        int frame;
    } steps[] = {{0.05, 1}, {0.35, 4}, {0.36, 4}, {1.52, 16}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.at);
        // Set from the start value instead of added up, so the steps stay independent of one
        // another.
        m_Now = 100.0 + step.at;
        const uint32_t texture = player.CurFrameTexture();
        ASSERT_NE(texture, 0u);
        EXPECT_TRUE(TextureShowsFrame(texture, step.frame));
    }
    // 3 s after the start, past the movie's 2 s.
    m_Now = 103.0;
    EXPECT_EQ(player.CurFrameTexture(), 0u);
    EXPECT_EQ(delegate.finished, 1);
}

TEST_F(DecodedVideoPlayerTest, SeekingBackShowsTheFramesFromThere)
{
    MediaSourceScope scope(&m_Decoder);
    VideoPlayer player;
    ASSERT_TRUE(player.LoadVideo(m_MovieURL));
    ASSERT_TRUE(player.PlayToTexture());
    m_Now = 101.5;
    // Frame 15 is due at exactly 1.5 s and is already passed over: the frame taken lies strictly
    // after the clock's time.
    ASSERT_TRUE(TextureShowsFrame(player.CurFrameTexture(), 16));
    // Back to the start (a reader that read on would hold frame 17 until 1.7 s).
    player.Rewind();
    m_Now += 0.05;
    const uint32_t rewound = player.CurFrameTexture();
    ASSERT_NE(rewound, 0u);
    EXPECT_TRUE(TextureShowsFrame(rewound, 1));
    // Whole seconds: 0.6 seeks to 1 s, from the key frame at 1 s.
    player.SeekTo(0.6f);
    // The movie is then at 1.01 s, and the next frame, due at 1.1 s, is frame 11.
    m_Now += 0.01;
    EXPECT_TRUE(TextureShowsFrame(player.CurFrameTexture(), 11));
}
