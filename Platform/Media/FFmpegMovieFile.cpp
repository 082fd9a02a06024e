/*
 * Decodes the video track of a movie file into BGRA pictures whose times count from the start of
 * the track. Open sets up the object through OpenTracks, decodes one frame as a trial and seeks
 * back to the beginning. DecodeNextFrame then loops: ReceiveFrame asks the decoder for a picture,
 * which ConvertFrame turns into BGRA, and while there is none another packet is read and sent. The
 * packet count and frame times gathered on the way let CheckTrackEnd tell a full track from one
 * cut off, and SeekTo resets them together with the decoder.
 */
#include "Platform/Media/FFmpegMovieFile.h"

#include "Platform/Media/FFmpegFileInput.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
// At this limit a BGRA picture takes 8192 x 8192 x 4 = 268435456 bytes and a row 32768, so the int
// strides in ConvertFrame cannot overflow.
constexpr int kMaxMovieSide = 8192;
constexpr double kMaxMovieSeconds = 24.0 * 3600.0;

// FFmpeg's own words for the last fault, kept for the error we report instead of printed.
thread_local std::string t_LastLibraryMessage;

void KeepLibraryMessage(void*, int level, const char* format, va_list arguments)
{
    // Lower levels are graver in FFmpeg, so warnings and anything milder are dropped here.
    if (level > AV_LOG_ERROR)
        return;
    // A longer message is cut at 511 characters, and a later one replaces the one before it.
    char line[512];
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(line, sizeof(line), format, copy);
    va_end(copy);
    std::string text(line);
    // FFmpeg's log lines usually end with a newline, which would break up the error text they are
    // put into.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (!text.empty())
        t_LastLibraryMessage = text;
}

// The log callback is one for the whole process, so it is set once however many files are opened
// on however many threads.
void InstallLibraryLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(&KeepLibraryMessage); });
}

// Joins the code's text with the kept message, as in "Invalid data found when processing input
// (moov atom not found)". The message is used up here, so a later fault is not reported with the
// words of this one.
std::string LibraryError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    std::string message = text;
    if (!t_LastLibraryMessage.empty())
        message += " (" + t_LastLibraryMessage + ")";
    t_LastLibraryMessage.clear();
    return message;
}
} // namespace

// An opening that fails halfway also ends here, with some of these pointers still null, which the
// FFmpeg calls accept.
FFmpegMovieFile::~FFmpegMovieFile()
{
    sws_freeContext(m_Scaler);
    av_frame_free(&m_Frame);
    av_packet_free(&m_Packet);
    avcodec_free_context(&m_Decoder);
    avformat_close_input(&m_Format);
}

std::unique_ptr<FFmpegMovieFile> FFmpegMovieFile::Open(const std::string& path, std::string& error)
{
    InstallLibraryLog();
    t_LastLibraryMessage.clear();
    struct stat info = {};
    // Folders and devices are turned away before FFmpeg sees the path; an empty file gets a
    // message of its own below.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "The movie " + path + " is not a readable file";
        return nullptr;
    }
    if (info.st_size == 0)
    {
        error = "The movie " + path + " is empty";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on a failing return
    // frees the partly opened file through the destructor.
    std::unique_ptr<FFmpegMovieFile> file(new FFmpegMovieFile());
    file->m_Path = path;
    if (!file->OpenTracks(error))
        return nullptr;
    // The first frame must decode; then reading starts again from the beginning.
    MediaFrame first;
    std::string decodeError;
    if (!file->DecodeNextFrame(first, decodeError))
    {
        error = "The movie " + path + " has no frame that decodes" +
                (decodeError.empty() ? std::string() : ": " + decodeError);
        return nullptr;
    }
    // The trial frame used up packets and moved the counters. Without this seek the caller would
    // miss the first frame.
    if (!file->SeekTo(MediaTime::Make(0, 1), error))
        return nullptr;
    return file;
}

