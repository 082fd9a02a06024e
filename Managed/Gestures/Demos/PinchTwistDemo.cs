using System.Globalization;
using VornaEngine;

namespace Gestures.Demos
{
// Pinch scales the target and twist turns it; its material shows which of the two are active.
public class PinchTwistDemo : DemoBase
{
    public Transform target;
    public Material rotationMaterial;
    public Material pinchMaterial;
    public Material pinchAndRotationMaterial;
    public Material defaultMaterial;
    public float pinchScaleFactor = 0.02f;

    bool rotating;
    bool pinching;

    public bool Rotating
    {
        get {
            return rotating;
        }
        set {
            if (rotating == value)
                return;
            rotating = value;
            UpdateTargetMaterial();
        }
    }

    public bool Pinching
    {
        get {
            return pinching;
        }
        set {
            if (pinching == value)
                return;
            pinching = value;
            UpdateTargetMaterial();
        }
    }

    protected override void Start()
    {
        base.Start();
        if (ui != null)
            ui.StatusText = "Pinch to scale the object, twist to turn it.";
        if (target != null && target.GetComponent<Renderer>() != null)
            defaultMaterial = target.GetComponent<Renderer>().sharedMaterial;
    }

    void SetStatus(string text)
    {
        if (ui != null)
            ui.StatusText = text;
    }

    void OnTwist(TwistGesture gesture)
    {
        switch (gesture.Phase)
        {
        case GesturePhase.Started:
            SetStatus("Twist started");
            Rotating = true;
            break;
        case GesturePhase.Updated:
            if (Rotating)
            {
                SetStatus("Twisting by " +
                          gesture.RotationDelta.ToString("0.0", CultureInfo.InvariantCulture) + " degrees");
                target.Rotate(0f, 0f, gesture.RotationDelta);
            }
            break;
        default:
            if (Rotating)
            {
                SetStatus("Twist ended after " +
                          gesture.TotalRotation.ToString("0.0", CultureInfo.InvariantCulture) + " degrees");
                Rotating = false;
            }
            break;
        }
    }

    void OnPinch(PinchGesture gesture)
    {
        switch (gesture.Phase)
        {
        case GesturePhase.Started:
            Pinching = true;
            break;
        case GesturePhase.Updated:
            if (Pinching)
                target.localScale += gesture.GapDelta * pinchScaleFactor * Vector3.One;
            break;
        default:
            if (Pinching)
                Pinching = false;
            break;
        }
    }

    void UpdateTargetMaterial()
    {
        Renderer renderer = target != null ? target.GetComponent<Renderer>() : null;
        if (renderer == null)
            return;
        if (pinching && rotating)
            renderer.sharedMaterial = pinchAndRotationMaterial;
        else if (pinching)
            renderer.sharedMaterial = pinchMaterial;
        else if (rotating)
            renderer.sharedMaterial = rotationMaterial;
        else
            renderer.sharedMaterial = defaultMaterial;
    }

    protected override string GetHelpText()
    {
        return "Pinch with two fingers to scale the object and twist them to turn it: its colour shows " +
               "which gestures are active.";
    }
}
}
