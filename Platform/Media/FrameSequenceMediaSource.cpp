/*
 * Turns a text description of numbered PNG files into a movie asset. CreateAsset parses the
 * description and decodes frame 0 at once, so a bad description or first frame shows as a load
 * error on the asset, not as a null asset. The parsed Sequence is then const and shared by the
 * asset and its readers, so a reader may outlive its asset. The playback gets just the clock and
 * the duration; pictures come from readers, which load one PNG per call and stop for good at the
 * first fault.
 */
#include "Platform/Media/FrameSequenceMediaSource.h"

#include "Platform/Media/ClockMediaPlayback.h"

#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// "shot%03d.png": the text before and after the number and its zero-padded width.
struct FramePattern
{
    std::string prefix;
    std::string suffix;
    int width = 0;

    std::string Name(int number) const
    {
        std::string digits = std::to_string(number);
        // Pads on the left only: with width 3, 7 gives "007" and 1234 stays whole.
        if ((int)digits.size() < width)
            digits.insert(0, (size_t)(width - (int)digits.size()), '0');
        return prefix + digits + suffix;
    }
};

// One "%d" or "%0Nd" and no other '%'; the frames lie beside the description, so no '/'.
bool ParsePattern(const std::string& text, FramePattern& pattern)
{
    const size_t percent = text.find('%');
    if (percent == std::string::npos || text.find('%', percent + 1) != std::string::npos ||
        text.find('/') != std::string::npos)
        return false;
    size_t at = percent + 1;
    int width = 0;
    if (at < text.size() && text[at] == '0')
        ++at;
    // Stopping once width reaches 10 keeps a long run of digits from overflowing: "%0123d" leaves
    // the loop at 12 with '3' still unread, so the 'd' test below fails.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && width < 10)
        width = width * 10 + (text[at++] - '0');
    if (at >= text.size() || text[at] != 'd' || width > 9)
        return false;
    pattern.prefix = text.substr(0, percent);
    pattern.suffix = text.substr(at + 1);
    pattern.width = width;
    return true;
}

struct Sequence
{
    std::string folder;
    FramePattern pattern;
    double rate = 0.0;
    double duration = 0.0;
    int frameCount = 0;
    // Frame 0, decoded on opening: its size is the movie's natural size and the size each later
    // frame must have.
    MediaFrame first;
};

// Frame times at a timescale of 600 per second (whole values for the usual rates).
constexpr int32_t kTimescale = 600;

MediaTime FrameTime(const Sequence& sequence, int index)
{
    // Worked out from the index rather than summed, so rounding never builds up: at 24 fps frame 1
    // is 25/600; at 29.97 fps it rounds from 20.02 to 20/600.
    return MediaTime::Make((int64_t)std::llround(index * kTimescale / sequence.rate), kTimescale);
}

class FrameSequenceReader final : public MediaFrameReader
{
  public:
    FrameSequenceReader(std::shared_ptr<const Sequence> sequence, int first, int end)
        : m_Sequence(std::move(sequence)), m_Next(first), m_End(end)
    {
    }
    bool IsReading() const override { return m_Reading; }
    bool CopyNextFrame(MediaFrame& frame) override
    {
        // The end is noticed only by the call after the last frame, so IsReading is still true
        // once that frame is handed out. An empty range (first at or past end) ends on the first
        // call.
        if (!m_Reading || m_Next >= m_End)
        {
            m_Reading = false;
            return false;
        }
        std::string error;
        const std::string path = m_Sequence->folder + m_Sequence->pattern.Name(m_Next);
        if (!FrameSequenceMediaSource::ReadPNGFrame(path, frame, error) ||
            frame.width != m_Sequence->first.width || frame.height != m_Sequence->first.height)
        {
            std::fprintf(stderr,
                         "Frame sequence: frame %d (%s) is unreadable or of another size; reading stops\n",
                         m_Next, path.c_str());
            m_Reading = false;
            return false;
        }
        frame.presentationTime = FrameTime(*m_Sequence, m_Next++);
        return true;
    }

  private:
    std::shared_ptr<const Sequence> m_Sequence;
    int m_Next;
    int m_End;
    bool m_Reading = true;
};