bool FFmpegMovieFile::OpenTracks(std::string& error)
{
    const std::string prefix = "The movie " + m_Path;
    int result = OpenFFmpegFileInput(m_Path, &m_Format);
    if (result < 0)
    {
        error = prefix + " cannot be opened: " + LibraryError(result);
        return false;
    }
    result = avformat_find_stream_info(m_Format, nullptr);
    if (result < 0)
    {
        error = prefix + " has unreadable tracks: " + LibraryError(result);
        return false;
    }
    const AVCodec* codec = nullptr;
    // The library ranks the video tracks and also hands back the decoder for the one it picks. A
    // negative result can mean that tracks exist but none has a decoder, which gets its own
    // wording.
    m_VideoStream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_VideoStream < 0 || !codec)
    {
        error = prefix + (m_VideoStream == AVERROR_DECODER_NOT_FOUND
                              ? " has a video track of a kind not decoded here"
                              : " has no video track");
        if (!t_LastLibraryMessage.empty())
            error += " (" + t_LastLibraryMessage + ")";
        return false;
    }
    // These are stream numbers, not a count of sound tracks: with video at 0 and sound at 1 and 2
    // the list is 1, 2. FFmpegSoundTrack::Open takes the same numbers.
    for (unsigned i = 0; i < m_Format->nb_streams; ++i)
        if (m_Format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            m_AudioTracks.push_back((int)i);
    const AVStream* stream = m_Format->streams[m_VideoStream];
    m_Width = stream->codecpar->width;
    m_Height = stream->codecpar->height;
    if (m_Width <= 0 || m_Height <= 0 || m_Width > kMaxMovieSide || m_Height > kMaxMovieSide)
    {
        error = prefix + " has a picture size out of range (" + std::to_string(m_Width) + " x " +
                std::to_string(m_Height) + ")";
        return false;
    }
    m_TimebaseNum = stream->time_base.num;
    m_TimebaseDen = stream->time_base.den;
    // SeekTo divides by the numerator, and the denominator is the scale of the frame times, so
    // both must be above 0.
    if (m_TimebaseNum <= 0 || m_TimebaseDen <= 0)
    {
        error = prefix + " has a video track without a time base";
        return false;
    }
    // 0 stands for unknown and turns off the packet count check in CheckTrackEnd.
    m_StatedFrames = stream->nb_frames > 0 ? stream->nb_frames : 0;
    m_DurationOfTrack = stream->duration != AV_NOPTS_VALUE && stream->duration > 0;
    // A length of 300 units in a time base of 1001/30000 becomes 300300 / 30000, which is 10.01 s.
    // The container's length is in AV_TIME_BASE units and may belong to a longer sound track, so
    // the check at the track's end does not use it.
    if (m_DurationOfTrack)
        m_Duration = MediaTime::Make(stream->duration * m_TimebaseNum, m_TimebaseDen);
    else if (m_Format->duration != AV_NOPTS_VALUE && m_Format->duration > 0)
        m_Duration = MediaTime::Make(m_Format->duration, AV_TIME_BASE);
    // The test is negated so that a length that is not a number is refused too.
    if (!(m_Duration.Seconds() > 0.0 && m_Duration.Seconds() <= kMaxMovieSeconds))
    {
        error = prefix + " has no length (or one above a day)";
        return false;
    }
    if (!CheckIndexInsideFile(error))
        return false;

    m_Decoder = avcodec_alloc_context3(codec);
    m_Packet = av_packet_alloc();
    m_Frame = av_frame_alloc();
    if (!m_Decoder || !m_Packet || !m_Frame)
    {
        error = prefix + " cannot be decoded: out of memory";
        return false;
    }
    result = avcodec_parameters_to_context(m_Decoder, stream->codecpar);
    if (result >= 0)
    {
        // These settings take effect when the decoder is opened, so they must come after the
        // parameters are copied in and before avcodec_open2.
        m_Decoder->thread_count = 1;
        m_Decoder->flags |= AV_CODEC_FLAG_BITEXACT;
        // A damaged stream is an error, not a picture patched up from its neighbours.
        m_Decoder->err_recognition |= AV_EF_EXPLODE | AV_EF_BITSTREAM | AV_EF_CRCCHECK;
        result = avcodec_open2(m_Decoder, codec, nullptr);
    }
    if (result < 0)
    {
        error = prefix + " cannot be decoded: " + LibraryError(result);
        return false;
    }
    return true;
}

