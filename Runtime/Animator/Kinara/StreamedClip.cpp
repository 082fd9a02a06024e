#include "Runtime/Animator/Kinara/StreamedClip.h"

#include <cstring>

namespace kinara
{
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
    if (reader.IsTruncated())
    {
        reason = "the streamed frame at word " + std::to_string(reader.GetPosition()) + " runs past the " +
                 std::to_string(clip.dataCount) + " words";
        return false;
    }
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
} // namespace kinara
