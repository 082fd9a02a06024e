/*
 * Checks how the FFmpeg media source opens movie files, hands out decoded frames and reports what
 * it cannot read or finish. The tests call CreateAsset with a URL, look at what the asset says
 * about itself and, where the file opens, drain a reader over a time range into a vector. Frames
 * are recognised by the colour MovieTestColour gives for their number, so order and position can
 * be checked without stored pictures. Bad files are good movies copied into a temporary folder
 * with bytes cut off or patched, and small box walkers find the bytes to patch. Faults found on
 * opening are read from the asset, those found while reading from stderr.
 */
#include "Classes/Vorna/VideoPlayer.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Platform/Media/FFmpegMovieFile.h"
#include "Tools/MovieTool/MovieWriter.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
// The build's test movie: 64 x 48, frames 0..19 at n / 10 s, a key frame every 5.
const std::string kMovie = VORNA_TEST_MOVIE;
constexpr int kMovieFrames = 20;

std::string ReadMovieBytes(const std::string& path)
{
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
    // cannot be opened gives an empty string and no error.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether the frame's top-left pixel (clear of the moving square) is frame n's colour.
::testing::AssertionResult MovieFrameShows(const MediaFrame& frame, int n)
{
    uint8_t rgb[3];
    MovieTestColour(n, rgb);
    // Row 2, column 2, with rows packed at width * 4 bytes: 520 bytes in for a frame 64 pixels
    // wide.
    const uint8_t* bgra = frame.bgra.data() + (2 * frame.width + 2) * 4;
    // Pixels are stored blue, green, red, so bgra[2 - c] pairs with rgb[c]. The match is near, not
    // exact: 100 passes against 112 and fails against 113.
    for (int c = 0; c < 3; ++c)
        if (std::abs((int)bgra[2 - c] - (int)rgb[c]) > 12)
            return ::testing::AssertionFailure() << "colour (" << (int)bgra[2] << ", " << (int)bgra[1] << ", "
                                                 << (int)bgra[0] << ") is not frame " << n << "'s";
    return ::testing::AssertionSuccess();
}

std::vector<MediaFrame> ReadAllMovieFrames(MediaFrameReader& reader)
{
    std::vector<MediaFrame> frames;
    MediaFrame frame;
    // The cap ends the loop if a reader never reports its end; the movies here have 30 frames at
    // most.
    while (frames.size() < 1000 && reader.CopyNextFrame(frame))
        frames.push_back(frame);
    return frames;
}

// A box's size, the big-endian word it starts with.
size_t MovieBoxSize(const std::string& movie, size_t at)
{
    // Each char passes through uint8_t because a signed char from 0x80 up would sign-extend into
    // the higher bits. The bytes 00 00 01 2C give 300, a size that includes the box's own header.
    return (size_t)(uint8_t)movie[at] << 24 | (size_t)(uint8_t)movie[at + 1] << 16 |
           (size_t)(uint8_t)movie[at + 2] << 8 | (size_t)(uint8_t)movie[at + 3];
}

// The offset of the first box of that type inside the container box at container (the whole
// file for npos), or npos.
size_t FindMovieBox(const std::string& movie, size_t container, const char* type)
{
    // A box opens with a 4-byte size and a 4-byte type, so children start 8 bytes in. This holds
    // for plain containers such as moov and trak, not for boxes that put version and flags before
    // their children.
    const size_t begin = container == std::string::npos ? 0 : container + 8;
    const size_t end =
        container == std::string::npos ? movie.size() : container + MovieBoxSize(movie, container);
    // Only direct children are visited. A child whose stated end passes its container's ends the
    // search, which keeps the walk inside the file.
    for (size_t at = begin; at + 8 <= end && at + MovieBoxSize(movie, at) <= end;)
    {
        // A box cannot be smaller than its header, and a size of 0 would leave the walk at the
        // same offset forever.
        if (MovieBoxSize(movie, at) < 8)
            return std::string::npos;
        if (movie.compare(at + 4, 4, type) == 0)
            return at;
        at += MovieBoxSize(movie, at);
    }
    return std::string::npos;
}

// The box of that type under the media box of the movie's track whose handler is "vide" or
// "soun": its media header ("mdhd") or a box of its sample table ("stsz"); npos when missing.
size_t FindTrackBox(const std::string& movie, const char* handler, const char* type)
{
    const size_t moov = FindMovieBox(movie, std::string::npos, "moov");
    if (moov == std::string::npos)
        return moov;
    // Walked by hand because FindMovieBox returns just the first match and a movie can have
    // several tracks. A continue still runs the step to the next box.
    for (size_t at = moov + 8; at + 8 <= moov + MovieBoxSize(movie, moov); at += MovieBoxSize(movie, at))
    {
        if (MovieBoxSize(movie, at) < 8)
            break;
        if (movie.compare(at + 4, 4, "trak") != 0)
            continue;
        const size_t mdia = FindMovieBox(movie, at, "mdia");
        const size_t hdlr = mdia == std::string::npos ? mdia : FindMovieBox(movie, mdia, "hdlr");
        // The handler type lies 16 bytes into the box: 8 of header, 4 of version and flags, 4 of a
        // predefined field.
        if (hdlr == std::string::npos || movie.compare(hdlr + 16, 4, handler) != 0)
            continue;
        // The media header is a direct child of mdia, while the sample tables lie two levels
        // deeper, in stbl inside minf.
        if (std::string(type) == "mdhd")
            return FindMovieBox(movie, mdia, type);
        const size_t minf = FindMovieBox(movie, mdia, "minf");
        const size_t stbl = minf == std::string::npos ? minf : FindMovieBox(movie, minf, "stbl");
        return stbl == std::string::npos ? stbl : FindMovieBox(movie, stbl, type);
    }
    return std::string::npos;
}

// Installs a media source and puts the previous one back on destruction, so that later tests don't
// find a pointer to a dead source. It doesn't own the source, which has to be declared before the
// scope to outlive it.
class MovieSourceScope
{
  public:
    explicit MovieSourceScope(MediaSource* source) : m_Previous(SetMediaSource(source)) {}
    ~MovieSourceScope() { SetMediaSource(m_Previous); }

  private:
    MediaSource* m_Previous;
};
} // namespace

