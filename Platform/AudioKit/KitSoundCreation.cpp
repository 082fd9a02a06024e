// Making a sound: from a file, memory or the user's callbacks, decoded whole into one block or
// played as a stream the stream thread fills; and freeing it.

#include "Platform/AudioKit/Internal/KitByteSource.h"
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitObjects.h"
#include "Platform/AudioKit/Internal/KitStreamThread.h"

#include <cstdio>
#include <cstring>

namespace AudioKit
{
namespace
{
// A decoded sample may not grow beyond this; longer data must be streamed.
constexpr size_t kKitMaxSampleBytes = size_t(1) << 30;
constexpr uint32_t kKitDefaultDecodeBufferBytes = 16384;
// Frames per read for streams with a decoder. User streams derive theirs from decodeBufferSize.
constexpr uint32_t kKitStreamChunkFrames = 1024;

// UTF-16 (ending in a zero unit) to UTF-8; false when it does not fit.
bool KitUtf16ToUtf8(const char* units, char* out, size_t capacity)
{
    size_t used = 0;
    for (size_t i = 0;; i += 2)
    {
        // Units are put together from single bytes, low byte first, so the text needs no
        // alignment. The casts keep bytes above 0x7F from being sign-extended.
        uint32_t code = static_cast<uint8_t>(units[i]) | (static_cast<uint8_t>(units[i + 1]) << 8);
        if (code == 0)
            break;
        if (code >= 0xD800 && code < 0xDC00)
        {
            const uint32_t low =
                static_cast<uint8_t>(units[i + 2]) | (static_cast<uint8_t>(units[i + 3]) << 8);
            // A high surrogate needs a low one after it. The terminating zero fails this test too,
            // so the scan cannot step over the end of the text.
            if (low < 0xDC00 || low >= 0xE000)
                return false;
            // For example, D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of
            // i skips the second unit.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        char bytes[4];
        int count;
        if (code < 0x80)
        {
            bytes[0] = static_cast<char>(code);
            count = 1;
        }
        else if (code < 0x800)
        {
            // The lead byte carries the upper bits and each following byte six more: 0xE9 becomes
            // C3 A9.
            bytes[0] = static_cast<char>(0xC0 | (code >> 6));
            bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
            count = 2;
        }
        else if (code < 0x10000)
        {
            bytes[0] = static_cast<char>(0xE0 | (code >> 12));
            bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
            count = 3;
        }
        else
        {
            bytes[0] = static_cast<char>(0xF0 | (code >> 18));
            bytes[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
            count = 4;
        }
        // The extra byte reserves room for the terminator written after the loop.
        if (used + count + 1 > capacity)
            return false;
        std::memcpy(out + used, bytes, count);
        used += count;
    }
    out[used] = '\0';
    return true;
}

// Every frame of a sample, decoded (or read from the user callback) into one block.
Result DecodeKitSample(KitDecoder* decoder, KitSound* sound)
{
    const KitFormatInfo& info = decoder->GetInfo();
    const size_t frameBytes = static_cast<size_t>(info.channels) * KitBytesPerSample(info.format);
    size_t capacity = 0;
    size_t frames = 0;
    uint8_t* data = nullptr;
    bool damaged = false;
    // The claimed length is a hint only: it comes from the data.
    uint64_t hint = info.lengthFrames;
    if (hint * frameBytes > kKitMaxSampleBytes)
        hint = kKitMaxSampleBytes / frameBytes;
    // The spare frame lets data of exactly the claimed length finish without growing the block:
    // the final read that returns 0 still finds room. Without a claim the block starts at 4096
    // frames.
    capacity = hint > 0 ? static_cast<size_t>(hint) + 1 : 4096;
    data = static_cast<uint8_t*>(KitAllocate(capacity * frameBytes, kMemorySampleData));
    if (data == nullptr)
        return kErrMemory;
    for (;;)
    {
        // Reached when the data is longer than claimed. The block doubles, and if that would pass
        // the size limit the load fails instead of keeping a shortened sample.
        if (frames == capacity)
        {
            if ((capacity * 2) * frameBytes > kKitMaxSampleBytes)
            {
                KitFree(data, kMemorySampleData);
                return kErrFileBad;
            }
            uint8_t* grown =
                static_cast<uint8_t*>(KitReallocate(data, capacity * 2 * frameBytes, kMemorySampleData));
            if (grown == nullptr)
            {
                KitFree(data, kMemorySampleData);
                return kErrMemory;
            }
            data = grown;
            capacity *= 2;
        }
        const size_t room = capacity - frames;
        const int64_t got =
            decoder->Read(data + frames * frameBytes, room > 65536 ? 65536 : static_cast<uint32_t>(room));
        if (got < 0)
        {
            // Bad data before the first frame fails the sound, whereas a source that simply ends
            // at once succeeds with zero frames.
            if (frames == 0)
            {
                KitFree(data, kMemorySampleData);
                return kErrFileBad;
            }
            damaged = true; // keep what decoded before the damage
            break;
        }
        if (got == 0)
            break;
        frames += static_cast<size_t>(got);
    }
    // The sound owns the block from here on; the failure paths above had to free it themselves.
    // The block may be larger than dataBytes, which counts decoded frames only.
    sound->data = data;
    sound->dataBytes = frames * frameBytes;
    sound->info = info;
    sound->info.lengthFrames = frames;
    sound->info.cutShort = info.cutShort || damaged;
    return kOK;
}

// Allocates the whole sample and has the user's callback fill it piece by piece before the sound
// is handed out. sound->info must be set already, as the size comes from it. On failure the caller
// destroys the sound.
Result FillKitUserSample(KitSound* sound, uint32_t chunkBytes)
{
    const size_t frameBytes =
        static_cast<size_t>(sound->info.channels) * KitBytesPerSample(sound->info.format);
    sound->dataBytes = static_cast<size_t>(sound->info.lengthFrames) * frameBytes;
    sound->data = static_cast<uint8_t*>(KitAllocate(sound->dataBytes, kMemorySampleData));
    if (sound->data == nullptr)
        return kErrMemory;
    // Whatever the callback leaves unwritten, or the whole block if there is no callback, stays
    // zero.
    std::memset(sound->data, 0, sound->dataBytes);
    // Rounded down so that no callback gets a split frame: 1000 bytes of 6-byte frames become 996.
    // The loop tests chunk > 0 because a step of 0 would never end.
    const size_t chunk = chunkBytes - chunkBytes % frameBytes;
    for (size_t at = 0; at < sound->dataBytes && chunk > 0; at += chunk)
    {
        const size_t bytes = sound->dataBytes - at < chunk ? sound->dataBytes - at : chunk;
        if (sound->readCallback != nullptr)
            sound->readCallback(sound, sound->data + at, static_cast<uint32_t>(bytes));
    }
    return kOK;
}

// Sets up a stream around a decoder, or around the user's callbacks when decoder is null. It takes
// over the decoder whatever the outcome: a failure destroys it here, either directly or through
// DestroyKitStream once the stream holds it. The stream is attached to the sound but not yet added
// to the stream thread.
Result MakeKitStream(KitSystem* system, KitSound* sound, KitDecoder* decoder, uint32_t chunkFrames)
{
    KitStream* stream = KitNew<KitStream>(kMemoryNormal);
    if (stream == nullptr)
    {
        DestroyKitDecoder(decoder);
        return kErrMemory;
    }
    stream->owner = sound;
    stream->decoder = decoder;
    stream->user = decoder == nullptr;
    stream->channels = sound->info.channels;
    stream->format = sound->info.format;
    stream->userLengthFrames = stream->user ? sound->info.lengthFrames : 0;
    stream->chunkFrames = chunkFrames;
    const uint32_t frameBytes = static_cast<uint32_t>(stream->channels * KitBytesPerSample(stream->format));
    // Room for the stream buffer's bytes, and always for the fastest block plus a chunk.
    uint32_t capacity = system->streamBufferBytes / frameBytes;
    // With blocks and chunks of 1024 frames the minimum is 8192 + 1024 + 64 = 9280 frames.
    const uint32_t least = system->blockLength * 8 + chunkFrames + 64;
    stream->capacityFrames = capacity > least ? capacity : least;
    // The ring holds floats while capacity was counted in native frames, so 16-bit data takes
    // twice the configured bytes here. The scratch keeps one chunk in the native format until it
    // is converted.
    stream->ring = static_cast<float*>(KitAllocate(
        static_cast<size_t>(stream->capacityFrames) * stream->channels * sizeof(float), kMemoryStreamDecode));
    stream->scratch = static_cast<uint8_t*>(
        KitAllocate(static_cast<size_t>(chunkFrames) * frameBytes, kMemoryStreamDecode));
    if (stream->ring == nullptr || stream->scratch == nullptr)
    {
        DestroyKitStream(stream);
        return kErrMemory;
    }
    sound->stream = stream;
    return kOK;
}
} // namespace

// Builds a sound in one of two ways: from the user's callbacks, or through a byte source and a
// decoder. Either path ends in a stream or in one decoded block. Errors are gathered in result
// rather than returned, so that one place at the end destroys the half-built sound. The out
// pointer is null unless the call succeeds.
Result CreateKitSound(KitSystem* system, const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info,
                      KitSound** out)
{
    *out = nullptr;
    // A different size means the caller's structure does not have the layout used here, so none of
    // its other fields is read.
    if (info != nullptr && info->cbsize != static_cast<int32_t>(sizeof(CreateSoundExInfo)))
        return kErrInvalidParam;
    const bool stream = (mode & kModeCreateStream) != 0;
    KitSound* sound = KitNew<KitSound>(kMemoryNormal);
    if (sound == nullptr)
        return kErrMemory;
    sound->system = system;
    sound->mode.store(mode);
    if (info != nullptr)
        sound->userData.store(info->userData);

    Result result = kOK;
    if ((mode & kModeOpenUser) != 0)
    {
        const int bytes = info != nullptr ? KitBytesPerSample(info->format) : 0;
        // A null info gives bytes == 0, which ends the test before info is dereferenced. The last
        // condition demands at least one whole frame.
        if (bytes == 0 || info->numChannels < 1 || info->numChannels > kKitMaxChannels ||
            info->defaultFrequency <= 0 || info->length < static_cast<uint32_t>(bytes * info->numChannels))
            result = kErrInvalidParam;
        else
        {
            sound->info.type = kSoundTypeUser;
            sound->info.format = info->format;
            sound->info.channels = info->numChannels;
            sound->info.bits = bytes * 8;
            sound->info.frequency = static_cast<float>(info->defaultFrequency);
            // The length is given in bytes and a partial frame at its end is dropped: 1001 bytes
            // of 4-byte frames make 250.
            sound->info.lengthFrames = info->length / static_cast<uint32_t>(bytes * info->numChannels);
            sound->readCallback = info->pcmReadCallback;
            sound->setPositionCallback = info->pcmSetPositionCallback;
            const uint32_t chunkBytes =
                info->decodeBufferSize != 0 ? info->decodeBufferSize : kKitDefaultDecodeBufferBytes;
            if (stream)
            {
                uint32_t chunkFrames = chunkBytes / static_cast<uint32_t>(bytes * info->numChannels);
                // A buffer size smaller than one frame still has to yield a chunk the stream can
                // advance by.
                result = MakeKitStream(system, sound, nullptr, chunkFrames > 0 ? chunkFrames : 1);
            }
            else
                result = FillKitUserSample(sound, chunkBytes);
        }
    }
    else
    {
        KitByteSource* source = nullptr;
        if ((mode & (kModeOpenMemory | kModeOpenMemoryPoint)) != 0)
        {
            if (nameOrData == nullptr || info == nullptr || info->length == 0)
                result = kErrInvalidParam;
            else
            {
                // A stream reads its block for as long as it plays: it keeps a copy of it.
                const bool copy = stream && (mode & kModeOpenMemoryPoint) == 0;
                // Without a copy the caller's block is used directly. For a sample that is enough,
                // because decoding ends before this function returns. With kModeOpenMemoryPoint a
                // stream goes on reading it, so the caller must keep the block alive as long as
                // the stream.
                source = CreateMemoryByteSource(nameOrData, info->length, copy, kMemoryStreamFile);
                if (source == nullptr)
                    result = kErrMemory;
            }
        }
        else if (info != nullptr && info->fileOpen != nullptr && info->fileClose != nullptr &&
                 info->fileRead != nullptr && info->fileSeek != nullptr)
            result = CreateCallbackByteSource(nameOrData, *info, &source);
        else if (nameOrData == nullptr)
            result = kErrInvalidParam;
        else
        {
            char path[1024];
            if ((mode & kModeUnicode) != 0)
            {
                if (!KitUtf16ToUtf8(nameOrData, path, sizeof(path)))
                    result = kErrInvalidParam;
            }
            else
                std::snprintf(path, sizeof(path), "%s", nameOrData);
            if (result == kOK)
                result = CreateFileByteSource(path, info != nullptr ? info->fileOffset : 0,
                                              info != nullptr ? info->length : 0, kMemoryStreamFile, &source);
        }
        KitDecoder* decoder = nullptr;
        // Ownership of the source goes along with this call, as it does in OpenKitRawDecoder;
        // nothing below frees it.
        if (result == kOK)
            result = OpenKitDecoder(source, mode, info, &decoder);
        if (result == kOK)
        {
            // Has to come before MakeKitStream, which takes channels and format from sound->info.
            sound->info = decoder->GetInfo();
            if (stream)
                result = MakeKitStream(system, sound, decoder, kKitStreamChunkFrames);
            else
            {
                result = DecodeKitSample(decoder, sound);
                // The samples now lie in the sound's own block, so the decoder goes whether
                // decoding worked or not. A stream keeps its decoder instead.
                DestroyKitDecoder(decoder);
            }
        }
    }
    if (result != kOK)
    {
        DestroyKitSound(sound);
        return result;
    }
    *out = sound;
    return kOK;
}

// Also serves sounds that are only half built. A stream on the stream thread's list must not be
// freed from here: KitStreamThread::Remove takes it off and destroys it, and sound->stream may not
// point to it any more by the time this runs.
void DestroyKitSound(KitSound* sound)
{
    if (sound == nullptr)
        return;
    DestroyKitStream(sound->stream);
    KitFree(sound->data, kMemorySampleData);
    KitDelete(sound, kMemoryNormal);
}
} // namespace AudioKit
