using System.Collections;
using VornaEngine;

namespace VornaTest
{
// Checks a condition on its game object while the game runs: its check object is evaluated at
// the moments `triggers` selects, and every failure is logged as an exception with this component
// as context. Exists in debug builds only: elsewhere it removes itself when it wakes.
public class AssertionComponent : MonoBehaviour
{
    const string SharedCheckWarning =
        "Several assertion components share the check object of this one; it takes a copy of the first: ";

    [SerializeField]
    ValueCheck checkObject;
    public float firstCheckAfterSeconds;
    public bool repeatBySeconds;
    public float repeatEverySeconds;
    public int firstCheckAfterFrames;
    public bool repeatByFrames;
    public int repeatEveryFrames;
    public bool hasFailed;
    public CheckTriggers triggers;
    public int checksPerformed;
    public int nextCheckFrame;

    public AssertionComponent()
    {
        firstCheckAfterSeconds = 1f;
        repeatBySeconds = true;
        repeatEverySeconds = 1f;
        firstCheckAfterFrames = 1;
        repeatByFrames = true;
        repeatEveryFrames = 1;
        triggers = CheckTriggers.OnStart;
    }

    // Setting a check makes this component's game object the one it reads and clears its paths.
    public ValueCheck CheckObject
    {
        get {
            return checkObject;
        }
        set {
            checkObject = value;
            if (value == null)
                return;
            value.gameObject = gameObject;
            value.memberPath = "";
            ComparisonCheck comparison = value as ComparisonCheck;
            if (comparison != null)
                comparison.otherMemberPath = "";
        }
    }

    public void RunCheckFor(CheckTriggers flag)
    {
        if (IsTriggerSelected(flag))
            AssertionChecks.Check(this);
    }

    public bool IsTriggerSelected(CheckTriggers flag)
    {
        return (triggers & flag) == flag;
    }

    public bool IsCheckFrame()
    {
        return IsCheckFrame(Time.frameCount);
    }

    // The frame schedule at the given frame number; the repeat interval is added to the
    // scheduled frame, and a schedule that does not repeat parks at the largest frame number.
    public bool IsCheckFrame(int frameCount)
    {
        if (frameCount <= nextCheckFrame)
            return false;
        nextCheckFrame = repeatByFrames ? nextCheckFrame + repeatEveryFrames : int.MaxValue;
        return true;
    }

    public IEnumerator TimeSchedule()
    {
        yield return new WaitForSeconds(firstCheckAfterSeconds);
        RunCheckFor(CheckTriggers.AfterTime);
        while (repeatBySeconds)
        {
            yield return new WaitForSeconds(repeatEverySeconds);
            RunCheckFor(CheckTriggers.AfterTime);
        }
    }

    // A component whose game object was duplicated shares its source's check object: it takes a
    // copy in which references to the source object point to its own.
    public void MakeCheckObjectUnique()
    {
        if (checkObject == null)
            return;
        Object[] all = Resources.FindObjectsOfTypeAll(typeof(AssertionComponent));
        AssertionComponent first = null;
        int sharing = 0;
        foreach (Object found in all)
        {
            AssertionComponent other = (AssertionComponent)found;
            if (other.checkObject != checkObject || other == this)
                continue;
            if (sharing++ == 0)
                first = other;
        }
        if (sharing == 0)
            return;
        if (sharing > 1)
            Debug.LogWarning(SharedCheckWarning + name);
        checkObject = first.checkObject.CreateCopy(first.gameObject, gameObject);
    }

    void Awake()
    {
        if (!Debug.isDebugBuild)
            Destroy(this);
        MakeCheckObjectUnique();
    }

    void Start()
    {
        RunCheckFor(CheckTriggers.OnStart);
        if (IsTriggerSelected(CheckTriggers.AfterTime))
            StartCoroutine(TimeSchedule());
        if (IsTriggerSelected(CheckTriggers.OnUpdate))
            nextCheckFrame = Time.frameCount + firstCheckAfterFrames;
    }

    void OnEnable()
    {
        RunCheckFor(CheckTriggers.OnEnable);
    }

    void OnDisable()
    {
        RunCheckFor(CheckTriggers.OnDisable);
    }

    void OnDestroy()
    {
        RunCheckFor(CheckTriggers.OnDestroy);
    }

    void Update()
    {
        if (IsTriggerSelected(CheckTriggers.OnUpdate) && IsCheckFrame())
            RunCheckFor(CheckTriggers.OnUpdate);
    }

    void FixedUpdate()
    {
        RunCheckFor(CheckTriggers.OnFixedUpdate);
    }

    void LateUpdate()
    {
        RunCheckFor(CheckTriggers.OnLateUpdate);
    }

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        RunCheckFor(CheckTriggers.OnControllerColliderHit);
    }

    void OnParticleCollision(GameObject other)
    {
        RunCheckFor(CheckTriggers.OnParticleCollision);
    }

    void OnJointBreak(float breakForce)
    {
        RunCheckFor(CheckTriggers.OnJointBreak);
    }

    void OnBecameInvisible()
    {
        RunCheckFor(CheckTriggers.OnBecameInvisible);
    }

    void OnBecameVisible()
    {
        RunCheckFor(CheckTriggers.OnBecameVisible);
    }

    void OnTriggerEnter(Collider other)
    {
        RunCheckFor(CheckTriggers.OnTriggerEnter);
    }

    void OnTriggerExit(Collider other)
    {
        RunCheckFor(CheckTriggers.OnTriggerExit);
    }

    void OnTriggerStay(Collider other)
    {
        RunCheckFor(CheckTriggers.OnTriggerStay);
    }

    void OnCollisionEnter(Collision collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionEnter);
    }

    void OnCollisionExit(Collision collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionExit);
    }

    void OnCollisionStay(Collision collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionStay);
    }

    void OnTriggerEnter2D(Collider2D other)
    {
        RunCheckFor(CheckTriggers.OnTriggerEnter2D);
    }

    void OnTriggerExit2D(Collider2D other)
    {
        RunCheckFor(CheckTriggers.OnTriggerExit2D);
    }

    void OnTriggerStay2D(Collider2D other)
    {
        RunCheckFor(CheckTriggers.OnTriggerStay2D);
    }

    void OnCollisionEnter2D(Collision2D collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionEnter2D);
    }

    void OnCollisionExit2D(Collision2D collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionExit2D);
    }

    void OnCollisionStay2D(Collision2D collision)
    {
        RunCheckFor(CheckTriggers.OnCollisionStay2D);
    }
}
}