TEST(FFmpegMediaSource, TheTestMovieDecodesEveryFrameAtItsTime)
{
    FFmpegMediaSource source([] { return 0.0; });
    const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + kMovie);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->GetLoadError(), "");
    ASSERT_TRUE(asset->IsPlayable());
    EXPECT_TRUE(asset->HasVideoTrack());
    EXPECT_EQ(asset->GetNaturalWidth(), 64.0f);
    EXPECT_EQ(asset->GetNaturalHeight(), 48.0f);
    // Twenty frames of 0.1 s: the last starts at 1.9 s and its own length counts too.
    EXPECT_DOUBLE_EQ(asset->GetDuration().Seconds(), 2.0);
    EXPECT_TRUE(asset->GetAudioTrackIDs().empty());
    std::string error;
    std::unique_ptr<MediaFrameReader> reader =
        asset->CreateReader(MediaTime::Make(0, 1), asset->GetDuration(), error);
    ASSERT_TRUE(reader) << error;
    const std::vector<MediaFrame> frames = ReadAllMovieFrames(*reader);
    // Has to stop the test on a mismatch, since the loop below indexes all 20 entries.
    ASSERT_EQ((int)frames.size(), kMovieFrames);
    for (int n = 0; n < kMovieFrames; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(frames[n].width, 64);
        EXPECT_EQ(frames[n].height, 48);
        EXPECT_EQ(CompareMediaTimes(frames[n].presentationTime, MediaTime::Make(n, 10)), 0);
        EXPECT_TRUE(MovieFrameShows(frames[n], n));
    }
    EXPECT_FALSE(reader->IsReading());
}

TEST(FFmpegMediaSource, AReaderStartsWithTheFrameShowingAtItsStart)
{
    FFmpegMediaSource source([] { return 0.0; });
    const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + kMovie);
    struct Row
    {
        const char* name;
        double start, length;
        int first, count;
    };
    // A range covers the frames on show within it, its end excluded. From 0.75 s for 0.5 s, frame
    // 7 (0.7 to 0.8) is showing at the start and frame 12 begins at 1.2, before the end at 1.25,
    // so 7 to 12 make 6. From 1.0 s for 0.3 s, frame 13 begins exactly at the end and is left out.
    // Frame 7 depends on the key frame at 5, so the reader must not hand out 5 and 6 on the way.
    const Row rows[] = {
        {"between two frames after a key frame", 0.75, 0.5, 7, 6},
        {"on a key frame", 1.0, 0.3, 10, 3},
        {"in the last frame", 1.95, 1.0, 19, 1},
        {"the whole movie", 0.0, 2.0, 0, 20},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::string error;
        // Seconds become whole milliseconds, 0.75 giving 750/1000. The cast drops any smaller
        // fraction.
        std::unique_ptr<MediaFrameReader> reader =
            asset->CreateReader(MediaTime::Make((int64_t)(row.start * 1000), 1000),
                                MediaTime::Make((int64_t)(row.length * 1000), 1000), error);
        ASSERT_TRUE(reader) << error;
        const std::vector<MediaFrame> frames = ReadAllMovieFrames(*reader);
        ASSERT_EQ((int)frames.size(), row.count);
        for (int i = 0; i < row.count; ++i)
            EXPECT_TRUE(MovieFrameShows(frames[i], row.first + i)) << i;
    }
}

