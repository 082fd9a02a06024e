/*
 * Exercises particle storage kept as one array per property, where every array in use must hold
 * the same number of elements. Each particle is filled with its own index, so after a copy, swap
 * or append any array left behind shows a wrong number. Optional arrays are switched on by calls
 * of their own, before or after the particles exist. The same type can also be laid over a packed
 * block of memory, and it carries two lists of collision events.
 */
#include "Runtime/Particles/ParticleArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Particle i carries i in every array.
void Fill(ParticleArrays& particles, size_t n)
{
    // Sized first, as the loop writes to elements that must already exist.
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float f = float(i);
        particles.position[i] = Vector3f(f, f, f);
        particles.velocity[i] = Vector3f(f, 0, 0);
        particles.animatedVelocity[i] = Vector3f(0, f, 0);
        particles.rotation[i] = f;
        particles.size[i] = f;
        particles.color[i] = ColorRGBA32(uint8_t(i), 0, 0, 255);
        particles.randomSeed[i] = uint32_t(i);
        particles.lifetime[i] = f;
        // One more than the lifetime, so that a mix-up of the two arrays is noticed.
        particles.startLifetime[i] = f + 1;
        // An optional array not in use has no elements to write to.
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = f;
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f(0, 0, f);
        for (int a = 0; a < particles.GetEmitAccumulatorCount(); ++a)
            particles.emitAccumulator[a][i] = f;
    }
}
} // namespace

TEST(ParticleArrays, KillBySwapCopiesTheLastParticleOver)
{
    ParticleArrays particles;
    particles.SetUsesRotationalSpeed();
    Fill(particles, 4);
    // The order matters: the last particle is copied over the dead one while it still exists, and
    // only then is the count reduced. No other particle moves, but the order of the particles
    // changes.
    particles.CopyParticle(1, 3);
    particles.Resize(3);
    EXPECT_EQ(particles.GetParticleCount(), 3u);
    EXPECT_EQ(particles.randomSeed[1], 3u);
    EXPECT_EQ(particles.rotationalSpeed[1], 3.0f);
    EXPECT_EQ(particles.position[1], Vector3f(3, 3, 3));
    // The last one copies itself and just shrinks the count.
    particles.CopyParticle(2, 2);
    particles.Resize(2);
    EXPECT_EQ(particles.randomSeed[0], 0u);
    EXPECT_EQ(particles.randomSeed[1], 3u);
}

TEST(ParticleArrays, OptionalArraysAppearAtTheCurrentCount)
{
    ParticleArrays particles;
    Fill(particles, 10);
    // Switched on after the particles exist, so the array must catch up with ten elements at once,
    // each with the default axis (0, 0, 1).
    particles.SetUsesAxisOfRotation();
    ASSERT_EQ(particles.axisOfRotation.size(), 10u);
    for (const Vector3f& axis : particles.axisOfRotation)
        EXPECT_EQ(axis, Vector3f(0, 0, 1));

    ParticleArrays five;
    Fill(five, 5);
    five.SetEmitAccumulatorCount(2);
    EXPECT_EQ(five.emitAccumulator[0].size(), 5u);
    EXPECT_EQ(five.emitAccumulator[1].size(), 5u);
    // Accumulators start from zero even for particles that already exist.
    EXPECT_EQ(five.emitAccumulator[1][4], 0.0f);
    five.Resize(8);
    EXPECT_EQ(five.emitAccumulator[0].size(), 8u);
    EXPECT_EQ(five.emitAccumulator[1].size(), 8u);
    five.SetEmitAccumulatorCount(1);
    EXPECT_EQ(five.GetEmitAccumulatorCount(), 1);

    // Emptied, every array keeps its storage.
    const size_t capacity = five.position.capacity();
    // A system that empties and refills then does not have to allocate again.
    five.Resize(0);
    EXPECT_EQ(five.GetParticleCount(), 0u);
    EXPECT_EQ(five.randomSeed.size(), 0u);
    EXPECT_EQ(five.position.capacity(), capacity);
}

