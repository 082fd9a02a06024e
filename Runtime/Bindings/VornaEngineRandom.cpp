/*
 * Supplies the scripts' random numbers from one xorshift generator whose four-word state is shared
 * by every call. Each draw advances that state, so the results depend on the order of all calls
 * made before. Floats, points and rotations are built from unit draws, while integer ranges use
 * the raw 32-bit output. Native code can read and replace the state, and putting back a saved one
 * replays the same sequence.
 */
#include "Runtime/Bindings/VornaEngineRandom.h"

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"

#include <cmath>
#include <ctime>

namespace
{
// Seeded from the clock in whole seconds during static initialization, so two runs started within
// the same second begin with the same sequence.
ScriptingRandomState g_State = SeedScriptingRandomState(static_cast<uint32_t>(std::time(nullptr)));

uint32_t Next()
{
    // The new word mixes the oldest word, x, with the newest, w. x has to be read before the shift
    // of the words below overwrites it.
    uint32_t s = g_State.x ^ (g_State.x << 11);
    s ^= s >> 8;
    g_State.x = g_State.y;
    g_State.y = g_State.z;
    g_State.z = g_State.w;
    g_State.w = g_State.w ^ (g_State.w >> 19) ^ s;
    return g_State.w;
}

// In [0, 1], both ends reachable: all 23 low bits set give exactly 1.
float NextUnit()
{
    constexpr float kScale = 1.1920930376163597e-07f; // the float nearest 1 / 8388607
    return static_cast<float>(Next() & 0x7FFFFFu) * kScale;
}

// The draw weights min, not max, so the scale runs backwards: u = 1 gives min, u = 0 gives max,
// and u = 0.25 over 0 to 10 gives 7.5. Swapping the weights would change every seeded sequence.
float RangeOf(float u, float min, float max)
{
    return u * min + (1.0f - u) * max;
}

float Random_Range(float min, float max)
{
    return RangeOf(NextUnit(), min, max);
}

// max is excluded unless both are equal. With 3 and 7, a draw of 10 gives 3 + 10 % 4 = 5; with 7
// and 3 it gives 7 - 2 = 5. Unsigned arithmetic keeps spans above the int maximum from
// overflowing. Equal bounds return without a draw, so the state does not advance.
int Random_RandomRangeInt(int min, int max)
{
    const uint32_t umin = static_cast<uint32_t>(min);
    const uint32_t umax = static_cast<uint32_t>(max);
    if (min < max)
        return static_cast<int>(umin + Next() % (umax - umin));
    if (min > max)
        return static_cast<int>(umin - Next() % (umin - umax));
    return min;
}

float Random_get_value()
{
    return NextUnit();
}

// Height z and angle of a point on the unit sphere, from two draws.
struct SpherePoint
{
    float z, angle, r;
};

SpherePoint DrawSpherePoint()
{
    SpherePoint p;
    p.z = RangeOf(NextUnit(), -1.0f, 1.0f);
    p.angle = RangeOf(NextUnit(), 0.0f, 6.2831855f);
    // The radius of the sphere's circle at height z: z = 0.6 gives r = 0.8. An even z with an even
    // angle spreads points evenly over the surface.
    p.r = std::sqrt(1.0f - p.z * p.z);
    return p;
}

Vector3f Random_get_onUnitSphere()
{
    const SpherePoint p = DrawSpherePoint();
    return Vector3f(p.r * std::cos(p.angle), p.r * std::sin(p.angle), p.z);
}

Vector3f Random_get_insideUnitSphere()
{
    const SpherePoint p = DrawSpherePoint();
    // The cube root spreads points evenly by volume; a draw of 0.125 gives radius 0.5, as the
    // inner half holds an eighth of the volume. This is the third draw, after the two for the
    // direction.
    const float radius = std::pow(NextUnit(), 0.33333334f);
    return Vector3f(radius * p.r * std::cos(p.angle), radius * p.r * std::sin(p.angle), p.z * radius);
}

Quaternionf Random_get_rotation()
{
    Quaternionf q;
    q.x = 1.0f - 2.0f * NextUnit();
    q.y = 1.0f - 2.0f * NextUnit();
    q.z = 1.0f - 2.0f * NextUnit();
    q.w = 1.0f - 2.0f * NextUnit();
    const float length = Magnitude(q);
    // Four draws near 0.5 give a vector too short to normalize, so the identity is returned
    // instead.
    if (length < 0.00001f)
        return Quaternionf::identity;
    q = q / length;
    // The hemisphere of the identity.
    if (q.w < 0.0f)
        q = -q;
    return q;
}

const InternalCallBindingUnit s_RandomBindings(
    "Random",
    {
        {"VornaEngine.Random::Range", BindInternalCall<&Random_Range>()},
        {"VornaEngine.Random::RandomRangeInt", BindInternalCall<&Random_RandomRangeInt>()},
        {"VornaEngine.Random::get_value", BindInternalCall<&Random_get_value>()},
        {"VornaEngine.Random::get_insideUnitSphere", BindInternalCall<&Random_get_insideUnitSphere>()},
        {"VornaEngine.Random::get_onUnitSphere", BindInternalCall<&Random_get_onUnitSphere>()},
        {"VornaEngine.Random::get_rotation", BindInternalCall<&Random_get_rotation>()},
    });
} // namespace

ScriptingRandomState GetScriptingRandomState()
{
    return g_State;
}

void SetScriptingRandomState(const ScriptingRandomState& state)
{
    g_State = state;
}

// Fills each word from the one before, with multiplication wrapping at 32 bits. A seed of 0 gives
// y = 1 and z = 1812433254, so the words are never all zero, a state that xorshift cannot leave.
ScriptingRandomState SeedScriptingRandomState(uint32_t seconds)
{
    ScriptingRandomState state;
    state.x = seconds;
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
}