TEST(FFmpegMediaSource, BrokenFilesAreRefusedWithWhatIsWrong)
{
    TempFolder folder;
    const std::string movie = ReadMovieBytes(kMovie);
    // An unreadable movie would come back empty and turn the cut files below into copies of
    // empty.mp4.
    ASSERT_GT(movie.size(), 1000u);
    folder.WriteFile("empty.mp4", "");
    folder.WriteFile("text.mp4", "This is not a movie, only a few words of text.\n");
    folder.WriteFile("half.mp4", movie.substr(0, movie.size() / 2));
    folder.WriteFile("header.mp4", movie.substr(0, 64));
    std::filesystem::create_directories(folder.Join("folder.mp4"));
    struct Row
    {
        const char* file;
        const char* message;
    } rows[] = {
        {"empty.mp4", "is empty"},
        {"text.mp4", "cannot be opened"},
        {"half.mp4", "is cut short"},
        {"header.mp4", "has no video track"},
        {"folder.mp4", "is not a readable file"},
        {"missing.mp4", "is not a readable file"},
    };
    FFmpegMediaSource source([] { return 0.0; });
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.file);
        const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + folder.Join(row.file));
        // A file that cannot be played still yields an asset, which carries the reason in its load
        // error.
        ASSERT_TRUE(asset);
        EXPECT_FALSE(asset->IsPlayable());
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(asset->GetLoadError().rfind("The movie " + folder.Join(row.file), 0), 0u)
            << asset->GetLoadError();
        EXPECT_NE(asset->GetLoadError().find(row.message), std::string::npos) << asset->GetLoadError();
        EXPECT_EQ(asset->CreatePlayback(), nullptr);
    }
    // Anything but a file is not read at all.
    const std::shared_ptr<MediaAsset> remote = source.CreateAsset("http://127.0.0.1/test-movie.mp4");
    EXPECT_FALSE(remote->IsPlayable());
    // An empty load error therefore doesn't mean that an asset is playable.
    EXPECT_EQ(remote->GetLoadError(), "");

    // The video player says so under its category and never becomes ready.
    MovieSourceScope scope(&source);
    // Declared after the source and the scope, so it is destroyed while that source is still
    // installed.
    VideoPlayer player;
    testing::internal::CaptureStdout();
    // The call succeeds even for a cut file; the failure shows in the printed line and in
    // ReadyToPlay.
    EXPECT_TRUE(player.LoadVideo("file://" + folder.Join("half.mp4")));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("[prepareAsset]Error: The movie " + folder.Join("half.mp4") + " is cut short", 0), 0u)
        << out;
    EXPECT_FALSE(player.ReadyToPlay());
}

TEST(FFmpegMediaSource, DamagedFramesStopTheReaderWithAnError)
{
    TempFolder folder;
    // XOR with a non-zero value changes every byte it touches, here 200 from the middle on. Length
    // and offsets stay the same, so the file still opens and the damage appears only on decoding.
    std::string movie = ReadMovieBytes(kMovie);
    // The second half's frames garbled; the index and the first frames stay whole.
    for (size_t i = movie.size() / 2; i < movie.size() / 2 + 200; ++i)
        movie[i] = (char)(movie[i] ^ 0x5a);
    folder.WriteFile("damaged.mp4", movie);
    FFmpegMediaSource source([] { return 0.0; });
    const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + folder.Join("damaged.mp4"));
    ASSERT_TRUE(asset->IsPlayable()) << asset->GetLoadError();
    std::string error;
    std::unique_ptr<MediaFrameReader> reader =
        asset->CreateReader(MediaTime::Make(0, 1), asset->GetDuration(), error);
    ASSERT_TRUE(reader) << error;
    testing::internal::CaptureStderr();
    const std::vector<MediaFrame> frames = ReadAllMovieFrames(*reader);
    const std::string err = testing::internal::GetCapturedStderr();
    // The exact count is left open, anywhere from 1 to 19, but the frames delivered must be 0, 1,
    // 2 and so on with their right colours.
    EXPECT_LT(frames.size(), (size_t)kMovieFrames);
    EXPECT_GT(frames.size(), 0u);
    for (size_t n = 0; n < frames.size(); ++n)
        EXPECT_TRUE(MovieFrameShows(frames[n], (int)n)) << n;
    EXPECT_FALSE(reader->IsReading());
    EXPECT_NE(err.find("The movie " + folder.Join("damaged.mp4")), std::string::npos) << err;
    EXPECT_NE(err.find("; reading stops"), std::string::npos) << err;
}

