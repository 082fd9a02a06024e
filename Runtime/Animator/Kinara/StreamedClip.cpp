/*
 * Builds, encodes, walks and checks the streamed form of curves. BuildStreamedClipFrames turns
 * keyframes into frames of cubic segments and EncodeStreamedClipFrames flattens those into 32-bit
 * words. StreamedClipFrameReader walks such words frame by frame, and CheckStreamedClip uses it to
 * refuse a stream that a sampler could not follow up to the stop time.
 */
#include "Runtime/Animator/Kinara/StreamedClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kinara
{
// The keys are not copied: the pointer leads into the words and holds as long as they do. On
// failure keyCount and keys stay untouched and the position remains at the frame that did not fit.
bool StreamedClipFrameReader::Next(float& time, uint32_t& keyCount, const StreamedKey*& keys)
{
    if (m_Position >= m_WordCount)
        return false;
    const uint32_t left = m_WordCount - m_Position;
    if (left < kStreamedFrameHeaderWords)
    {
        m_Truncated = true;
        return false;
    }
    std::memcpy(&time, m_Words + m_Position, sizeof(float));
    const uint32_t count = m_Words[m_Position + 1];
    // The product is taken in 64 bits because the count comes from the data: 0x40000000 keys of
    // five words would wrap in 32 bits and could pass as a small number.
    if (static_cast<uint64_t>(count) * kStreamedKeyWords > left - kStreamedFrameHeaderWords)
    {
        m_Truncated = true;
        return false;
    }
    keyCount = count;
    keys = reinterpret_cast<const StreamedKey*>(m_Words + m_Position + kStreamedFrameHeaderWords);
    m_Position += static_cast<uint32_t>(kStreamedFrameHeaderWords + count * kStreamedKeyWords);
    return true;
}

bool CheckStreamedClip(const StreamedClip& clip, float stopTime, std::string& reason)
{
    if (clip.dataCount != 0 && clip.data.IsNull())
    {
        reason = "the streamed curves lack their data";
        return false;
    }
    StreamedClipFrameReader reader(clip.data.Get(), clip.dataCount);
    float time = 0.0f;
    float previous = 0.0f;
    bool any = false;
    uint32_t keyCount = 0;
    const StreamedKey* keys = nullptr;
    while (reader.Next(time, keyCount, keys))
    {
        // Comparing time with itself catches NaN, which would slip through the order test. Equal
        // times are allowed, and so is an infinite last frame.
        if (time != time || (any && time < previous))
        {
            reason =
                "a streamed frame at word " + std::to_string(reader.GetPosition()) + " is out of time order";
            return false;
        }
        for (uint32_t k = 0; k < keyCount; ++k)
            if (keys[k].curveIndex >= clip.curveCount)
            {
                reason = "a streamed key names curve " + std::to_string(keys[k].curveIndex) + " of " +
                         std::to_string(clip.curveCount);
                return false;
            }
        previous = time;
        any = true;
    }
    // Next returns false both at the end and at a frame that does not fit, so the two are told
    // apart only after the loop.
    if (reader.IsTruncated())
    {
        reason = "the streamed frame at word " + std::to_string(reader.GetPosition()) + " runs past the " +
                 std::to_string(clip.dataCount) + " words";
        return false;
    }
    // The last frame must lie strictly after the stop: with a stop of 2, a last frame at 2 is
    // refused. Written as a negation, the test also refuses a NaN stop time.
    if (clip.curveCount != 0 && !(any && previous > stopTime))
    {
        reason = "the streamed curves end without a frame after the clip's stop";
        return false;
    }
    return true;
}

std::vector<uint32_t> EncodeStreamedClipFrames(const std::vector<StreamedFrame>& frames)
{
    std::vector<uint32_t> words;
    for (const StreamedFrame& frame : frames)
    {
        // Times and coefficients are copied bit for bit, so the infinite end time survives. A
        // frame with two keys takes 2 + 2 * 5 = 12 words.
        uint32_t time;
        std::memcpy(&time, &frame.time, sizeof(time));
        words.push_back(time);
        words.push_back(static_cast<uint32_t>(frame.keys.size()));
        for (const StreamedKey& key : frame.keys)
        {
            uint32_t keyWords[kStreamedKeyWords];
            std::memcpy(keyWords, &key, sizeof(key));
            words.insert(words.end(), keyWords, keyWords + kStreamedKeyWords);
        }
    }
    return words;
}

namespace
{
// The Hermite cubic of the segment from lhs to rhs, or lhs's value held (no rhs, or a stepped
// segment).
StreamedKey SegmentKey(uint32_t curve, const Keyframe* lhs, const Keyframe* rhs)
{
    // Starts as a constant: with the upper three coefficients at 0, only lhs's value remains for
    // any dt.
    StreamedKey key{curve, {0.0f, 0.0f, 0.0f, lhs->value}};
    const bool stepped = rhs == nullptr || !std::isfinite(lhs->outSlope) || !std::isfinite(rhs->inSlope);
    if (stepped)
        return key;
    // As the curves evaluate their own segments: the same rounding, the same shortest segment.
    const float dx = std::max(rhs->time - lhs->time, 0.0001f);
    const float dx2 = dx * dx;
    const float dy = rhs->value - lhs->value;
    const float s0 = dx * lhs->outSlope;
    const float s1 = dx * rhs->inSlope;
    // From value 1 to 5 over 2 seconds with flat slopes, dy is 4, so c0 = (-8 / 4) / 2 = -1, c1 =
    // 12 / 4 = 3 and c2 = 0; at dt = 2 that gives -8 + 12 + 1 = 5, the right key's value.
    key.coefficients[0] = ((s0 + s1 - dy - dy) / dx2) / dx;
    key.coefficients[1] = (3.0f * dy - 2.0f * s0 - s1) / dx2;
    key.coefficients[2] = lhs->outSlope;
    return key;
}
} // namespace

// With begin 0, one curve keyed at 0 and 1 and another at 0.5 and 1, the frames are 0 with both
// curves, 0.5 with the second, 1 with both, and the closing one.
std::vector<StreamedFrame> BuildStreamedClipFrames(const std::vector<std::vector<Keyframe>>& curves,
                                                   float begin)
{
    // (time, curve, key index): a curve's segment that starts at that time.
    struct Start
    {
        float time;
        uint32_t curve;
        size_t key;
    };
    std::vector<Start> starts;
    for (uint32_t c = 0; c < curves.size(); ++c)
    {
        const std::vector<Keyframe>& keys = curves[c];
        // Keys at begin itself are left out, as the first frame covers them.
        for (size_t k = 0; k < keys.size(); ++k)
            if (keys[k].time > begin)
                starts.push_back({keys[k].time, c, k});
    }
    // The stable sort keeps keys of equal time in curve order and, within a curve, in key order.
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.time < b.time; });

    std::vector<StreamedFrame> frames;
    StreamedFrame first{begin, {}};
    for (uint32_t c = 0; c < curves.size(); ++c)
    {
        const std::vector<Keyframe>& keys = curves[c];
        if (keys.empty())
            continue;
        // A curve whose first key lies after begin holds its first value until then.
        const Keyframe* next = keys.size() > 1 ? &keys[1] : nullptr;
        // A segment's cubic counts dt from its frame, so it may be used here only when the first
        // key lies at begin; otherwise it would start too early.
        first.keys.push_back(SegmentKey(c, &keys[0], keys[0].time > begin ? nullptr : next));
    }
    frames.push_back(std::move(first));
    for (const Start& start : starts)
    {
        // Sorted starts of exactly the same time share one frame. None can join the first frame,
        // since all of them lie after begin.
        if (frames.back().time != start.time)
            frames.push_back({start.time, {}});
        const std::vector<Keyframe>& keys = curves[start.curve];
        const Keyframe* next = start.key + 1 < keys.size() ? &keys[start.key + 1] : nullptr;
        frames.back().keys.push_back(SegmentKey(start.curve, &keys[start.key], next));
    }
    // Infinity lies after any finite stop, which is what CheckStreamedClip asks for, and without
    // keys the frame leaves the curves as they were last set.
    frames.push_back({std::numeric_limits<float>::infinity(), {}});
    return frames;
}
} // namespace kinara
