// Curve evaluation as clips sample it: float, vector and quaternion curves of 8 and 64 keys at
// sequential times (a frame step: the cached segment hits) and random times (a search each),
// against a hand-written Hermite evaluation of the same segments that is told the segment and
// pays neither the search nor the cache.
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// Samples per iteration; both benchmarks multiply by it, so their item rates compare directly.
constexpr int kTimes = 4096;

template <class T> T ValueAt(int k);
template <> float ValueAt<float>(int k)
{
    return std::sin(0.7f * float(k));
}
template <> Vector3f ValueAt<Vector3f>(int k)
{
    return Vector3f(std::sin(0.7f * float(k)), std::cos(0.3f * float(k)), 0.1f * float(k));
}
// Sine and cosine of one angle keep the quaternion at unit length.
template <> Quaternionf ValueAt<Quaternionf>(int k)
{
    const float angle = 0.2f * float(k);
    return Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
}

template <class T> AnimationCurveTpl<T> MakeCurve(int keys)
{
    AnimationCurveTpl<T> curve;
    for (int k = 0; k < keys; ++k)
        curve.m_Curve.push_back(KeyframeTpl<T>(float(k), ValueAt<T>(k)));
    // A second loop, so that a key's neighbours are already there when its tangents are worked
    // out.
    for (int k = 0; k < keys; ++k)
        SmoothKeyTangents(curve, k, 0.0f, false);
    // The keys were pushed straight into m_Curve, so the cache is dropped by hand before the first
    // evaluation.
    curve.InvalidateCache();
    return curve;
}

// Times over the whole curve: in order, a 30th of a key apart, or shuffled.
std::vector<float> Times(int keys, bool random)
{
    std::vector<float> times(kTimes);
    // Needs at least two keys: a span of 0 would make fmod return NaN.
    const float span = float(keys - 1);
    // The times wrap before the last key. With 8 keys the span is 7, so entry 210 (7.0) starts
    // again near 0 and the curve is crossed about 19 times; 64 keys are crossed about twice.
    for (int i = 0; i < kTimes; ++i)
        times[i] = std::fmod(float(i) / 30.0f, span);
    // The fixed seed gives both benchmarks the same order, and shuffling changes only the order,
    // not the set of times.
    if (random)
        std::shuffle(times.begin(), times.end(), std::mt19937(7));
    return times;
}

template <class T> T Evaluate(const AnimationCurveTpl<T>& curve, float time)
{
    if constexpr (std::is_same_v<T, float>)
        return curve.Evaluate(time);
    else
        return curve.EvaluateClamp(time);
}

template <class T> void BM_CurveEvaluate(benchmark::State& state)
{
    const int keys = int(state.range(0));
    const AnimationCurveTpl<T> curve = MakeCurve<T>(keys);
    const std::vector<float> times = Times(keys, state.range(1) != 0);
    for (auto _ : state)
        for (float time : times)
            benchmark::DoNotOptimize(Evaluate(curve, time));
    state.SetItemsProcessed(int64_t(state.iterations()) * kTimes);
}

// The peer: the Hermite basis on a segment the caller names.
template <class T> T HermiteOnSegment(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float time)
{
    // The two keys must differ in time, or the next line divides by zero; MakeCurve spaces them 1
    // apart.
    const float d = b.time - a.time;
    const float u = (time - a.time) / d;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 only h00 is 1 and the result is a's value; at u = 1 only h01 is. Halfway both are
    // 0.5, and the slopes count 0.125 and -0.125 times d.
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    // Slopes are per unit of time, so d scales them to the segment's length.
    const float h10 = (u3 - 2.0f * u2 + u) * d;
    const float h01 = 3.0f * u2 - 2.0f * u3;
    const float h11 = (u3 - u2) * d;
    T result;
    // Components are blended one by one; a quaternion result is not normalised here.
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        CurveValue<T>::Get(result, c) =
            h00 * CurveValue<T>::Get(a.value, c) + h10 * CurveValue<T>::Get(a.outSlope, c) +
            h01 * CurveValue<T>::Get(b.value, c) + h11 * CurveValue<T>::Get(b.inSlope, c);
    return result;
}

template <class T> void BM_HandHermite(benchmark::State& state)
{
    const int keys = int(state.range(0));
    const AnimationCurveTpl<T> curve = MakeCurve<T>(keys);
    const std::vector<float> times = Times(keys, state.range(1) != 0);
    // Segments are found before timing starts. Keys sit at whole times, so 3.4 falls in segment 3,
    // between keys 3 and 4; the cap at keys - 2 keeps the key after it in range.
    std::vector<int> segments(times.size());
    for (size_t i = 0; i < times.size(); ++i)
        segments[i] = std::min(int(times[i]), keys - 2);
    for (auto _ : state)
        for (size_t i = 0; i < times.size(); ++i)
            benchmark::DoNotOptimize(
                HermiteOnSegment(curve.GetKey(segments[i]), curve.GetKey(segments[i] + 1), times[i]));
    state.SetItemsProcessed(int64_t(state.iterations()) * kTimes);
}

// Gives both benchmarks of a type the same arguments, so each row has its counterpart.
#define VORNA_CURVE_BENCH(TYPE)                                                                              \
    BENCHMARK_TEMPLATE(BM_CurveEvaluate, TYPE)                                                               \
        ->ArgsProduct({{8, 64}, {0, 1}})                                                                     \
        ->ArgNames({"keys", "random"});                                                                      \
    BENCHMARK_TEMPLATE(BM_HandHermite, TYPE)->ArgsProduct({{8, 64}, {0, 1}})->ArgNames({"keys", "random"});
VORNA_CURVE_BENCH(float)
VORNA_CURVE_BENCH(Vector3f)
VORNA_CURVE_BENCH(Quaternionf)
#undef VORNA_CURVE_BENCH
} // namespace
