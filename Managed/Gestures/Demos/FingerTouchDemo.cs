using System.Globalization;
using VornaEngine;

namespace Gestures.Demos
{
// Raw finger events on four objects: particles when a finger goes down on one and lifts from
// another, a highlight while a finger hovers over a third, and a charge on the fourth while a
// finger rests on it.
public class FingerTouchDemo : DemoBase
{
    public GameObject fingerDownObject;
    public GameObject stationaryObject;
    public GameObject hoverObject;
    public GameObject fingerUpObject;
    public Material highlightMaterial;
    public Material stationarySavedMaterial;
    public Material hoverSavedMaterial;
    public ParticleEmitter chargeEmitter;
    public float chargeDelay = 0.5f;
    public float chargeDuration = 5f;
    public float minEmission = 5f;
    public float maxEmission = 50f;
    public int stationaryFingerIndex = -1;

    protected override void Start()
    {
        base.Start();
        if (stationaryObject != null)
            chargeEmitter = stationaryObject.GetComponent<ParticleEmitter>();
    }

    void SetStatus(string text)
    {
        if (ui != null)
            ui.StatusText = text;
    }

    static void SetMaterial(GameObject obj, Material material)
    {
        Renderer renderer = obj.GetComponent<Renderer>();
        if (renderer != null)
            renderer.sharedMaterial = material;
    }

    static Material MaterialOf(GameObject obj)
    {
        Renderer renderer = obj.GetComponent<Renderer>();
        return renderer != null ? renderer.sharedMaterial : null;
    }

    public void SpawnParticles(GameObject obj)
    {
        ParticleEmitter emitter = obj.GetComponent<ParticleEmitter>();
        if (emitter != null)
            emitter.Emit();
    }

    public void StopCharge()
    {
        if (chargeEmitter != null)
            chargeEmitter.emit = false;
        SetStatus("");
    }

    void OnFingerDown(FingerDownEvent e)
    {
        if (e.Selection == fingerDownObject)
            SpawnParticles(fingerDownObject);
    }

    void OnFingerUp(FingerUpEvent e)
    {
        if (e.Selection == fingerUpObject)
            SpawnParticles(fingerUpObject);
        Touchwise.Finger finger = e.Finger;
        Debug.Log("Finger lifted from " + (e.Selection != null ? e.Selection.name : "nothing") + " at " +
                  finger.Position + ", " +
                  finger.DistanceFromStart.ToString("N1", CultureInfo.InvariantCulture) +
                  " pixels from where it went down at " + finger.StartPosition + ", held for " +
                  e.TimeHeldDown + " seconds");
    }

    void OnFingerHover(FingerHoverEvent e)
    {
        if (e.Selection != hoverObject || hoverObject == null)
            return;
        if (e.Phase == HoverPhase.Enter)
        {
            SetStatus("Finger entered " + hoverObject.name);
            hoverSavedMaterial = MaterialOf(hoverObject);
            SetMaterial(hoverObject, highlightMaterial);
        }
        else if (e.Phase == HoverPhase.Exit)
        {
            SetStatus("Finger left " + hoverObject.name);
            SetMaterial(hoverObject, hoverSavedMaterial);
        }
    }

    void OnFingerStationary(FingerMotionEvent e)
    {
        int index = e.Finger.Index;
        switch (e.Phase)
        {
        case MotionPhase.Started:
            if (stationaryFingerIndex != -1 || e.Selection != stationaryObject || stationaryObject == null)
                return;
            SetStatus("Charging with finger " + index);
            stationaryFingerIndex = index;
            stationarySavedMaterial = MaterialOf(stationaryObject);
            SetMaterial(stationaryObject, highlightMaterial);
            break;
        case MotionPhase.Updated:
        {
            float elapsed = e.ElapsedTime;
            if (index != stationaryFingerIndex || elapsed < chargeDelay || e.Selection != stationaryObject)
                return;
            float charge = Mathf.Clamp01((elapsed - chargeDelay) / chargeDuration);
            float rate = Mathf.Lerp(minEmission, maxEmission, charge);
            if (chargeEmitter != null)
            {
                chargeEmitter.minEmission = rate;
                chargeEmitter.maxEmission = rate;
                chargeEmitter.emit = true;
            }
            SetStatus("Charge: " + (100f * charge).ToString("N1", CultureInfo.InvariantCulture) + " %");
            break;
        }
        case MotionPhase.Ended:
            if (index != stationaryFingerIndex)
                return;
            StopCharge();
            SetMaterial(stationaryObject, stationarySavedMaterial);
            stationaryFingerIndex = -1;
            break;
        }
    }

    protected override string GetHelpText()
    {
        return "Touch the objects: one bursts when a finger goes down on it, one when a finger lifts from " +
               "it, one lights up while a finger hovers over it, and one charges while a finger rests on it.";
    }
}
}
