/*
 * Keeps the parallel particle arrays in step, so that one index means the same particle in each
 * array in use. Resizing, copying, swapping, appending and laying out over a packed buffer all
 * walk the same set of arrays, with flags and a counter deciding whether the optional ones take
 * part. A new per-particle array therefore has to be added to each of these walks. The position
 * array's length serves as the particle count. Collision events are kept apart, in two lists that
 * trade places: one is filled while the other stays readable.
 */
#include "Runtime/Particles/ParticleArrays.h"

#include <algorithm>
#include <utility>

namespace
{
template <class T> void ResizeExactly(dynamic_array<T>& array, size_t n)
{
    // resize_uninitialized raises the capacity to exactly n.
    array.resize_uninitialized(n);
}

template <class T> void SwapElements(dynamic_array<T>& array, size_t i, size_t j)
{
    std::swap(array[i], array[j]);
}

// Writes over existing elements and never grows the target, which must already hold pos +
// from.size() elements.
template <class T> void CopyRange(dynamic_array<T>& to, const dynamic_array<T>& from, size_t pos)
{
    std::copy(from.begin(), from.end(), to.begin() + pos);
}

// Points the array at the next n elements of the buffer and moves the shared cursor past them, so
// the order of calls is the memory layout.
template <class T> T* Carve(uint8_t*& cursor, dynamic_array<T>& array, size_t n)
{
    T* first = reinterpret_cast<T*>(cursor);
    cursor += n * sizeof(T);
    array.assign_external(first, first + n);
    return first;
}
} // namespace

ParticleArrays::ParticleArrays()
    : position(MemoryLabel::DynamicArray), velocity(MemoryLabel::DynamicArray),
      animatedVelocity(MemoryLabel::DynamicArray), axisOfRotation(MemoryLabel::DynamicArray),
      rotation(MemoryLabel::DynamicArray), rotationalSpeed(MemoryLabel::DynamicArray),
      size(MemoryLabel::DynamicArray), color(MemoryLabel::DynamicArray),
      randomSeed(MemoryLabel::DynamicArray), lifetime(MemoryLabel::DynamicArray),
      startLifetime(MemoryLabel::DynamicArray)
{
}

// Optional arrays not in use are left alone and may keep another length; the setters below bring
// them to the current count when they are switched on.
void ParticleArrays::Resize(size_t n)
{
    ResizeExactly(position, n);
    ResizeExactly(velocity, n);
    ResizeExactly(animatedVelocity, n);
    if (m_UsesAxisOfRotation)
        ResizeExactly(axisOfRotation, n);
    ResizeExactly(rotation, n);
    if (m_UsesRotationalSpeed)
        ResizeExactly(rotationalSpeed, n);
    ResizeExactly(size, n);
    ResizeExactly(color, n);
    ResizeExactly(randomSeed, n);
    ResizeExactly(lifetime, n);
    ResizeExactly(startLifetime, n);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        ResizeExactly(emitAccumulator[a], n);
}

// The target comes first, the source second. To remove particle i, copy the last one over it and
// then resize to one less; this method does not change the count.
void ParticleArrays::CopyParticle(size_t i, size_t j)
{
    position[i] = position[j];
    velocity[i] = velocity[j];
    animatedVelocity[i] = animatedVelocity[j];
    if (m_UsesAxisOfRotation)
        axisOfRotation[i] = axisOfRotation[j];
    rotation[i] = rotation[j];
    if (m_UsesRotationalSpeed)
        rotationalSpeed[i] = rotationalSpeed[j];
    size[i] = size[j];
    color[i] = color[j];
    randomSeed[i] = randomSeed[j];
    lifetime[i] = lifetime[j];
    startLifetime[i] = startLifetime[j];
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        emitAccumulator[a][i] = emitAccumulator[a][j];
}

void ParticleArrays::Swap(size_t i, size_t j)
{
    SwapElements(position, i, j);
    SwapElements(velocity, i, j);
    SwapElements(animatedVelocity, i, j);
    if (m_UsesAxisOfRotation)
        SwapElements(axisOfRotation, i, j);
    SwapElements(rotation, i, j);
    if (m_UsesRotationalSpeed)
        SwapElements(rotationalSpeed, i, j);
    SwapElements(size, i, j);
    SwapElements(color, i, j);
    SwapElements(randomSeed, i, j);
    SwapElements(lifetime, i, j);
    SwapElements(startLifetime, i, j);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        SwapElements(emitAccumulator[a], i, j);
}

// Particles already alive get the z axis. The early return matters: a repeated call must not
// disturb axes already set.
void ParticleArrays::SetUsesAxisOfRotation()
{
    if (m_UsesAxisOfRotation)
        return;
    m_UsesAxisOfRotation = true;
    axisOfRotation.resize(GetParticleCount(), Vector3f::zAxis);
}

void ParticleArrays::SetUsesRotationalSpeed()
{
    if (m_UsesRotationalSpeed)
        return;
    m_UsesRotationalSpeed = true;
    rotationalSpeed.resize(GetParticleCount(), 0.0f);
}

