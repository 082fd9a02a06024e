using VornaEngine;

// A sprite that hops left or right on the arrow keys or a touch, and counts what it hits.
public class plkHopDemo : MonoBehaviour
{
    public const string ReadySprite = "HopReady";
    public const string WaitSprite = "HopWait";
    public const string Heading = "Hop";
    public const string PlayingHeading = "Score";
    public const string KeyInstructions = "Press left or right arrow to hop";
    public const string TouchInstructions = "Touch the left or right side to hop";
    public const int RightKey = 275;
    public const int LeftKey = 276;

    public plkTextMesh scoreLabel;
    public plkTextMesh titleLabel;
    public plkBaseSprite sprite;
    public Vector3 labelOffset = Vector3.Zero;
    public bool started;
    public float hopInterval = 1f;
    public float hopForce = 500f;
    public float spinTorque = 50f;
    public int score;
    public float cooldown;
    public float direction;

    public bool CanHop
    {
        get {
            return cooldown < 0f;
        }
    }

    void Start()
    {
        sprite = GetComponent<plkBaseSprite>();
        if (scoreLabel == null)
        {
            Debug.LogError("plkHopDemo: no score label set");
            enabled = false;
            return;
        }
        if (scoreLabel.transform.parent != transform)
        {
            Debug.LogError("plkHopDemo: the score label should start as a child of the hopping object");
            enabled = false;
        }
        labelOffset = scoreLabel.transform.position - transform.position;
        scoreLabel.transform.parent = null;
        Show(titleLabel, Heading);
        int platform = (int)Application.platform;
        bool keys = (platform >= 0 && platform <= 5) || platform == 7;
        Show(scoreLabel, keys ? KeyInstructions : TouchInstructions);
        Application.targetFrameRate = 60;
    }

    void Update()
    {
        ReadInput();
    }

    void FixedUpdate()
    {
        ApplyHop();
    }

    public void ReadInput()
    {
        cooldown -= Time.deltaTime;
        string wanted = cooldown < 0f ? ReadySprite : WaitSprite;
        if (sprite != null)
        {
            plkSpriteDefinition shown = sprite.CurrentSprite;
            if (shown == null || shown.name != wanted)
                sprite.SetSprite(wanted);
        }
        if (cooldown < 0f)
        {
            float d = 0f;
            if (Input.GetKeyDown((KeyCode)RightKey))
                d = 1f;
            else if (Input.GetKeyDown((KeyCode)LeftKey))
                d = -1f;
            Touch[] touches = Input.touches;
            for (int i = 0; i < touches.Length; i++)
            {
                if (touches[i].phase == TouchPhase.Began)
                {
                    d = Mathf.Sign(touches[i].position.x - Screen.width * 0.5f);
                    break;
                }
            }
            if (d != 0f)
            {
                if (!started)
                {
                    Show(titleLabel, PlayingHeading);
                    Show(scoreLabel, score.ToString());
                    started = true;
                }
                direction = d;
            }
        }
        if (scoreLabel != null)
            scoreLabel.transform.position = transform.position + labelOffset;
    }

    public void ApplyHop()
    {
        if (!(cooldown < 0f) || direction == 0f)
            return;
        cooldown = hopInterval;
        float dt = Time.deltaTime;
        Rigidbody body = GetComponent<Rigidbody>();
        Rigidbody2D body2D = GetComponent<Rigidbody2D>();
        if (body != null)
        {
            body.AddForce(new Vector3(direction * hopForce, hopForce, 0f) * dt, ForceMode.Impulse);
            body.AddTorque(new Vector3(0f, 0f, -direction * spinTorque) * dt, ForceMode.Impulse);
        }
        else if (body2D != null)
        {
            // A 2D body takes the hop as a plain force over the step, scaled up to match.
            body2D.AddForce(new Vector2(direction * hopForce, hopForce) * (dt * 50f));
            body2D.AddTorque(-direction * spinTorque * dt * 20f);
        }
        direction = 0f;
    }

    public void HandleHit(Component other)
    {
        if (other == null)
            return;
        Destroy(other.gameObject);
        score += 1;
        Show(scoreLabel, score.ToString());
    }

    void OnCollisionEnter(Collision hit)
    {
        HandleHit(hit.collider);
    }

    void OnTriggerEnter(Collider other)
    {
        HandleHit(other);
    }

    void OnCollisionEnter2D(Collision2D hit)
    {
        HandleHit(hit.collider);
    }

    void OnTriggerEnter2D(Collider2D other)
    {
        HandleHit(other);
    }

    static void Show(plkTextMesh label, string text)
    {
        if (label == null)
            return;
        label.text = text;
        label.Commit();
    }
}
