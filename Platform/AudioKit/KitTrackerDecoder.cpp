/*
 * Loads a whole tracker module from a byte source and renders it to interleaved float stereo
 * frames. OpenKitTrackerDecoder wraps the source in a decoder and calls Open, which creates
 * m_Module and fills m_Info; Read and Seek both depend on that having succeeded. The opener owns
 * the source from the moment it is called, so its failure paths destroy it, directly or through
 * the decoder. KitLooksLikeTrackerModule is a separate probe that reads just the head and rewinds.
 */
#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitDecoder.h"
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <string>
#include <vector>

namespace AudioKit
{
namespace
{
// Tracker modules (IT, MOD, S3M, XM) rendered by libopenmpt as 44.1 kHz float stereo, played once
// through: the sound's own loop mode repeats it, as for any other sound.
constexpr int kTrackerRate = 44100;
// Longer than any song a game ships; a module that claims more is taken as damaged.
constexpr double kTrackerMaxSeconds = 3600.0;

class KitTrackerDecoder final : public KitDecoder
{
  public:
    KitTrackerDecoder(KitByteSource* source, SoundType suggested) : m_Source(source), m_Suggested(suggested)
    {
    }
    ~KitTrackerDecoder() override
    {
        // Null when Open failed before or during module creation.
        if (m_Module != nullptr)
            openmpt_module_destroy(m_Module);
        DestroyByteSource(m_Source);
    }

    Result Open()
    {
        const uint64_t size = m_Source->Size();
        // Caps the allocation below at 1 GiB, since the module is read into memory in one piece.
        if (size == 0 || size > (uint64_t(1) << 30))
            return kErrFileBad;
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (!m_Source->Seek(0) || m_Source->Read(bytes.data(), bytes.size()) != bytes.size())
            return kErrFileBad;
        int error = 0;
        // The library needs the bytes only during this call, so the local vector may go when Open
        // returns.
        m_Module =
            openmpt_module_create_from_memory2(bytes.data(), bytes.size(), &openmpt_log_func_silent, nullptr,
                                               &openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
        if (m_Module == nullptr)
            return kErrFileBad;
        const double seconds = openmpt_module_get_duration_seconds(m_Module);
        // Written as a negation so that a NaN duration is refused too.
        if (!(seconds > 0.0) || seconds > kTrackerMaxSeconds)
            return kErrFileBad;
        m_Info.type = TypeOfModule();
        m_Info.format = kSoundFormatPCMFloat;
        m_Info.bits = 32;
        m_Info.channels = 2;
        m_Info.frequency = static_cast<float>(kTrackerRate);
        // 12.5 seconds become 551250 frames.
        m_Info.lengthFrames = static_cast<uint64_t>(std::llround(seconds * kTrackerRate));
        // A count of 0 plays the song once; -1 would loop forever and Read would not come to an
        // end.
        openmpt_module_set_repeat_count(m_Module, 0);
        return kOK;
    }

    int64_t Read(void* destination, uint32_t frames) override
    {
        float* out = static_cast<float*>(destination);
        int64_t done = 0;
        // The library may return fewer frames than asked for, so only a result of 0 counts as the
        // end. The offset is done * 2 because a frame is two floats: after 100 frames writing
        // resumes at float 200.
        while (done < frames)
        {
            const size_t got = openmpt_module_read_interleaved_float_stereo(
                m_Module, kTrackerRate, static_cast<size_t>(frames - done), out + done * 2);
            if (got == 0)
                break;
            done += static_cast<int64_t>(got);
        }
        return done;
    }

    bool Seek(uint64_t frame) override
    {
        // A seek to exactly the length is allowed.
        if (frame > m_Info.lengthFrames)
            return false;
        openmpt_module_set_position_seconds(m_Module, static_cast<double>(frame) / kTrackerRate);
        return true;
    }

  private:
    SoundType TypeOfModule() const
    {
        const char* type = openmpt_module_get_metadata(m_Module, "type");
        // The text is copied first because the library's string is freed on the next line; both
        // steps accept null.
        const std::string name = type != nullptr ? type : "";
        openmpt_free_string(type);
        if (name == "it")
            return kSoundTypeIT;
        if (name == "xm")
            return kSoundTypeXM;
        if (name == "s3m")
            return kSoundTypeS3M;
        if (name == "mod")
            return kSoundTypeMOD;
        // Other module kinds the library reads play as the kind they were asked for.
        return m_Suggested != kSoundTypeUnknown ? m_Suggested : kSoundTypeMOD;
    }

    KitByteSource* m_Source;
    SoundType m_Suggested;
    openmpt_module* m_Module = nullptr;
};
} // namespace

bool KitLooksLikeTrackerModule(KitByteSource& source)
{
    std::vector<uint8_t> head(openmpt_probe_file_header_get_recommended_size());
    if (!source.Seek(0))
        return false;
    // Trimmed to the bytes really read, as a small file can be shorter than the recommended probe
    // size.
    head.resize(source.Read(head.data(), head.size()));
    source.Seek(0);
    const int probed = openmpt_probe_file_header(
        OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, head.data(), head.size(), source.Size(),
        &openmpt_log_func_silent, nullptr, &openmpt_error_func_ignore, nullptr, nullptr, nullptr);
    // A probe that fails or wants more data counts as no module.
    return probed == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS;
}

Result OpenKitTrackerDecoder(KitByteSource* source, SoundType suggested, KitDecoder** decoder)
{
    *decoder = nullptr;
    KitTrackerDecoder* tracker = KitNew<KitTrackerDecoder>(kMemoryStreamDecode, source, suggested);
    if (tracker == nullptr)
    {
        // No decoder exists to take the source along, so it is destroyed here.
        DestroyByteSource(source);
        return kErrMemory;
    }
    const Result opened = tracker->Open();
    if (opened != kOK)
    {
        // The decoder's destructor destroys the source as well; doing it here again would free it
        // twice.
        DestroyKitDecoder(tracker);
        return opened;
    }
    *decoder = tracker;
    return kOK;
}
} // namespace AudioKit
