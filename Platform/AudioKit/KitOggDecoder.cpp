#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cstring>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace AudioKit
{
namespace
{
// Ogg Vorbis through vorbisfile, handed out as signed 16-bit samples. A chained stream whose
// later links change the channel count or rate ends at that link.
constexpr int kOggMaxChannels = 8;
// Gaps in a row after which a read gives up on the data.
constexpr int kOggMaxHoles = 64;

size_t OggRead(void* destination, size_t size, size_t count, void* source)
{
    if (size == 0)
        return 0;
    return static_cast<KitByteSource*>(source)->Read(destination, size * count) / size;
}

int OggSeek(void* source, ogg_int64_t offset, int whence)
{
    KitByteSource* bytes = static_cast<KitByteSource*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(bytes->Tell());
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(bytes->Size());
    const int64_t target = base + offset;
    if (target < 0)
        return -1;
    return bytes->Seek(static_cast<uint64_t>(target)) ? 0 : -1;
}

long OggTell(void* source)
{
    return static_cast<long>(static_cast<KitByteSource*>(source)->Tell());
}

// Whether the bytes stop before the stream's end: inside a page (the last page header in the tail
// claims more bytes than are left), or after a whole page that is not the last of its stream.
// vorbisfile drops a cut page without a word. The largest page is 27 + 255 + 255 * 255 bytes.
bool OggStreamIsCut(KitByteSource& bytes)
{
    constexpr uint64_t kTail = 27 + 255 + 255 * 255;
    const uint64_t size = bytes.Size();
    const uint64_t start = size > kTail ? size - kTail : 0;
    std::vector<uint8_t> tail(static_cast<size_t>(size - start));
    if (!bytes.Seek(start) || bytes.Read(tail.data(), tail.size()) != tail.size())
        return false;
    for (size_t at = tail.size() >= 4 ? tail.size() - 4 + 1 : 0; at-- > 0;)
    {
        if (std::memcmp(&tail[at], "OggS", 4) != 0)
            continue;
        if (at + 27 > tail.size())
            return true;
        const size_t segments = tail[at + 26];
        if (at + 27 + segments > tail.size())
            return true;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += tail[at + 27 + i];
        constexpr uint8_t kEndOfStream = 0x04;
        return at + 27 + segments + body > tail.size() || (tail[at + 5] & kEndOfStream) == 0;
    }
    return false;
}

// Whether some bytes of the stream lie outside good pages: a page whose checksum fails is skipped
// by vorbisfile without a word, as is junk between pages.
bool OggStreamHasBadPages(KitByteSource& bytes)
{
    if (!bytes.Seek(0))
        return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool bad = false;
    for (;;)
    {
        constexpr long kChunk = 4096;
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        const size_t got = buffer != nullptr ? bytes.Read(buffer, kChunk) : 0;
        ogg_sync_wrote(&sync, static_cast<long>(got));
        ogg_page page;
        long seek;
        while (!bad && (seek = ogg_sync_pageseek(&sync, &page)) != 0)
            bad = seek < 0;
        if (bad || got == 0)
            break;
    }
    ogg_sync_clear(&sync);
    return bad;
}

class KitOggDecoder final : public KitDecoder
{
  public:
    explicit KitOggDecoder(KitByteSource* source) : m_Source(source) {}
    ~KitOggDecoder() override
    {
        if (m_Open)
            ov_clear(&m_File);
        DestroyByteSource(m_Source);
    }

    Result Open()
    {
        const Result opened = OpenFile();
        if (opened != kOK)
            return opened;
        const vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > kOggMaxChannels || info->rate <= 0 ||
            info->rate > 384000)
            return kErrFileBad;
        m_Info.type = kSoundTypeOggVorbis;
        m_Info.format = kSoundFormatPCM16;
        m_Info.bits = 16;
        m_Info.channels = info->channels;
        m_Info.frequency = static_cast<float>(info->rate);
        m_Rate = info->rate;
        const ogg_int64_t total = ov_seekable(&m_File) ? ov_pcm_total(&m_File, -1) : 0;
        m_Info.lengthFrames = total > 0 ? static_cast<uint64_t>(total) : 0;
        if (!ov_seekable(&m_File))
            return kOK;
        // A cut stream plays the frames of its whole pages, as a cut WAV plays its frames, and says
        // so; with none left it would be silence reported as sound.
        const uint64_t position = m_Source->Tell();
        m_Info.cutShort = OggStreamIsCut(*m_Source);
        const bool badPages = OggStreamHasBadPages(*m_Source);
        m_Source->Seek(position);
        if (badPages)
        {
            // The length comes from granule positions, which say nothing of the pages lost to a
            // failed checksum, and audio after a lost page may not decode at all: count what does,
            // then start again from the top.
            m_Info.cutShort = true;
            const int64_t frames = CountFrames();
            ov_clear(&m_File);
            m_Open = false;
            if (frames < 0 || !m_Source->Seek(0) || OpenFile() != kOK)
                return kErrFileBad;
            m_Info.lengthFrames = static_cast<uint64_t>(frames);
        }
        if (m_Info.lengthFrames == 0 && m_Info.cutShort)
            return kErrFileBad;
        return kOK;
    }

    int64_t Read(void* destination, uint32_t frames) override
    {
        char* out = static_cast<char*>(destination);
        const int frameBytes = m_Info.channels * 2;
        int64_t done = 0;
        int holes = 0;
        while (done < frames)
        {
            int link = 0;
            const size_t wanted = static_cast<size_t>(frames - done) * frameBytes;
            const int capped = wanted > 0x40000000 ? 0x40000000 : static_cast<int>(wanted);
            const long got = ov_read(&m_File, out + done * frameBytes, capped, 0, 2, 1, &link);
            if (got == OV_HOLE && ++holes < kOggMaxHoles)
                continue; // a gap in the data: go on after it
            if (got < 0)
                return done > 0 ? done : -1;
            if (got == 0)
                break;
            const vorbis_info* info = ov_info(&m_File, link);
            if (info == nullptr || info->channels != m_Info.channels || info->rate != m_Rate)
                break;
            done += got / frameBytes;
        }
        return done;
    }

    bool Seek(uint64_t frame) override
    {
        return m_Open && ov_seekable(&m_File) && ov_pcm_seek(&m_File, static_cast<ogg_int64_t>(frame)) == 0;
    }

  private:
    Result OpenFile()
    {
        const ov_callbacks callbacks = {&OggRead, &OggSeek, nullptr, &OggTell};
        const int opened = ov_open_callbacks(m_Source, &m_File, nullptr, 0, callbacks);
        if (opened != 0)
            return opened == OV_ENOTVORBIS || opened == OV_EVERSION ? kErrFormat : kErrFileBad;
        m_Open = true;
        return kOK;
    }

    // Every frame the data gives, decoded and dropped; -1 when the first read fails.
    int64_t CountFrames()
    {
        constexpr uint32_t kChunkFrames = 4096;
        std::vector<int16_t> scratch(static_cast<size_t>(kChunkFrames) * m_Info.channels);
        int64_t frames = 0;
        for (;;)
        {
            const int64_t got = Read(scratch.data(), kChunkFrames);
            if (got < 0)
                return frames > 0 ? frames : -1;
            if (got == 0)
                return frames;
            frames += got;
        }
    }

    KitByteSource* m_Source;
    OggVorbis_File m_File;
    long m_Rate = 0;
    bool m_Open = false;
};
} // namespace

Result OpenKitOggDecoder(KitByteSource* source, KitDecoder** decoder)
{
    *decoder = nullptr;
    KitOggDecoder* ogg = KitNew<KitOggDecoder>(kMemoryStreamDecode, source);
    if (ogg == nullptr)
    {
        DestroyByteSource(source);
        return kErrMemory;
    }
    const Result opened = ogg->Open();
    if (opened != kOK)
    {
        DestroyKitDecoder(ogg);
        return opened;
    }
    *decoder = ogg;
    return kOK;
}

} // namespace AudioKit
