using VornaEngine;

namespace Gestures
{
// Scales the object it sits on with pinches: 0.01 of scale amount per unit of pinch, times the
// sensitivity, eased toward; the local scale is the amount times the start scale, axis by axis
// weighted.
public class TBPinchScale : MonoBehaviour
{
    const float kAmountPerUnit = 0.01f;

    public Vector3 scaleWeights = new Vector3(1f, 1f, 1f);
    public float minScaleAmount = 0.5f;
    public float maxScaleAmount = 2f;
    public float sensitivity = 1f;
    public float smoothingSpeed = 12f;

    float idealScaleAmount = 1f;
    float scaleAmount = 1f;
    Vector3 baseScale = new Vector3(1f, 1f, 1f);

    public float IdealScaleAmount
    {
        get {
            return idealScaleAmount;
        }
        set {
            idealScaleAmount = Mathf.Clamp(value, minScaleAmount, maxScaleAmount);
        }
    }

    public float ScaleAmount
    {
        get {
            return scaleAmount;
        }
        set {
            float amount = Mathf.Clamp(value, minScaleAmount, maxScaleAmount);
            if (amount == scaleAmount)
                return;
            scaleAmount = amount;
            transform.localScale = Vector3.Scale(scaleAmount * baseScale, scaleWeights);
        }
    }

    void Start()
    {
        baseScale = transform.localScale;
        IdealScaleAmount = scaleAmount;
    }

    void Update()
    {
        if (smoothingSpeed > 0f)
            ScaleAmount = Mathf.Lerp(scaleAmount, idealScaleAmount, Time.deltaTime * smoothingSpeed);
        else
            ScaleAmount = idealScaleAmount;
    }

    void OnPinch(PinchGesture gesture)
    {
        IdealScaleAmount = idealScaleAmount + kAmountPerUnit * sensitivity * gesture.GapDelta;
    }
}
}
