using VornaEngine;

// Drives a character from raw touches: a finger held on the ground walks it there, a tap on the
// jump button jumps, two fingers twist the camera pivot or pinch the camera dolly. A small state
// machine on the touches decides which gesture it is. Main thread only.
public class TapWalker : MonoBehaviour
{
    const float kDegToRad = 0.017453292f;
    const float kRadToDeg = 57.29578f;
    // Every layer but 2 (ignore ray casts).
    const int kGroundMask = ~(1 << 2);

    public GameObject cameraObject;
    public Transform cameraPivot;
    public GUITexture jumpButton;
    public ObstacleAwareDolly dolly;
    public Camera viewCamera;
    public Transform body;
    public CharacterController controller;
    public int[] trackedIds;
    public Vector2[] downPositions;
    public int[] downFrames;
    public float walkSpeed;
    public float jumpSpeed;
    public float airControl;
    public float minMoveDistance;
    public float holdBeforeWalk;
    public bool pinchZoom;
    public float pinchThreshold;
    public float zoomRate;
    public bool twistTurn;
    public float twistThreshold;
    public Vector3 destination;
    public bool walking;
    public float yawTarget;
    public float yawVelocity;
    public Vector3 velocity;
    public TapWalkPhase phase;
    public float firstTouchTime;

    // The touches found for the two tracked fingers this frame.
    Touch m_Touch0;
    Touch m_Touch1;
    bool m_Found0;
    bool m_Found1;

    public TapWalker()
    {
        trackedIds = new int[2];
        downPositions = new Vector2[2];
        downFrames = new int[2];
        airControl = 0.25f;
        minMoveDistance = 1f;
        holdBeforeWalk = 0.25f;
        twistThreshold = 1f;
    }

    public virtual void Start()
    {
        body = transform;
        dolly = cameraObject.GetComponent<ObstacleAwareDolly>();
        viewCamera = cameraObject.camera;
        controller = GetComponent<CharacterController>();
        ResetPhase();
        WalkerMotion.PlaceAtSpawnPoint(body);
    }

    public virtual void EndPlay()
    {
        enabled = false;
    }

    public virtual void FaceMotion()
    {
        Vector3 horizontal = controller.velocity;
        horizontal.y = 0f;
        if (horizontal.magnitude > 0.1f)
            body.forward = horizontal.normalized;
    }

    public virtual void CameraGesture(Touch t0, Touch t1)
    {
        Vector2 current = t1.position - t0.position;
        Vector2 last = (t1.position - t1.deltaPosition) - (t0.position - t0.deltaPosition);
        if (twistTurn && phase == TapWalkPhase.Twisting)
        {
            // Fingers on one spot have no direction: nothing turns.
            if (current.magnitude == 0f || last.magnitude == 0f)
                return;
            float cosine = Mathf.Clamp(Vector2.Dot(current.normalized, last.normalized), -1f, 1f);
            if (cosine < 1f)
            {
                Vector3 cross =
                    Vector3.Cross(new Vector3(current.x, current.y, 0f), new Vector3(last.x, last.y, 0f));
                float direction = cross.normalized.z;
                yawTarget += Mathf.Acos(cosine) * kRadToDeg * direction;
                yawTarget = WrapYaw(yawTarget);
            }
        }
        else if (pinchZoom && phase == TapWalkPhase.Pinching)
        {
            float change = current.magnitude - last.magnitude;
            dolly.zoom += change * zoomRate * Time.deltaTime;
        }
    }

    // One turn at most either way brings the yaw back into [0, 360).
    public static float WrapYaw(float yaw)
    {
        if (yaw < 0f)
            yaw += 360f;
        else if (yaw >= 360f)
            yaw -= 360f;
        return yaw;
    }

    public virtual void WalkStep()
    {
        Vector3 move = Vector3.Zero;
        bool grounded = controller.isGrounded;
        if (Input.touchCount == 1 && phase == TapWalkPhase.Walking)
        {
            Touch t = Input.GetTouch(0);
            Vector3 at = new Vector3(t.position.x, t.position.y, 0f);
            bool onButton = jumpButton.HitTest(at);
            if (grounded && onButton)
                velocity = WalkerMotion.JumpVelocity(controller, jumpSpeed);
            else if (!onButton && t.phase != TouchPhase.Began)
            {
                RaycastHit hit;
                if (Physics.Raycast(viewCamera.ScreenPointToRay(at), out hit, float.PositiveInfinity,
                                    kGroundMask))
                {
                    if (Vector3.Distance(hit.point, body.position) > minMoveDistance)
                        destination = hit.point;
                    walking = true;
                }
            }
        }
        if (walking)
        {
            move = destination - body.position;
            move.y = 0f;
            if (move.magnitude < 1f)
                walking = false;
            else
                move = move.normalized * walkSpeed;
        }
        if (!grounded)
            WalkerMotion.Airborne(ref move, ref velocity, airControl, false);
        WalkerMotion.Move(controller, move, ref velocity);
        FaceMotion();
    }