// A null m_Sequence marks an unplayable asset; m_Error then tells why, or stays empty for a URL
// that does not name a file.
class FrameSequenceAsset final : public MediaAsset
{
  public:
    FrameSequenceAsset(std::function<double()> clock, std::shared_ptr<const Sequence> sequence,
                       std::string error)
        : m_Clock(std::move(clock)), m_Sequence(std::move(sequence)), m_Error(std::move(error))
    {
    }
    std::string GetLoadError() const override { return m_Error; }
    bool IsPlayable() const override { return m_Sequence != nullptr; }
    bool HasVideoTrack() const override { return m_Sequence != nullptr; }
    float GetNaturalWidth() const override { return m_Sequence ? (float)m_Sequence->first.width : 0.0f; }
    float GetNaturalHeight() const override { return m_Sequence ? (float)m_Sequence->first.height : 0.0f; }
    MediaTime GetDuration() const override
    {
        return m_Sequence
                   ? MediaTime::Make((int64_t)std::llround(m_Sequence->duration * kTimescale), kTimescale)
                   : MediaTime();
    }
    std::vector<int> GetAudioTrackIDs() const override { return {}; }
    std::unique_ptr<MediaPlayback> CreatePlayback() override
    {
        if (!m_Sequence)
            return nullptr;
        return std::make_unique<ClockMediaPlayback>(m_Clock, m_Sequence->duration);
    }
    std::unique_ptr<MediaFrameReader> CreateReader(const MediaTime& start, const MediaTime& duration,
                                                   std::string& error) override
    {
        if (!m_Sequence)
        {
            error = "Item cannot be played";
            return nullptr;
        }
        // Start rounds down and end rounds up, so each frame that shows during the range is
        // included. At 10 fps, start 0.25 s and duration 0.5 s give floor(2.5) = 2 and ceil(7.5) =
        // 8: frames 2 to 7, the first of them stamped 0.2 s, before the start asked for.
        const int first = std::max(0, (int)std::floor(start.Seconds() * m_Sequence->rate));
        const int end = std::min(m_Sequence->frameCount,
                                 (int)std::ceil((start.Seconds() + duration.Seconds()) * m_Sequence->rate));
        return std::make_unique<FrameSequenceReader>(m_Sequence, first, end);
    }

  private:
    std::function<double()> m_Clock;
    std::shared_ptr<const Sequence> m_Sequence;
    std::string m_Error;
};

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The description's values; an error names what is wrong.
std::string ReadSequence(const std::string& path, Sequence& sequence)
{
    std::ifstream file(path);
    if (!file)
        return "The frame sequence " + path + " cannot be opened";
    std::string line;
    std::string pattern;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string key;
        // Blank lines and lines starting with '#' are skipped; a repeated key overwrites the
        // earlier value, and words after the value are ignored.
        if (!(words >> key) || key[0] == '#')
            continue;
        if (key == "rate")
            words >> sequence.rate;
        else if (key == "duration")
            words >> sequence.duration;
        else if (key == "frames")
            words >> pattern;
        else
            return "The frame sequence " + path + " has an unknown key '" + key + "'";
        if (words.fail())
            return "The frame sequence " + path + " has a bad value for '" + key + "'";
    }
    // A key left out keeps its 0 and is caught here. The upper limits cap the count at 1000 x
    // 86400 = 86.4 million frames, which fits the int below.
    if (!(sequence.rate > 0.0 && sequence.rate <= 1000.0) ||
        !(sequence.duration > 0.0 && sequence.duration <= 86400.0))
        return "The frame sequence " + path +
               " needs a rate (up to 1000) and a duration (up to a day) above 0";
    if (!ParsePattern(pattern, sequence.pattern))
        return "The frame sequence " + path + " needs 'frames' with one %d and no folder";
    const size_t slash = path.rfind('/');
    sequence.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // The small allowance stops a product that lands a hair above a whole number from adding a
    // frame; 10 x 2.5 gives 25 and 10 x 2.55 gives 26.
    sequence.frameCount = (int)std::ceil(sequence.rate * sequence.duration - 1e-9);
    std::string error;
    if (!FrameSequenceMediaSource::ReadPNGFrame(sequence.folder + sequence.pattern.Name(0), sequence.first,
                                                error))
        return error;
    return {};
}
} // namespace

FrameSequenceMediaSource::FrameSequenceMediaSource() : m_Clock(&SteadySeconds) {}

FrameSequenceMediaSource::FrameSequenceMediaSource(std::function<double()> clock) : m_Clock(std::move(clock))
{
}

std::shared_ptr<MediaAsset> FrameSequenceMediaSource::CreateAsset(const std::string& url)
{
    if (!IsFileURL(url))
        return std::make_shared<FrameSequenceAsset>(m_Clock, nullptr, std::string());
    auto sequence = std::make_shared<Sequence>();
    std::string error = ReadSequence(url.substr(7), *sequence);
    if (!error.empty())
        return std::make_shared<FrameSequenceAsset>(m_Clock, nullptr, error);
    return std::make_shared<FrameSequenceAsset>(m_Clock, std::move(sequence), std::string());
}

bool FrameSequenceMediaSource::ReadPNGFrame(const std::string& path, MediaFrame& frame, std::string& error)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        error = "The frame " + path + " cannot be read: " + image.message;
        return false;
    }
    // Must follow the header read, which fills in the file's own format; the buffer size and the
    // final read both go by this field.
    image.format = PNG_FORMAT_BGRA;
    // Checked before the buffer is made, which bounds it to 8192 x 8192 x 4 bytes, or 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192)
    {
        png_image_free(&image);
        error = "The frame " + path + " has a size out of range";
        return false;
    }
    frame.bgra.resize(PNG_IMAGE_SIZE(image));
    // Row stride 0 means tightly packed rows. A failure here leaves the frame's buffer resized but
    // its width and height unchanged.
    if (!png_image_finish_read(&image, nullptr, frame.bgra.data(), 0, nullptr))
    {
        error = "The frame " + path + " cannot be read: " + image.message;
        png_image_free(&image);
        return false;
    }
    frame.width = (int)image.width;
    frame.height = (int)image.height;
    return true;
}
