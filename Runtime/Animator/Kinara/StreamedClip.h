#pragma once
// The streamed curves of a muscle clip: a run of frames in increasing time, each of 32-bit
// words
//
//   time (float), n (count), then n keys of five words: curve index, c0, c1, c2, c3 (floats)
//
// (8 + 20 n bytes). A key sets its curve to ((c0 dt + c1) dt + c2) dt + c3, dt from the frame's
// time, until a later frame sets it again. The last frame lies after every sampled time (after
// the clip's stop): a sampler stops at the first frame later than its time.

#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Core/Curves/Keyframe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kinara
{
struct StreamedClip
{
    uint32_t dataCount = 0;
    OffsetPtr<uint32_t> data;
    uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(dataCount, data, "data");
        blob.Transfer(curveCount, "curveCount");
    }
};

struct StreamedKey
{
    uint32_t curveIndex;
    float coefficients[4]; // c0, c1, c2, c3
};
static_assert(sizeof(StreamedKey) == 20);

struct StreamedFrame
{
    float time;
    std::vector<StreamedKey> keys;
};

constexpr size_t kStreamedFrameHeaderWords = 2;
constexpr size_t kStreamedKeyWords = 5;

// Walks the frames of a stream without reading past its words: Next gives each frame's
// position (in words), time and keys, false at the end or at a frame the words do not hold.
class StreamedClipFrameReader
{
  public:
    StreamedClipFrameReader(const uint32_t* words, uint32_t wordCount)
        : m_Words(words), m_WordCount(wordCount)
    {
    }

    bool Next(float& time, uint32_t& keyCount, const StreamedKey*& keys);
    // The word where the next frame starts.
    uint32_t GetPosition() const { return m_Position; }
    // A frame's header or keys ran past the words.
    bool IsTruncated() const { return m_Truncated; }

  private:
    const uint32_t* m_Words;
    uint32_t m_WordCount;
    uint32_t m_Position = 0;
    bool m_Truncated = false;
};

// Whether a stream read from a file can be sampled up to stopTime: every frame within the
// words and after or at the time of the one before, every key's curve below curveCount, and a
// last frame later than stopTime (none is needed without curves). False with the reason.
bool CheckStreamedClip(const StreamedClip& clip, float stopTime, std::string& reason);

// The words of a stream of these frames (which the caller orders by time).
std::vector<uint32_t> EncodeStreamedClipFrames(const std::vector<StreamedFrame>& frames);

// Hermite curves as streamed frames, curve i of curves[i]'s keys (in time order, none before
// begin): a frame at begin with a key for every curve, one at every later key time with the
// curves whose segment starts there, and a last frame, without keys, later than every time
// sampled. Each key holds its segment's cubic (a slope of +infinity holds the value until the
// next key); before its first key and after its last a curve holds that key's value.
std::vector<StreamedFrame> BuildStreamedClipFrames(const std::vector<std::vector<Keyframe>>& curves,
                                                   float begin);
} // namespace kinara
