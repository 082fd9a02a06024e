using VornaEngine;

// A flier that pitches and yaws with random accelerations, reversing each turn after a random
// time and at the turn-rate limit, and changes its speed along its own up axis now and then.
public class WanderFlight : MonoBehaviour
{
    public float turnAccelBase;
    public float turnAccelSpread;
    public float turnRateLimit;
    public float turnPeriodMin;
    public float turnPeriodMax;
    public float travelSpeedMin;
    public float travelSpeedMax;
    public float speedPeriodMin;
    public float speedPeriodMax;
    public float travelSpeed;
    public float pitchClock;
    public float yawClock;
    public float speedClock;
    public float pitchPeriod;
    public float yawPeriod;
    public float speedPeriod;
    public bool pitchRising;
    public bool yawRising;
    public float pitchAccel;
    public float yawAccel;
    public float pitchRate;
    public float yawRate;

    public WanderFlight()
    {
        turnAccelBase = 3f;
        turnAccelSpread = 0.5f;
        turnRateLimit = 50f;
        turnPeriodMin = 1f;
        turnPeriodMax = 2f;
        travelSpeedMin = 0.5f;
        travelSpeedMax = 2f;
        speedPeriodMin = 0.5f;
        speedPeriodMax = 2f;
        pitchPeriod = 0.1f;
        yawPeriod = 0.1f;
        speedPeriod = 0.1f;
        pitchRising = true;
        yawRising = true;
    }

    public virtual void PickTravelSpeed()
    {
        travelSpeed = Random.Range(travelSpeedMin, travelSpeedMax);
    }

    public virtual void PickPitchAccel()
    {
        pitchAccel = turnAccelBase * (Random.value * turnAccelSpread);
    }

    public virtual void PickYawAccel()
    {
        yawAccel = turnAccelBase * (Random.value * turnAccelSpread);
    }

    public virtual void Start()
    {
        PickTravelSpeed();
        if (Random.value > 0.5f)
            pitchRising = !pitchRising;
        if (Random.value > 0.5f)
            yawRising = !yawRising;
        yawPeriod = Random.Range(turnPeriodMin, turnPeriodMax);
        pitchPeriod = Random.Range(turnPeriodMin, turnPeriodMax);
        speedPeriod = Random.Range(speedPeriodMin, speedPeriodMax);
        pitchAccel = Random.Range(turnAccelBase, turnAccelBase + turnAccelSpread);
        yawAccel = Random.Range(turnAccelBase, turnAccelBase + turnAccelSpread);
    }

    public virtual void Update()
    {
        float dt = Time.deltaTime;
        pitchRate += pitchRising ? dt * pitchAccel : -dt * pitchAccel;
        yawRate += yawRising ? dt * yawAccel : -dt * yawAccel;
        HoldAtLimit(ref pitchRate, ref pitchRising);
        HoldAtLimit(ref yawRate, ref yawRising);
        Transform t = transform;
        t.Rotate(new Vector3(pitchRate * dt, yawRate * dt, 0f));
        t.Translate(new Vector3(0f, travelSpeed * dt, 0f));
        pitchClock += dt;
        yawClock += dt;
        speedClock += dt;
        if (pitchClock > pitchPeriod)
        {
            pitchRising = !pitchRising;
            pitchClock = 0f;
            pitchPeriod = Random.Range(turnPeriodMin, turnPeriodMax);
            pitchAccel = Random.Range(turnAccelBase, turnAccelBase + turnAccelSpread);
        }
        if (yawClock > yawPeriod)
        {
            yawRising = !yawRising;
            yawClock = 0f;
            yawPeriod = Random.Range(turnPeriodMin, turnPeriodMax);
            yawAccel = Random.Range(turnAccelBase, turnAccelBase + turnAccelSpread);
        }
        if (speedClock > speedPeriod)
        {
            PickTravelSpeed();
            speedClock = 0f;
            speedPeriod = Random.Range(speedPeriodMin, speedPeriodMax);
            Debug.Log("WanderFlight: new travel speed " + travelSpeed);
        }
    }

    void HoldAtLimit(ref float rate, ref bool rising)
    {
        if (rate > turnRateLimit)
        {
            rate = turnRateLimit;
            rising = !rising;
        }
        if (rate < -turnRateLimit)
        {
            rate = -turnRateLimit;
            rising = !rising;
        }
    }
}
