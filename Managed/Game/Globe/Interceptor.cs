using VornaEngine;

// The defensive shot a nation fires at a flying object: it homes on the target's aim object,
// reaching it after a second of game time at speed 1, deals one hit, explodes and expires 5 s
// later. A target gone before the hit ends it without effect.
public class Interceptor : GlobeObject
{
    public const float ArrivalProgress = 0.98f;

    public Transform target;
    public GlobeObject targetObject;
    [Configured]
    public GameObject explosionPrefab;
    [Configured]
    public Renderer bodyRenderer;
    [Configured]
    public Transform model;
    public Transform effectsParent;
    public float speed = 1f;
    public Vector3 targetPosition;
    public Vector3 startPoint;
    public float progress;
    public bool chasing;
    public bool expiring;
    public float remaining = 5f;

    public override float Progress { get { return progress; } }

    void Start()
    {
        Prepare();
    }

    public void Prepare()
    {
        Transform parent = transform.parent;
        effectsParent = parent != null ? parent.parent : null;
    }

    // The aim object lies three levels below the object with the target's component.
    public void Launch(GameObject aim)
    {
        progress = 0f;
        target = aim != null ? aim.transform : null;
        startPoint = transform.position;
        if (target == null)
            return;
        targetPosition = target.position;
        Transform up = target;
        for (int i = 0; i < 3 && up != null; i++)
            up = up.parent;
        targetObject = up != null ? up.GetComponent<GlobeObject>() : null;
        chasing = true;
    }

    void Update()
    {
        if (chasing && targetObject != null && target != null)
        {
            progress = Mathf.Clamp01(progress + Time.deltaTime * speed);
            targetPosition = target.position;
            transform.position = startPoint + (targetPosition - startPoint) * progress;
            if (model != null)
                model.LookAt(targetPosition + target.up * 2f * (1f - progress));
            if (progress >= ArrivalProgress)
            {
                chasing = false;
                Intercept();
            }
        }
        else if (targetObject == null)
            Destroy(gameObject);
        if (expiring)
        {
            remaining -= Time.deltaTime;
            if (remaining <= 0f)
            {
                Transform parent = transform.parent;
                Destroy(parent != null ? parent.gameObject : gameObject);
            }
        }
    }

    public void Intercept()
    {
        if (targetObject != null)
            targetObject.TakeHit();
        if (explosionPrefab != null)
        {
            var made = (GameObject)Instantiate(explosionPrefab, transform.position, transform.rotation);
            made.transform.parent = effectsParent;
        }
        if (bodyRenderer != null)
            bodyRenderer.enabled = false;
        expiring = true;
    }

    public void Expire()
    {
        expiring = true;
    }
}
