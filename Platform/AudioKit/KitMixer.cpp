/*
 * Renders the playing voices, the group tree and the reverb into one block of stereo output.
 * MixKitBlock drives it: it resets each group's hasInput flag, renders voices into group buffers,
 * folds the tree with MixGroup, adds the reverb, limits the sum and moves dspClock on. The flag
 * tells this block's samples from the last block's leftovers, so whatever adds to a group buffer
 * calls ClearIfFirst beforehand. AllocateKitMixer must have succeeded before the first block,
 * because the render code uses the shared scratch buffers without testing them.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <cmath>
#include <cstring>

// One block: every voice that sounds renders into its group's stereo buffer (and its reverb send
// into the reverb bus); then the group tree is mixed from the leaves up, each group's chain runs
// over the sum of its voices and children, and its volume applies as it joins its parent. The
// master group's result, plus the reverb bus processed with the nearest zone's environment,
// through the output limiter (KitOutputLimiter.h), is the block. Voices are read with linear interpolation at
// the step frequency / output rate, in chunks of kMixChunkFrames so the scratch stays small.

namespace AudioKit
{
namespace
{
constexpr uint32_t kMixChunkFrames = 256;
// The fastest read step (pitch times Doppler times rate ratio).
constexpr double kMixMaxStep = 8.0;
// At step 8 the last of 256 output frames reads below position 255 * 8 + 1, so RenderSoundVoice
// asks for at most 2042 source frames; 2052 are reserved.
constexpr uint32_t kMixScratchFrames = static_cast<uint32_t>(kMixChunkFrames * kMixMaxStep) + 4;

// Zeroes the buffer the first time something is added to it in a block. A group that nothing feeds
// is not cleared, so its buffer holds old samples and must not be read while hasInput is false.
void ClearIfFirst(KitGroup& group, uint32_t length)
{
    if (!group.hasInput)
    {
        std::memset(group.buffer, 0, static_cast<size_t>(length) * 2 * sizeof(float));
        group.hasInput = true;
    }
}

// Fills count frames of the voice's source from its current frame on into out (float, the
// sound's channels); frames past the end are silence, or the start again when looping.
void FetchSampleFrames(const KitVoice& voice, const KitSound& sound, uint32_t count, float* out)
{
    const uint64_t length = sound.info.lengthFrames;
    const int channels = sound.info.channels;
    const int frameBytes = channels * KitBytesPerSample(sound.info.format);
    // An empty sound does not count as looping, as the wrap below would divide by zero. With
    // length 100, frame 98 and count 5, a looping voice gets frames 98, 99, 0, 1 and 2; a one-shot
    // gets two frames and three of silence.
    const bool loop = (voice.mode & kModeLoopNormal) != 0 && length > 0;
    uint64_t frame = voice.frame;
    uint32_t done = 0;
    while (done < count)
    {
        if (frame >= length)
        {
            if (!loop)
            {
                std::memset(out + static_cast<size_t>(done) * channels, 0,
                            static_cast<size_t>(count - done) * channels * sizeof(float));
                return;
            }
            frame %= length;
        }
        const uint64_t left = length - frame;
        const uint32_t run = count - done < left ? count - done : static_cast<uint32_t>(left);
        KitConvertToFloat(sound.data + frame * frameBytes, sound.info.format,
                          static_cast<size_t>(run) * channels, out + static_cast<size_t>(done) * channels);
        done += run;
        frame += run;
    }
}

// The same from a stream's ring: what is queued, then silence.
void FetchStreamFrames(const KitStream& stream, uint32_t count, float* out)
{
    // This only copies. AdvanceVoice moves consumed later and by less, because interpolation reads
    // ahead and the next chunk needs those frames again.
    const uint64_t available = KitStreamAvailable(stream);
    const uint32_t channels = static_cast<uint32_t>(stream.channels);
    const uint32_t have = count < available ? count : static_cast<uint32_t>(available);
    uint64_t from = stream.consumed.load(std::memory_order_relaxed);
    uint32_t done = 0;
    while (done < have)
    {
        // The counters run on and only the index wraps. With a capacity of 1000, from 2990 and 20
        // frames to copy, the first run takes 10 at index 990 and the second 10 at index 0.
        const uint32_t at = static_cast<uint32_t>(from % stream.capacityFrames);
        const uint32_t run =
            have - done < stream.capacityFrames - at ? have - done : stream.capacityFrames - at;
        std::memcpy(out + static_cast<size_t>(done) * channels,
                    stream.ring + static_cast<size_t>(at) * channels,
                    static_cast<size_t>(run) * channels * sizeof(float));
        done += run;
        from += run;
    }
    if (have < count)
        std::memset(out + static_cast<size_t>(have) * channels, 0,
                    static_cast<size_t>(count - have) * channels * sizeof(float));
}

// Moves the voice on by whole frames; false when it has reached its end.
bool AdvanceVoice(KitVoice& voice, uint64_t frames)
{
    KitSound& sound = *voice.sound;
    const uint64_t length = sound.info.lengthFrames;
    const bool loop = (voice.mode & kModeLoopNormal) != 0;
    if (KitStream* stream = sound.stream)
    {
        const uint64_t available = KitStreamAvailable(*stream);
        // Only frames really queued count as played, so a stream that runs dry holds the voice's
        // place while silence sounds.
        const uint64_t taken = frames < available ? frames : available;
        stream->consumed.store(stream->consumed.load(std::memory_order_relaxed) + taken,
                               std::memory_order_release);
        voice.frame += taken;
        if (length > 0 && voice.frame >= length)
            voice.frame %= length;
        // The flag is loaded before the count, so frames published before it was raised are still
        // seen and played.
        return !(stream->ended.load(std::memory_order_acquire) && KitStreamAvailable(*stream) == 0);
    }
    voice.frame += frames;
    if (voice.frame < length)
        return true;
    if (!loop || length == 0)
        return false;
    // Keeps the overshoot so the loop stays in time: frame 98 moved on by 5 in a 100-frame sound
    // lands on 3, not 0.
    voice.frame %= length;
    return true;
}

// Adds the voice to output frames from up to, but not including, to. voice.frame and
// voice.fraction together are the read position and carry over between chunks and blocks. ended is
// set when the source runs out and is otherwise left untouched.
void RenderSoundVoice(KitSystem* system, KitVoice& voice, uint32_t from, uint32_t to, bool& ended)
{
    KitSound& sound = *voice.sound;
    KitGroup& group = *voice.group;
    // A 22050 Hz voice on a 44100 Hz output steps by 0.5, so the source is read at half a frame
    // per output frame. The test below is a negation so that NaN is caught too.
    double step = static_cast<double>(voice.frequency) * voice.dopplerScale / system->sampleRate;
    if (!(step > 0.0))
        return; // a stopped or reversed rate holds the voice silent
    if (step > kMixMaxStep)
        step = kMixMaxStep;
    const int channels = sound.info.channels;
    // Mono feeds channel 0 to both sides; of more than two channels only the first two are heard.
    const int right = channels >= 2 ? 1 : 0;
    float* frames = system->voiceFrames;
    float* out = group.buffer;
    float* send = system->reverbInput;
    const float gainLeft = voice.gainLeft;
    const float gainRight = voice.gainRight;
    // Zero when the reverb has no weight, which keeps the voice off a bus that MixKitBlock does
    // not clear in such a block.
    const float sendGain = voice.reverbSend * system->reverbWeight;
    uint32_t at = from;
    while (at < to)
    {
        const uint32_t count = to - at < kMixChunkFrames ? to - at : kMixChunkFrames;
        // The last output frame also needs the source frame after it, hence the 2. With fraction
        // 0.5, step 1.5 and count 256 the last position is 383, so 385 frames, 0 to 384, are
        // fetched.
        const uint32_t need = static_cast<uint32_t>(voice.fraction + step * (count - 1)) + 2;
        if (sound.stream != nullptr)
            FetchStreamFrames(*sound.stream, need, frames);
        else
            FetchSampleFrames(voice, sound, need, frames);
        double position = voice.fraction;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t whole = static_cast<uint32_t>(position);
            const float t = static_cast<float>(position - whole);
            const float* a = frames + static_cast<size_t>(whole) * channels;
            const float* b = a + channels;
            const float left = a[0] + (b[0] - a[0]) * t;
            const float rightSample = a[right] + (b[right] - a[right]) * t;
            const size_t o = static_cast<size_t>(at + i) * 2;
            out[o] += left * gainLeft;
            out[o + 1] += rightSample * gainRight;
            if (sendGain > 0.0f)
            {
                send[o] += left * sendGain;
                send[o + 1] += rightSample * sendGain;
            }
            position += step;
        }
        // position is now one step past the last frame written. In the same example it is 0.5 +
        // 256 * 1.5 = 384.5: the voice moves on by 384 and keeps 0.5, so the next chunk continues
        // exactly there.
        const uint64_t advance = static_cast<uint64_t>(position);
        voice.fraction = position - static_cast<double>(advance);
        at += count;
        if (!AdvanceVoice(voice, advance))
        {
            ended = true;
            return;
        }
    }
}

// The generator runs for the whole block even when only part of it sounds, so a start inside the
// block drops the samples before from instead of delaying them.
void RenderGeneratorVoice(KitSystem* system, KitVoice& voice, uint32_t from, uint32_t to)
{
    KitDSP& dsp = *voice.generator;
    const uint32_t length = system->blockLength;
    float* generated = system->voiceOutput;
    // A bypassed or inactive generator then adds silence, not what the scratch last held. RunChain
    // shares this buffer, which works because all voices are rendered before the tree is mixed.
    std::memset(generated, 0, static_cast<size_t>(length) * 2 * sizeof(float));
    if (!dsp.bypass && dsp.active)
    {
        if (dsp.effect != nullptr)
            dsp.effect->Process(system->silence, generated, length, 2);
        else if (dsp.read != nullptr)
        {
            DSPState state{&dsp};
            dsp.read(&state, system->silence, generated, length, 2, 2);
        }
    }
    float* out = voice.group->buffer;
    float* send = system->reverbInput;
    const float sendGain = voice.reverbSend * system->reverbWeight;
    for (uint32_t i = from; i < to; ++i)
    {
        out[i * 2] += generated[i * 2] * voice.gainLeft;
        out[i * 2 + 1] += generated[i * 2 + 1] * voice.gainRight;
        if (sendGain > 0.0f)
        {
            send[i * 2] += generated[i * 2] * sendGain;
            send[i * 2 + 1] += generated[i * 2 + 1] * sendGain;
        }
    }
}

// Each unit works on the result of the one before. An effect gets the same buffer as input and
// output, so its Process must be able to run in place; a read callback gets a separate output that
// is copied back.
void RunChain(KitSystem* system, KitGroup& group)
{
    const uint32_t length = system->blockLength;
    for (size_t i = 0; i < group.chain.size(); ++i)
    {
        KitDSP& dsp = *group.chain[i];
        if (dsp.bypass || !dsp.active)
            continue;
        if (dsp.effect != nullptr)
            dsp.effect->Process(group.buffer, group.buffer, length, 2);
        else if (dsp.read != nullptr)
        {
            // The output starts as the input, so a callback that writes nothing passes it on.
            float* out = system->voiceOutput;
            std::memcpy(out, group.buffer, static_cast<size_t>(length) * 2 * sizeof(float));
            DSPState state{&dsp};
            dsp.read(&state, group.buffer, out, length, 2, 2);
            std::memcpy(group.buffer, out, static_cast<size_t>(length) * 2 * sizeof(float));
        }
    }
}

// True when the group has a result in its buffer.
bool MixGroup(KitSystem* system, KitGroup& group, int depth)
{
    // The depth limit bounds the recursion: a group at depth 64 still counts its own voices and
    // chain but ignores its children.
    const uint32_t length = system->blockLength;
    if (depth < 64)
        for (KitGroup* child : group.children)
        {
            if (!MixGroup(system, *child, depth + 1))
                continue;
            ClearIfFirst(group, length);
            const float volume = child->volume;
            for (size_t i = 0; i < static_cast<size_t>(length) * 2; ++i)
                group.buffer[i] += child->buffer[i] * volume;
        }
    // Without a chain, a false result makes the parent skip this buffer and its stale samples.
    if (group.chain.empty())
        return group.hasInput;
    // Effects run on silence too: echoes and reverb tails go on after their input stops.
    ClearIfFirst(group, length);
    RunChain(system, group);
    return true;
}
} // namespace

// Both counters are running totals, so written 5000 and consumed 4200 give 800. While a reset is
// requested but not yet served the answer is 0, and the voice gets silence instead of frames from
// the old position.
uint64_t KitStreamAvailable(const KitStream& stream)
{
    if (stream.resetRequested.load(std::memory_order_acquire) !=
        stream.resetServed.load(std::memory_order_acquire))
        return 0;
    return stream.written.load(std::memory_order_acquire) - stream.consumed.load(std::memory_order_relaxed);
}

// resetFrame is stored first and the release increment publishes it, so a thread that acquires the
// new count also sees the frame.
void RequestKitStreamReset(KitStream* stream, uint64_t frame)
{
    stream->resetFrame = frame;
    stream->resetRequested.fetch_add(1, std::memory_order_release);
}

// An existing buffer is kept whatever its size, so a change of blockLength needs ReleaseKitMixer
// first. MixGroup does not test for a null buffer, so a group needs this call before it joins the
// mix.
bool AllocateKitGroupBuffer(KitSystem* system, KitGroup* group)
{
    if (group->buffer != nullptr)
        return true;
    group->buffer = static_cast<float*>(
        KitAllocate(static_cast<size_t>(system->blockLength) * 2 * sizeof(float), kMemoryDSPBuffer));
    // The new memory is not cleared here; the false flag makes ClearIfFirst do it before the first
    // sample is added.
    group->hasInput = false;
    return group->buffer != nullptr;
}

// The shared pointers are overwritten without freeing what they held, so call ReleaseKitMixer
// between two calls. A failure returns at once and leaves what was already allocated in the
// system's fields.
bool AllocateKitMixer(KitSystem* system)
{
    const size_t block = static_cast<size_t>(system->blockLength) * 2 * sizeof(float);
    system->voiceFrames = static_cast<float*>(KitAllocate(
        static_cast<size_t>(kMixScratchFrames) * kKitMaxChannels * sizeof(float), kMemoryDSPBuffer));
    system->voiceOutput = static_cast<float*>(KitAllocate(block, kMemoryDSPBuffer));
    system->reverbInput = static_cast<float*>(KitAllocate(block, kMemoryDSPBuffer));
    system->reverbOutput = static_cast<float*>(KitAllocate(block, kMemoryDSPBuffer));
    system->silence = static_cast<float*>(KitAllocate(block, kMemoryDSPBuffer));
    system->outputBlock = static_cast<float*>(KitAllocate(block, kMemoryDSPBuffer));
    if (system->voiceFrames == nullptr || system->voiceOutput == nullptr || system->reverbInput == nullptr ||
        system->reverbOutput == nullptr || system->silence == nullptr || system->outputBlock == nullptr)
        return false;
    // Cleared this once and then handed to every generator as input, so a generator must not write
    // to its input.
    std::memset(system->silence, 0, block);
    std::memset(system->reverbInput, 0, block);
    ResetKitOutputLimiter(system->limiter, system->sampleRate);
    for (KitGroup* group : system->groups)
        if (!AllocateKitGroupBuffer(system, group))
            return false;
    return true;
}

void ReleaseKitMixer(KitSystem* system)
{
    KitFree(system->voiceFrames, kMemoryDSPBuffer);
    KitFree(system->voiceOutput, kMemoryDSPBuffer);
    KitFree(system->reverbInput, kMemoryDSPBuffer);
    KitFree(system->reverbOutput, kMemoryDSPBuffer);
    KitFree(system->silence, kMemoryDSPBuffer);
    KitFree(system->outputBlock, kMemoryDSPBuffer);
    system->voiceFrames = system->voiceOutput = system->reverbInput = system->reverbOutput = system->silence =
        system->outputBlock = nullptr;
    for (KitGroup* group : system->groups)
    {
        KitFree(group->buffer, kMemoryDSPBuffer);
        group->buffer = nullptr;
    }
}

void MixKitBlock(KitSystem* system, float* out)
{
    const uint32_t length = system->blockLength;
    const uint64_t blockStart = system->dspClock.load(std::memory_order_relaxed);
    const uint64_t blockEnd = blockStart + length;
    for (KitGroup* group : system->groups)
        group->hasInput = false;
    const bool reverbOn = system->reverbWeight > 0.0f && system->reverbEffect != nullptr;
    if (reverbOn)
        std::memset(system->reverbInput, 0, static_cast<size_t>(length) * 2 * sizeof(float));

    for (KitVoice& voice : system->voices)
    {
        // A paused voice keeps its position, and an end clock that passes meanwhile takes effect
        // once it resumes.
        if (!voice.inUse || voice.paused || voice.group == nullptr || voice.group->buffer == nullptr)
            continue;
        if (voice.hasStart && voice.startClock >= blockEnd)
            continue;
        // Starts and ends are exact to the frame. In a block from 4096 to 5120, a start clock of
        // 4608 gives from = 512 and an end clock of 4300 gives to = 204.
        const uint32_t from = voice.hasStart && voice.startClock > blockStart
                                  ? static_cast<uint32_t>(voice.startClock - blockStart)
                                  : 0;
        uint32_t to = length;
        bool ended = false;
        // An end exactly on blockEnd waits for the next block, where to becomes 0 and the voice
        // stops without rendering.
        if (voice.hasEnd && voice.endClock < blockEnd)
        {
            to = voice.endClock > blockStart ? static_cast<uint32_t>(voice.endClock - blockStart) : 0;
            ended = true;
        }
        if (from < to)
        {
            ClearIfFirst(*voice.group, length);
            bool reachedEnd = false;
            if (voice.generator != nullptr)
                RenderGeneratorVoice(system, voice, from, to);
            else if (voice.sound != nullptr)
                RenderSoundVoice(system, voice, from, to, reachedEnd);
            ended = ended || reachedEnd;
        }
        if (ended)
            StopKitVoice(system, voice);
    }

    if (MixGroup(system, *system->master, 0))
    {
        const float volume = system->master->volume;
        for (size_t i = 0; i < static_cast<size_t>(length) * 2; ++i)
            out[i] = system->master->buffer[i] * volume;
    }
    else
        std::memset(out, 0, static_cast<size_t>(length) * 2 * sizeof(float));

    if (reverbOn)
    {
        // The sends already carry the zone's weight.
        system->reverbEffect->Process(system->reverbInput, system->reverbOutput, length, 2);
        for (size_t i = 0; i < static_cast<size_t>(length) * 2; ++i)
            out[i] += system->reverbOutput[i];
    }
    // The limiter comes last because the reverb, added after the master volume, can raise the sum
    // again.
    LimitKitOutput(system->limiter, out, length);
    system->dspClock.store(blockEnd, std::memory_order_release);
}
} // namespace AudioKit
