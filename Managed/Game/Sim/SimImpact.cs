using AI;
using VornaEngine;

// The damage of a strike on the globe of the headless war: probes at the impact point and on
// rings about it, each placed by turning to look at the globe's centre and moving (x, y, -1) in
// that frame; the nation under a probe (the nation whose centre lies nearest, when the probe lies
// within its land's radius; sea otherwise) loses strength points, and a ring probe over the sea
// passes a smaller loss to the nation under the centre.
public static class SimImpact
{
    // One ring of probes: its point count, radius as a share of the ring radius, angular offset
    // in point steps, and the damage to the nation under a point or, over the sea, to the centre
    // nation.
    public struct Ring
    {
        public int Points;
        public float RadiusShare;
        public float Offset;
        public int Hit;
        public int Miss;

        public Ring(int points, float radiusShare, float offset, int hit, int miss)
        {
            Points = points;
            RadiusShare = radiusShare;
            Offset = offset;
            Hit = hit;
            Miss = miss;
        }
    }

    public sealed class Variant
    {
        public readonly string Name;
        public readonly int CentreDamage;
        public readonly Ring[] Rings;

        public Variant(string name, int centreDamage, Ring[] rings)
        {
            Name = name;
            CentreDamage = centreDamage;
            Rings = rings;
        }
    }

    public const float RingRadius = 4.0f;
    const float kTwoPi = 6.2831855f;

    public static readonly Variant Missile = new Variant("missile", 4,
                                                         new[] {
                                                             new Ring(3, 0.5f, 0f, 2, 2),
                                                             new Ring(6, 1f, 0.5f, 1, 1),
                                                         });

    public static readonly Variant Heavy = new Variant("heavy", 10,
                                                       new[] {
                                                           new Ring(3, 0.5f, 0f, 8, 6),
                                                           new Ring(6, 1f, 0.5f, 7, 1),
                                                           new Ring(10, 2f, 0f, 6, 1),
                                                           new Ring(16, 3f, 0.5f, 5, 1),
                                                           new Ring(24, 4f, 0f, 4, 1),
                                                       });

    public static readonly Variant Bomber = new Variant("bomber", 4,
                                                        new[] {
                                                            new Ring(3, 0.5f, 0f, 2, 2),
                                                            new Ring(6, 1f, 0.5f, 1, 1),
                                                        });

    // The probe position for a point at (x, y) of the frame looking at the centre from origin.
    public static Vector3 Probe(Vector3 origin, float x, float y)
    {
        return GlobeFrame.LookingAtCentre(origin).Offset(x, y, -1f);
    }

    // Point i of a ring: its angle and position.
    public static Vector3 RingProbe(Vector3 origin, Ring ring, int i)
    {
        float angle = kTwoPi / ring.Points * (i + ring.Offset);
        float radius = RingRadius * ring.RadiusShare;
        return Probe(origin, Mathf.Sin(angle) * radius, Mathf.Cos(angle) * radius);
    }

    // Strikes at the origin: the centre probe, then every ring point in order.
    public static void Strike(ISimGlobe world, Variant variant, Vector3 origin, IFlyingObject by)
    {
        world.BeginImpact(variant, origin, by);
        INation centre = world.NationAt(Probe(origin, 0f, 0f));
        if (centre != null)
            world.Damage(centre, variant.CentreDamage);
        for (int r = 0; r < variant.Rings.Length; ++r)
        {
            Ring ring = variant.Rings[r];
            for (int i = 0; i < ring.Points; ++i)
            {
                INation under = world.NationAt(RingProbe(origin, ring, i));
                if (under != null)
                    world.Damage(under, ring.Hit);
                else if (centre != null)
                    world.Damage(centre, ring.Miss);
            }
        }
        world.EndImpact();
    }
}
