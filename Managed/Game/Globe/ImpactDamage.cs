using VornaEngine;

// The damage of a strike, spread over the nations near the impact point by probes: a centre
// point and rings of points about it, one unit above the globe along the line to its centre.
// The nation under each probe (by the globe's colour map) loses strength points; a ring point
// over the sea passes a smaller amount to the centre's nation. The centre probe also marks the
// sites in reach and burns a crater.
public static class ImpactDamage
{
    public const float TwoPi = 6.2831855f;

    // Where a ring burns craters: nowhere, at each probe after its move, or at the impact point
    // once per probe before it moves.
    public enum Crater
    {
        None,
        AtProbe,
        AtImpact,
    }

    public struct Ring
    {
        public int count;
        public float radius; // times the striking object's ring radius
        public float offset;
        public int hit;
        public int miss;
        public Crater crater;

        public Ring(int count, float radius, float offset, int hit, int miss, Crater crater)
        {
            this.count = count;
            this.radius = radius;
            this.offset = offset;
            this.hit = hit;
            this.miss = miss;
            this.crater = crater;
        }
    }

    public sealed class Variant
    {
        public int centre;
        public Ring[] rings;
    }

    public static readonly Variant MissileRings = new Variant {
        centre = 4,
        rings = new[] { new Ring(3, 0.5f, 0f, 2, 2, Crater.None), new Ring(6, 1f, 0.5f, 1, 1, Crater.None) },
    };

    public static readonly Variant HeavyRings = new Variant {
        centre = 10,
        rings =
            new[] {
                new Ring(3, 0.5f, 0f, 8, 6, Crater.None),
                new Ring(6, 1f, 0.5f, 7, 1, Crater.None),
                new Ring(10, 2f, 0f, 6, 1, Crater.AtProbe),
                new Ring(16, 3f, 0.5f, 5, 1, Crater.None),
                new Ring(24, 4f, 0f, 4, 1, Crater.AtImpact),
            },
    };

    // The scene's services, looked up anew for every strike.
    public struct Services
    {
        public Transform centre;
        public NationPicker picker;
        public SiteRegistry sites;
        public CraterPainter painter;
    }

    // The missiles find them by tag.
    public static Services FindServices()
    {
        return ServicesOn(GameObject.FindGameObjectWithTag(GameNames.GlobeCentreTag),
                          GameObject.FindGameObjectWithTag(GameNames.NationPickerTag),
                          GameObject.FindGameObjectWithTag(GameNames.SiteRegistryTag));
    }

    // The bomber finds the same objects by name.
    public static Services FindServicesByName()
    {
        return ServicesOn(GameObject.Find(GameNames.GlobeCentreObject),
                          GameObject.Find(GameNames.NationPickerObject),
                          GameObject.Find(GameNames.SiteRegistryObject));
    }

    static Services ServicesOn(GameObject centre, GameObject picker, GameObject sites)
    {
        var found = new Services();
        found.centre = centre != null ? centre.transform : null;
        found.picker = picker != null ? picker.GetComponent<NationPicker>() : null;
        found.painter = picker != null ? picker.GetComponent<CraterPainter>() : null;
        found.sites = sites != null ? sites.GetComponent<SiteRegistry>() : null;
        return found;
    }

    // A missile's strike at p, oriented by the missile's rotation.
    public static void Strike(Rocket striker, Vector3 p, Variant variant)
    {
        Strike(FindServices(), p, p, striker.transform.rotation, striker.ringRadius, variant);
    }

    // One variant: the centre probe from the centre origin (the impact point, or the target
    // nation for the bomber), the rings about the impact point.
    public static void Strike(Services services, Vector3 centreOrigin, Vector3 p, Quaternion orientation,
                              float ringRadius, Variant variant)
    {
        if (services.painter != null)
            services.painter.BeginStrike();
        try
        {
            Probes(services, centreOrigin, p, orientation, ringRadius, variant);
        }
        finally
        {
            if (services.painter != null)
                services.painter.EndStrike();
        }
    }

    static void Probes(Services services, Vector3 centreOrigin, Vector3 p, Quaternion orientation,
                       float ringRadius, Variant variant)
    {
        Vector3 q = Probe(services, centreOrigin, orientation, 0f, 0f);
        Nation centre = Pick(services, q);
        if (services.sites != null)
            services.sites.HitAt(q);
        if (services.painter != null)
            services.painter.Paint(q);
        Damage(centre, variant.centre);
        for (int r = 0; r < variant.rings.Length; r++)
        {
            Ring ring = variant.rings[r];
            float radius = ring.radius * ringRadius;
            for (int i = 0; i < ring.count; i++)
            {
                if (ring.crater == Crater.AtImpact && services.painter != null)
                    services.painter.Paint(p);
                float angle = TwoPi / ring.count * (i + ring.offset);
                q = Probe(services, p, orientation, (float)System.Math.Sin(angle) * radius,
                          (float)System.Math.Cos(angle) * radius);
                if (ring.crater == Crater.AtProbe && services.painter != null)
                    services.painter.Paint(q);
                Nation under = Pick(services, q);
                if (under != null)
                    Damage(under, ring.hit);
                else
                    Damage(centre, ring.miss);
            }
        }
    }

    // A probe at the origin with the orientation, turned to the centre and moved (x, y, -1) in
    // its own space: across the line to the centre and one unit out from the origin.
    static Vector3 Probe(Services services, Vector3 origin, Quaternion orientation, float x, float y)
    {
        var probe = new GameObject("ImpactProbe");
        probe.transform.position = origin;
        probe.transform.rotation = orientation;
        probe.transform.LookAt(services.centre != null ? services.centre.position : Vector3.Zero);
        probe.transform.Translate(new Vector3(x, y, -1f), Space.Local);
        Vector3 q = probe.transform.position;
        Object.Destroy(probe);
        return q;
    }

    static Nation Pick(Services services, Vector3 q)
    {
        return services.picker != null ? services.picker.PickAtRay(q) : null;
    }

    static void Damage(Nation nation, int points)
    {
        if (nation == null)
            return;
        for (int i = 0; i < points; i++)
            nation.StepCountdown();
    }
}
