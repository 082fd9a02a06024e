namespace Orvo
{
// One step of a custom effect job; true ends the job. target is null for a job on a target that
// is not a framework object.
public delegate bool OrvoEffectCustomStep(OrvoGameObject target, float t, float eased, float elapsed);
}