// Compares only the last index entry of each stream with the file's size. An entry at byte 9000000
// with 50000 bytes reaches 9050000, so a file of 8000000 bytes is refused. A stream without an
// index passes, as does a file whose size is not known.
bool FFmpegMovieFile::CheckIndexInsideFile(std::string& error) const
{
    const int64_t size = avio_size(m_Format->pb);
    if (size <= 0)
        return true;
    for (unsigned i = 0; i < m_Format->nb_streams; ++i)
    {
        AVStream* stream = m_Format->streams[i];
        const int count = avformat_index_get_entries_count(stream);
        const AVIndexEntry* last = count > 0 ? avformat_index_get_entry(stream, count - 1) : nullptr;
        if (last && last->pos + last->size > size)
        {
            error = "The movie " + m_Path + " is cut short: its track " + std::to_string(i) +
                    " reaches byte " + std::to_string(last->pos + last->size) + " of " + std::to_string(size);
            return false;
        }
    }
    return true;
}

bool FFmpegMovieFile::SeekTo(const MediaTime& time, std::string& error)
{
    const AVStream* stream = m_Format->streams[m_VideoStream];
    const double seconds = time.Seconds() < 0.0 ? 0.0 : time.Seconds();
    // Seconds become track units counted from the track's own start time: 2.5 s in a time base of
    // 1/12800 is 32000, and a start time of 1024 makes it 33024.
    int64_t target = (int64_t)(seconds * m_TimebaseDen / m_TimebaseNum);
    if (stream->start_time != AV_NOPTS_VALUE)
        target += stream->start_time;
    const int result = av_seek_frame(m_Format, m_VideoStream, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0)
    {
        error = "The movie " + m_Path + " cannot seek to " + std::to_string(seconds) +
                " s: " + LibraryError(result);
        return false;
    }
    // The decoder may still hold frames from the old place, and after draining it takes no packets
    // until it is flushed.
    avcodec_flush_buffers(m_Decoder);
    m_Draining = false;
    m_Ended = false;
    m_EndChecked = false;
    // Only a count begun at the start of the track can be compared with its stated frames; -1
    // turns counting off.
    m_PacketsFromStart = seconds > 0.0 ? -1 : 0;
    m_LastSeconds = -1.0;
    m_LastStep = 0.0;
    return true;
}

// At the end of the track: fewer of its packets than it states were read from its start, or its
// last frame ends more than a frame short of its length. A damaged index or header ends a track
// early while every packet it gives decodes.
bool FFmpegMovieFile::CheckTrackEnd(std::string& error)
{
    // The fault is said once. A further call at the end passes, so DecodeNextFrame then reports a
    // plain end.
    if (m_EndChecked)
        return true;
    m_EndChecked = true;
    char text[160];
    if (m_PacketsFromStart >= 0 && m_StatedFrames > 0 && m_PacketsFromStart < m_StatedFrames)
    {
        std::snprintf(text, sizeof(text), " ends after %lld of its %lld frames",
                      (long long)m_PacketsFromStart, (long long)m_StatedFrames);
        error = "The movie " + m_Path + text;
        return false;
    }
    // The last frame is taken to last as long as the step before it. At 0.04 s a frame and a
    // length of 10 s, a last frame at 9.96 s ends at 10 s and passes; one at 9.88 s ends at 9.92
    // s, and the 0.08 s left is more than a step.
    const double end = m_LastSeconds + m_LastStep;
    if (m_DurationOfTrack && m_LastStep > 0.0 && m_Duration.Seconds() - end > m_LastStep)
    {
        std::snprintf(text, sizeof(text), " ends at %.3f s of its %.3f s", end, m_Duration.Seconds());
        error = "The movie " + m_Path + text;
        return false;
    }
    return true;
}

// Returns false only for a fault. True with got false means that the decoder wants another packet
// or, with m_Ended set, that it has given its last frame.
bool FFmpegMovieFile::ReceiveFrame(MediaFrame& frame, std::string& error, bool& got)
{
    got = false;
    const int result = avcodec_receive_frame(m_Decoder, m_Frame);
    if (result == AVERROR(EAGAIN))
        return true;
    if (result == AVERROR_EOF)
    {
        m_Ended = true;
        return true;
    }
    if (result < 0)
    {
        error = "The movie " + m_Path + " cannot be decoded: " + LibraryError(result);
        return false;
    }
    const bool damaged = (m_Frame->flags & AV_FRAME_FLAG_CORRUPT) != 0 || m_Frame->decode_error_flags != 0;
    const bool converted = !damaged && ConvertFrame(frame, error);
    // The picture has been copied into the caller's frame by now, so the decoder's buffer can go
    // back, on a fault as well.
    av_frame_unref(m_Frame);
    if (damaged)
    {
        error = "The movie " + m_Path + " has a damaged frame";
        return false;
    }
    got = converted;
    return converted;
}

