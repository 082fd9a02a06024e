using AI;
using VornaEngine;

// The globe of the headless war as its flying objects reach it: the nation under a point, the
// damage of a strike, and the log. SimWorld implements it.
public interface ISimGlobe
{
    // The nation under a probe point, or null over the sea.
    INation NationAt(Vector3 probe);

    // One strike: begun, the losses of the nations under its probes counted, then dealt.
    void BeginImpact(SimImpact.Variant variant, Vector3 origin, IFlyingObject by);
    void Damage(INation nation, int points);
    void EndImpact();

    void LogFlight(IFlyingObject flying, string what);
}
