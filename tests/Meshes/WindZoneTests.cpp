/*
 * Checks the wind a box receives from directional and spherical zones, and the noise function that
 * belongs to the same area. A zone's force has a direction part in xyz and a turbulence part in w.
 * Single zones are evaluated directly with an explicit time; linked zones are then summed through
 * the global list, which each test expects to find empty.
 */
#include "Runtime/Meshes/PerlinNoise.h"
#include "Runtime/Meshes/WindZone.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Supplies position and direction from plain fields, so a zone can be tested without a scene
// behind it.
class FixedWindZone : public WindZone
{
  public:
    Vector3f GetWorldPosition() const override { return position; }
    Vector3f GetWorldForward() const override { return forward; }
    Vector3f position;
    Vector3f forward{0, 0, 1};
};
} // namespace

TEST(WindZone, NoZonesNoWind)
{
    // Starts with non-zero values to show that the result is overwritten and not added to what the
    // caller passed in.
    Vector4f force(9, 9, 9, 9);
    ComputeWindForce(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)), force);
    EXPECT_EQ(force.x, 0.0f);
    EXPECT_EQ(force.y, 0.0f);
    EXPECT_EQ(force.z, 0.0f);
    EXPECT_EQ(force.w, 0.0f);
}

TEST(WindZone, DirectionalAndSphericalZones)
{
    FixedWindZone directional;
    // The length of 5 must not matter: the direction is normalised, and the strength of 2 comes
    // from windMain alone.
    directional.forward = Vector3f(0, 0, 5);
    directional.windMain = 2.0f;
    directional.windTurbulence = 0.5f;
    directional.windPulseMagnitude = 0.0f; // pulse 1
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 2, 1));
    Vector4f force = ComputeWindZoneForce(directional, box, 3.0f);
    ExpectVectorNear(Vector3f(0, 0, 2), Vector3f(force.x, force.y, force.z), 1e-6f);
    EXPECT_FLOAT_EQ(force.w, 0.5f);

    // The pulse at time 0 and a box at the origin: 1 + m (cos 0 x 3) x 0.333.
    directional.windPulseMagnitude = 1.0f;
    // At time 0 the pulse frequency has no effect. The expected w is 0.5 x 1.999 = 0.9995.
    force = ComputeWindZoneForce(directional, box, 0.0f);
    EXPECT_FLOAT_EQ(force.w, 0.5f * (1.0f + 3.0f * 0.333f));

    // Distance is measured to the box and not to its centre. The box spans y from -2 to 2, so a
    // zone at y = 6 is 4 away and one at y = 4 is 2 away.
    FixedWindZone spherical;
    spherical.mode = kWindZoneSpherical;
    spherical.radius = 4.0f;
    spherical.windPulseMagnitude = 0.0f;
    spherical.position = Vector3f(0, 6, 0); // 4 above the box's top: at the radius
    force = ComputeWindZoneForce(spherical, box, 0.0f);
    EXPECT_EQ(force.w, 0.0f);
    spherical.position = Vector3f(0, 4, 0); // 2 above: attenuation 1 - 4/16
    force = ComputeWindZoneForce(spherical, box, 0.0f);
    EXPECT_FLOAT_EQ(force.w, 0.75f);
    // Towards the point halfway up the box's extent: from (0, 4, 0) to (0, 1, 0).
    ExpectVectorNear(Vector3f(0, -0.75f, 0), Vector3f(force.x, force.y, force.z), 1e-6f);

    // Linked zones add up.
    directional.windPulseMagnitude = 0.0f;
    directional.AddToWindZoneList();
    spherical.AddToWindZoneList();
    ComputeWindForce(box, force);
    EXPECT_FLOAT_EQ(force.w, 0.5f + 0.75f);
    // The zones are local objects linked into a global list; left there, they would dangle once
    // the test returns and disturb later ones.
    directional.RemoveFromWindZoneList();
    spherical.RemoveFromWindZoneList();
    EXPECT_TRUE(GetWindZoneList().IsEmpty());
}

TEST(WindZone, PerlinNoiseVanishesOnTheLatticeAndIgnoresSigns)
{
    EXPECT_EQ(PerlinNoise2D(0, 0), 0.0f);
    // 255 and 256 lie on both sides of the point where the pattern repeats.
    for (float x : {1.0f, 7.0f, 255.0f, 256.0f, 1000.0f})
        EXPECT_EQ(PerlinNoise2D(x, 3.0f), 0.0f) << x;
    float largest = 0.0f;
    bool varies = false;
    for (int i = 0; i < 200; ++i)
    {
        // The steps of 0.37 and 0.23 keep most samples off the lattice, where the noise is 0 and
        // would prove little.
        const float x = i * 0.37f, y = i * 0.23f + 0.5f;
        const float n = PerlinNoise2D(x, y);
        EXPECT_EQ(PerlinNoise2D(-x, y), n);
        EXPECT_EQ(PerlinNoise2D(x, -y), n);
        largest = std::max(largest, std::fabs(n));
        // Compares with the sample at i = 1; one differing value is enough to rule out a constant
        // function.
        varies |= n != PerlinNoise2D(0.37f, 0.73f);
    }
    EXPECT_LE(largest, 1.0f);
    EXPECT_TRUE(varies);
    // The lattice repeats every 256 units, even far out, and nothing breaks on non-numbers.
    EXPECT_FLOAT_EQ(PerlinNoise2D(1e12f + 0.5f, 0.5f), PerlinNoise2D(std::fmod(1e12f + 0.5f, 256.0f), 0.5f));
    EXPECT_EQ(PerlinNoise2D(NAN, 1.0f), 0.0f);
    EXPECT_EQ(PerlinNoise2D(INFINITY, 1.0f), 0.0f);
}