bool FFmpegMovieFile::ConvertFrame(MediaFrame& frame, std::string& error)
{
    if (m_Frame->width != m_Width || m_Frame->height != m_Height)
    {
        error = "The movie " + m_Path + " changes its picture size";
        return false;
    }
    // Gives back the same scaler while size and pixel format stay the same and makes a new one
    // when the format changes, so the member must take the result each time.
    m_Scaler = sws_getCachedContext(m_Scaler, m_Width, m_Height, (AVPixelFormat)m_Frame->format, m_Width,
                                    m_Height, AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT,
                                    nullptr, nullptr, nullptr);
    if (!m_Scaler)
    {
        error = "The movie " + m_Path + " has a pixel format not converted here";
        return false;
    }
    frame.width = m_Width;
    frame.height = m_Height;
    frame.bgra.resize((size_t)m_Width * (size_t)m_Height * 4);
    uint8_t* planes[4] = {frame.bgra.data(), nullptr, nullptr, nullptr};
    // BGRA is one packed plane of 4 bytes a pixel, so a row 1920 wide takes 7680 bytes with no
    // padding.
    const int strides[4] = {m_Width * 4, 0, 0, 0};
    sws_scale(m_Scaler, m_Frame->data, m_Frame->linesize, 0, m_Height, planes, strides);
    const AVStream* stream = m_Format->streams[m_VideoStream];
    int64_t pts = m_Frame->best_effort_timestamp;
    // A frame without a time repeats the last one. m_LastPts already has the start time taken off,
    // so it must not be taken off again.
    if (pts == AV_NOPTS_VALUE)
        pts = m_LastPts;
    else if (stream->start_time != AV_NOPTS_VALUE)
        pts -= stream->start_time;
    m_LastPts = pts;
    frame.presentationTime = MediaTime::Make(pts * m_TimebaseNum, m_TimebaseDen);
    const double seconds = frame.presentationTime.Seconds();
    // Only a step forward counts; a repeated time keeps the earlier step, so that CheckTrackEnd
    // still has a frame length to go by.
    if (m_LastSeconds >= 0.0 && seconds > m_LastSeconds)
        m_LastStep = seconds - m_LastSeconds;
    m_LastSeconds = seconds;
    return true;
}

bool FFmpegMovieFile::DecodeNextFrame(MediaFrame& frame, std::string& error)
{
    for (;;)
    {
        bool got = false;
        // The decoder is emptied before it is fed, so it has room for the packet sent further
        // down.
        if (!ReceiveFrame(frame, error, got))
            return false;
        if (got)
            return true;
        // With the packets used up, a decoder that still gives nothing has ended; without this the
        // loop would read at the end of the file again and again.
        if (m_Draining)
            m_Ended = true;
        if (m_Ended)
        {
            // Its result is not needed: the return is false either way, and the error alone tells
            // a cut track from a full one.
            CheckTrackEnd(error);
            return false;
        }
        int result = av_read_frame(m_Format, m_Packet);
        if (result == AVERROR_EOF)
        {
            // The decoder gives up the frames it holds.
            m_Draining = true;
            // A null packet tells the decoder that no more input follows.
            avcodec_send_packet(m_Decoder, nullptr);
            continue;
        }
        if (result < 0)
        {
            error = "The movie " + m_Path + " cannot be read: " + LibraryError(result);
            return false;
        }
        if (m_Packet->stream_index != m_VideoStream)
        {
            av_packet_unref(m_Packet);
            continue;
        }
        // Counted after the other streams' packets are skipped, since the stated frames are those
        // of the video track alone.
        if (m_PacketsFromStart >= 0)
            ++m_PacketsFromStart;
        if ((m_Packet->flags & AV_PKT_FLAG_CORRUPT) != 0)
        {
            av_packet_unref(m_Packet);
            error = "The movie " + m_Path + " has a damaged packet";
            return false;
        }
        result = avcodec_send_packet(m_Decoder, m_Packet);
        // The decoder keeps its own reference to the data, so the packet is released before the
        // result is looked at and no return leaks it.
        av_packet_unref(m_Packet);
        if (result < 0)
        {
            error = "The movie " + m_Path + " cannot be decoded: " + LibraryError(result);
            return false;
        }
    }
}