// Setting the value it already has returns early and keeps the recorded events.
void ParticleArrays::SetUsesCollisionEvents(bool uses)
{
    if (uses == m_UsesCollisionEvents)
        return;
    m_UsesCollisionEvents = uses;
    if (!uses)
    {
        m_CollisionEvents[0].clear();
        m_CollisionEvents[1].clear();
    }
}

void ParticleArrays::SetEmitAccumulatorCount(int n)
{
    n = std::clamp(n, 0, kMaxEmitAccumulators);
    // Only accumulators that come into use are touched; the ones already running keep their
    // fractions.
    for (int a = m_NumEmitAccumulators; a < n; ++a)
    {
        // An accumulator that was dropped earlier may still hold old values, and resize fills only
        // new elements. Going from 2 to 1 and back to 2 must start the second one at zero, so it
        // is emptied first.
        emitAccumulator[a].clear();
        emitAccumulator[a].resize(GetParticleCount(), 0.0f);
    }
    m_NumEmitAccumulators = n;
}

// With pos 10 and 4 particles in other, elements 10 to 13 are written. The flags of this object
// decide what is stored; a property that other lacks gets its default. Axes or accumulators that
// were not asked for stay as the caller's resize left them, so the caller must set them before
// they are read.
void ParticleArrays::AppendFrom(const ParticleArrays& other, size_t pos, bool copyAxis, bool copyAccumulators)
{
    CopyRange(position, other.position, pos);
    CopyRange(velocity, other.velocity, pos);
    CopyRange(animatedVelocity, other.animatedVelocity, pos);
    CopyRange(rotation, other.rotation, pos);
    if (m_UsesRotationalSpeed)
    {
        if (other.m_UsesRotationalSpeed)
            CopyRange(rotationalSpeed, other.rotationalSpeed, pos);
        else
            std::fill(rotationalSpeed.begin() + pos, rotationalSpeed.begin() + pos + other.GetParticleCount(),
                      0.0f);
    }
    CopyRange(size, other.size, pos);
    CopyRange(color, other.color, pos);
    CopyRange(randomSeed, other.randomSeed, pos);
    CopyRange(lifetime, other.lifetime, pos);
    CopyRange(startLifetime, other.startLifetime, pos);
    const size_t count = other.GetParticleCount();
    if (copyAxis && m_UsesAxisOfRotation)
    {
        if (other.m_UsesAxisOfRotation)
            CopyRange(axisOfRotation, other.axisOfRotation, pos);
        else
            std::fill(axisOfRotation.begin() + pos, axisOfRotation.begin() + pos + count, Vector3f::zAxis);
    }
    if (copyAccumulators)
        for (int a = 0; a < m_NumEmitAccumulators; ++a)
        {
            if (a < other.m_NumEmitAccumulators)
                CopyRange(emitAccumulator[a], other.emitAccumulator[a], pos);
            else
                std::fill(emitAccumulator[a].begin() + pos, emitAccumulator[a].begin() + pos + count, 0.0f);
        }
}

// The flags and the accumulator number must match those the buffer was packed with, since they
// decide where the later blocks start. For n = 10 velocity begins at byte 120 and rotation at byte
// 360. The order differs from Resize: the axes come after startLifetime.
void ParticleArrays::AssignFromPacked(void* buffer, size_t n)
{
    uint8_t* cursor = static_cast<uint8_t*>(buffer);
    Carve(cursor, position, n);
    Carve(cursor, velocity, n);
    Carve(cursor, animatedVelocity, n);
    Carve(cursor, rotation, n);
    if (m_UsesRotationalSpeed)
        Carve(cursor, rotationalSpeed, n);
    Carve(cursor, size, n);
    Carve(cursor, color, n);
    Carve(cursor, randomSeed, n);
    Carve(cursor, lifetime, n);
    Carve(cursor, startLifetime, n);
    if (m_UsesAxisOfRotation)
        Carve(cursor, axisOfRotation, n);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        Carve(cursor, emitAccumulator[a], n);
}

// Does not look at UsesCollisionEvents; that test is up to the caller.
void ParticleArrays::AddCollisionEvent(const ParticleCollisionEvent& event)
{
    dynamic_array<ParticleCollisionEvent>& events = m_CollisionEvents[m_CurrentCollisionList];
    // Doubling from 1, as the list always grew.
    events.push_back(event);
}

void ParticleArrays::SwapCollisionEventLists()
{
    // The list just filled becomes the previous one and can be read until the next swap, which
    // empties it for filling.
    m_CurrentCollisionList = (m_CurrentCollisionList + 1) % 2;
    m_CollisionEvents[m_CurrentCollisionList].clear();
}

// Brings the hits on one body next to each other. The order among equal IDs is not defined, and
// only the current list is sorted, so this has to run before the swap.
void ParticleArrays::SortCollisionEvents()
{
    dynamic_array<ParticleCollisionEvent>& events = m_CollisionEvents[m_CurrentCollisionList];
    std::sort(events.begin(), events.end(),
              [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b)
              { return a.rigidBodyOrColliderInstanceID < b.rigidBodyOrColliderInstanceID; });
}
