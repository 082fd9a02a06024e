using Orvo;
using VornaEngine;

// Launches one homing mover of its group a second at the object named TargetName.
public class OrvoMoverLauncher : OrvoGroupFiller
{
    public const string TargetName = "OrvoLaunchTarget";

    public float launchSpeed;

    static OrvoGroup launchGroup;
    static OrvoGameObject launchTarget;
    static float launchTimer;
    static float sharedSpeed;

    public OrvoMoverLauncher()
    {
        launchSpeed = 0.5f;
    }

    public virtual void Update()
    {
        launchTimer += Time.deltaTime;
        if (launchTimer > 1f)
        {
            launchTimer = 0f;
            LaunchOne();
        }
    }

    public virtual void Start()
    {
        sharedSpeed = launchSpeed;
        launchGroup = group;
        launchTarget = OrvoGameObject.FindByName(TargetName);
    }

    public static void LaunchOne()
    {
        if (launchGroup == null)
            return;
        OrvoHomingMover mover = launchGroup.Take() as OrvoHomingMover;
        if (mover == null)
            return;
        Transform target = launchTarget != null ? launchTarget.transform : null;
        mover.Launch(new Vector3(0f, 0.2f, -10f), new Vector3(0f, 0f, 1f), target, sharedSpeed);
    }
}