    public virtual void ResetPhase()
    {
        phase = TapWalkPhase.Idle;
        trackedIds[0] = -1;
        trackedIds[1] = -1;
    }

    public virtual void Update()
    {
        int n = Input.touchCount;
        if (n == 0)
        {
            ResetPhase();
            WalkStep();
            return;
        }
        Touch[] touches = Input.touches;
        m_Found0 = m_Found1 = false;
        float now = Time.time;
        int frame = Time.frameCount;

        if (phase == TapWalkPhase.Idle)
            for (int i = 0; i < touches.Length; ++i)
            {
                Touch t = touches[i];
                if (t.phase == TouchPhase.Ended || t.phase == TouchPhase.Canceled)
                    continue;
                phase = TapWalkPhase.FirstTouch;
                firstTouchTime = now;
                trackedIds[0] = t.fingerId;
                downPositions[0] = t.position;
                downFrames[0] = frame;
                break;
            }

        if (phase == TapWalkPhase.FirstTouch)
            for (int i = 0; i < touches.Length; ++i)
            {
                Touch t = touches[i];
                if (t.phase == TouchPhase.Canceled)
                    continue;
                if (n >= 2 && t.fingerId != trackedIds[0])
                {
                    phase = TapWalkPhase.SecondTouch;
                    trackedIds[1] = t.fingerId;
                    downPositions[1] = t.position;
                    downFrames[1] = frame;
                    break;
                }
                if (n == 1 && t.fingerId == trackedIds[0] &&
                    (now > firstTouchTime + holdBeforeWalk || t.phase == TouchPhase.Ended))
                {
                    phase = TapWalkPhase.Walking;
                    break;
                }
            }

        if (phase == TapWalkPhase.SecondTouch)
        {
            for (int i = 0; i < touches.Length; ++i)
            {
                Touch t = touches[i];
                if (t.phase == TouchPhase.Began)
                {
                    if (t.fingerId == trackedIds[0] && downFrames[0] == frame)
                        Found0(t);
                    else if (t.fingerId != trackedIds[0] && t.fingerId != trackedIds[1])
                    {
                        trackedIds[1] = t.fingerId;
                        Found1(t);
                    }
                }
                else
                    FindTracked(t);
            }
            if (!m_Found0)
                phase = TapWalkPhase.AwaitRelease;
            else if (m_Found1)
                DecideGesture();
        }

        if (phase == TapWalkPhase.Pinching || phase == TapWalkPhase.Twisting)
        {
            for (int i = 0; i < touches.Length; ++i)
                FindTracked(touches[i]);
            if (!m_Found0)
                phase = TapWalkPhase.AwaitRelease;
            else if (m_Found1)
                CameraGesture(m_Touch0, m_Touch1);
        }

        WalkStep();
    }

    public virtual void LateUpdate()
    {
        Vector3 e = cameraPivot.eulerAngles;
        e.y = Mathf.DampAngleTowards(e.y, yawTarget, ref yawVelocity, 0.3f);
        cameraPivot.eulerAngles = e;
    }

    // A moved, stationary or ended touch of a tracked finger.
    void FindTracked(Touch t)
    {
        if (t.phase != TouchPhase.Moved && t.phase != TouchPhase.Stationary && t.phase != TouchPhase.Ended)
            return;
        if (t.fingerId == trackedIds[0])
            Found0(t);
        else if (t.fingerId == trackedIds[1])
            Found1(t);
    }

    void Found0(Touch t)
    {
        m_Touch0 = t;
        m_Found0 = true;
    }

    void Found1(Touch t)
    {
        m_Touch1 = t;
        m_Found1 = true;
    }

    // Twist when the fingers' direction turned past the threshold, else pinch when their gap
    // changed past it. Fingers on one spot have no direction and make no twist.
    void DecideGesture()
    {
        Vector2 opening = downPositions[1] - downPositions[0];
        Vector2 current = m_Touch1.position - m_Touch0.position;
        if (opening.magnitude > 0f && current.magnitude > 0f)
        {
            float cosine = Mathf.Clamp(Vector2.Dot(opening.normalized, current.normalized), -1f, 1f);
            if (cosine < 1f && Mathf.Acos(cosine) > twistThreshold * kDegToRad)
                phase = TapWalkPhase.Twisting;
        }
        if (phase == TapWalkPhase.SecondTouch &&
            Mathf.Abs(current.magnitude - opening.magnitude) > pinchThreshold)
            phase = TapWalkPhase.Pinching;
    }
}