TEST(ParticleArrays, SwapAndAppendMoveWholeParticles)
{
    ParticleArrays particles;
    particles.SetUsesAxisOfRotation();
    Fill(particles, 3);
    // The optional array has to move with the others: the axis (0, 0, 2) arrives together with
    // seed 2.
    particles.Swap(0, 2);
    EXPECT_EQ(particles.randomSeed[0], 2u);
    EXPECT_EQ(particles.axisOfRotation[0], Vector3f(0, 0, 2));
    EXPECT_EQ(particles.lifetime[2], 0.0f);

    ParticleArrays other;
    Fill(other, 2);
    // AppendFrom writes into room that is already there, so the count is raised first: 3 + 2 = 5,
    // with the source's particles going to 3 and 4.
    particles.Resize(5);
    particles.AppendFrom(other, 3, true, false);
    EXPECT_EQ(particles.randomSeed[4], 1u);
    EXPECT_EQ(particles.startLifetime[3], 1.0f);
    EXPECT_EQ(particles.axisOfRotation[4], Vector3f(0, 0, 1)) << "the source had no axes";
}

TEST(ParticleArrays, PackedViewLaysTheArraysBlockAfterBlock)
{
    constexpr size_t n = 3;
    alignas(16) uint8_t block[n * ParticleArrays::kMaxBytesPerParticle] = {};
    ParticleArrays view;
    // The options are chosen before the block is assigned, because they decide which arrays take
    // up space in it.
    view.SetUsesRotationalSpeed();
    view.SetUsesAxisOfRotation();
    view.SetEmitAccumulatorCount(2);
    view.AssignFromPacked(block, n);
    ASSERT_EQ(view.GetParticleCount(), n);
    const uint8_t* base = block;
    auto offset = [&](const void* p) { return size_t(static_cast<const uint8_t*>(p) - base); };
    // Each array starts where the one before it ends: three Vector3f arrays of 12 bytes a particle
    // put rotation at 36, or byte 108 for three particles. The second accumulator starts at 80 and
    // ends at 84 bytes a particle.
    EXPECT_EQ(offset(view.position.data()), 0u);
    EXPECT_EQ(offset(view.velocity.data()), n * 12);
    EXPECT_EQ(offset(view.animatedVelocity.data()), n * 24);
    EXPECT_EQ(offset(view.rotation.data()), n * 36);
    EXPECT_EQ(offset(view.rotationalSpeed.data()), n * 40);
    EXPECT_EQ(offset(view.size.data()), n * 44);
    EXPECT_EQ(offset(view.color.data()), n * 48);
    EXPECT_EQ(offset(view.randomSeed.data()), n * 52);
    EXPECT_EQ(offset(view.lifetime.data()), n * 56);
    EXPECT_EQ(offset(view.startLifetime.data()), n * 60);
    EXPECT_EQ(offset(view.axisOfRotation.data()), n * 64);
    EXPECT_EQ(offset(view.emitAccumulator[0].data()), n * 76);
    EXPECT_EQ(offset(view.emitAccumulator[1].data()), n * 80);
    // The view only points into the block, which must therefore outlive it.
    EXPECT_FALSE(view.position.owns_data());
}

TEST(ParticleArrays, CollisionEventListsSwapAndSortByBody)
{
    ParticleArrays particles;
    particles.SetUsesCollisionEvents(true);
    for (int body : {7, 3, 5})
        particles.AddCollisionEvent(ParticleCollisionEvent{{}, {}, {}, 1, body});
    particles.SortCollisionEvents();
    const auto& events = particles.GetCollisionEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].rigidBodyOrColliderInstanceID, 3);
    EXPECT_EQ(events[2].rigidBodyOrColliderInstanceID, 7);
    // The sorted events become the previous list, and the current list is empty for new ones.
    particles.SwapCollisionEventLists();
    EXPECT_TRUE(particles.GetCollisionEvents().empty());
    EXPECT_EQ(particles.GetPreviousCollisionEvents().size(), 3u);
    // Switching the events off also drops what the previous list still held.
    particles.SetUsesCollisionEvents(false);
    EXPECT_TRUE(particles.GetPreviousCollisionEvents().empty());
}