// A movie whose track ends before the frames or the length it states says so, naming the file,
// where the frames stop: one sample of the sound track grown past the end of the file (the
// reading ends there), a video track's media header with no time scale (its samples fold into
// one).
TEST(FFmpegMediaSource, AMovieThatEndsBeforeItsStatedFramesSaysSo)
{
    TempFolder folder;
    std::string sound = ReadMovieBytes(VORNA_TEST_SOUND_MOVIE);
    const size_t soundSizes = FindTrackBox(sound, "soun", "stsz");
    ASSERT_NE(soundSizes, std::string::npos);
    // The eleventh sample's size (after the box's header, version and flags, common size and
    // count) 8 MB larger.
    sound[soundSizes + 20 + 10 * 4 + 1] = (char)(sound[soundSizes + 20 + 10 * 4 + 1] ^ 0x80);
    folder.WriteFile("long-sound-sample.mp4", sound);
    std::string picture = ReadMovieBytes(kMovie);
    const size_t header = FindTrackBox(picture, "vide", "mdhd");
    ASSERT_NE(header, std::string::npos);
    // Version 1 headers use 64-bit times, which would move the time scale from offset 20 to 28.
    ASSERT_EQ(picture[header + 8], 0) << "a version 0 header: its time scale after two 32-bit times";
    // Four bytes replace four, so no other box moves and the offsets stored in the file still
    // hold.
    picture.replace(header + 20, 4, std::string(4, '\0'));
    folder.WriteFile("no-time-scale.mp4", picture);
    struct Row
    {
        const char* file;
        const char* message;
        size_t most; // frames it may show
    } rows[] = {
        {"long-sound-sample.mp4", " of its 30 frames", 29},
        {"no-time-scale.mp4", " ends after 1 of its 20 frames", 1},
    };
    FFmpegMediaSource source([] { return 0.0; });
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.file);
        const std::string path = folder.Join(row.file);
        const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + path);
        // Both files open normally; the shortfall comes to light only while reading.
        ASSERT_TRUE(asset->IsPlayable()) << asset->GetLoadError();
        std::string error;
        std::unique_ptr<MediaFrameReader> reader =
            asset->CreateReader(MediaTime::Make(0, 1), asset->GetDuration(), error);
        ASSERT_TRUE(reader) << error;
        testing::internal::CaptureStderr();
        const std::vector<MediaFrame> frames = ReadAllMovieFrames(*reader);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_GT(frames.size(), 0u);
        EXPECT_LE(frames.size(), row.most);
        EXPECT_NE(err.find("The movie " + path + " ends "), std::string::npos) << err;
        EXPECT_NE(err.find(row.message), std::string::npos) << err;
        EXPECT_NE(err.find("; reading stops"), std::string::npos) << err;

        // The file read on its own says it once, at the end.
        std::unique_ptr<FFmpegMovieFile> file = FFmpegMovieFile::Open(path, error);
        ASSERT_TRUE(file) << error;
        MediaFrame frame;
        size_t shown = 0;
        // False means either the end or a failure, and only the error text tells them apart.
        while (file->DecodeNextFrame(frame, error))
            ++shown;
        EXPECT_EQ(shown, frames.size());
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        // Cleared so that text left from the first report can't pass for a second one.
        error.clear();
        EXPECT_FALSE(file->DecodeNextFrame(frame, error));
        EXPECT_EQ(error, "");
    }
}

TEST(FFmpegMediaSource, MoviesOfOtherShapesPlayToo)
{
    TempFolder folder;
    MovieWriterSettings settings;
    settings.width = 32;
    settings.height = 80;
    settings.frames = 3;
    settings.rate = 25;
    settings.keyFrameInterval = 1;
    std::string error;
    ASSERT_TRUE(WriteTestMovie(folder.Join("tall.mp4"), settings, error)) << error;
    FFmpegMediaSource source([] { return 0.0; });
    const std::shared_ptr<MediaAsset> asset = source.CreateAsset("file://" + folder.Join("tall.mp4"));
    ASSERT_TRUE(asset->IsPlayable()) << asset->GetLoadError();
    EXPECT_EQ(asset->GetNaturalWidth(), 32.0f);
    EXPECT_EQ(asset->GetNaturalHeight(), 80.0f);
    // 3 frames at 25 a second last 3 / 25 = 0.12 s.
    EXPECT_DOUBLE_EQ(asset->GetDuration().Seconds(), 0.12);
    std::unique_ptr<MediaFrameReader> reader =
        asset->CreateReader(MediaTime::Make(0, 1), asset->GetDuration(), error);
    ASSERT_TRUE(reader) << error;
    const std::vector<MediaFrame> frames = ReadAllMovieFrames(*reader);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(MovieFrameShows(frames[2], 2));
    EXPECT_EQ(CompareMediaTimes(frames[2].presentationTime, MediaTime::Make(2, 25)), 0);
}
