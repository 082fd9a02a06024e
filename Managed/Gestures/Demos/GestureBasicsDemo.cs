using System.Globalization;
using VornaEngine;

namespace Gestures.Demos
{
// The recognised gestures on five objects: tap, double tap and long press each burst their own
// object, a swipe that starts on its object fires a burst its way, and one object follows a drag.
public class GestureBasicsDemo : DemoBase
{
    public GameObject tapObject;
    public GameObject doubleTapObject;
    public GameObject longPressObject;
    public GameObject swipeObject;
    public GameObject dragObject;
    public int dragFingerIndex = -1;

    void SetStatus(string text)
    {
        if (ui != null)
            ui.StatusText = text;
    }

    public void SpawnParticles(GameObject obj)
    {
        ParticleEmitter emitter = obj.GetComponent<ParticleEmitter>();
        if (emitter != null)
            emitter.Emit();
    }

    static Touchwise.Finger FirstFinger(Gesture gesture)
    {
        return gesture.Fingers.Count > 0 ? gesture.Fingers[0] : null;
    }

    void OnSelected(Gesture gesture, GameObject obj, string text)
    {
        if (obj == null || gesture.Selection != obj)
            return;
        SpawnParticles(obj);
        SetStatus(text + FirstFinger(gesture));
    }

    void OnTap(TapGesture gesture)
    {
        OnSelected(gesture, tapObject, "Tapped with ");
    }

    void OnDoubleTap(TapGesture gesture)
    {
        OnSelected(gesture, doubleTapObject, "Double-tapped with ");
    }

    void OnLongPress(LongPressGesture gesture)
    {
        OnSelected(gesture, longPressObject, "Long press with ");
    }

    void OnSwipe(SwipeGesture gesture)
    {
        if (swipeObject == null || gesture.StartSelection != swipeObject)
            return;
        SetStatus("Swiped " + gesture.Direction + " with " + FirstFinger(gesture) + " at " +
                  gesture.Speed.ToString("0", CultureInfo.InvariantCulture) + " pixels a second over " +
                  gesture.Move.magnitude.ToString("0", CultureInfo.InvariantCulture) + " pixels");
        Debug.Log(ui != null ? ui.StatusText : "swipe");
        SwipeBurstEmitter burst = swipeObject.GetComponent<SwipeBurstEmitter>();
        if (burst != null)
            burst.Emit(gesture.Direction, gesture.Speed);
    }

    void OnDrag(DragGesture gesture)
    {
        Touchwise.Finger finger = FirstFinger(gesture);
        if (finger == null || dragObject == null)
            return;
        if (gesture.Phase == GesturePhase.Started)
        {
            if (gesture.Selection != dragObject)
                return;
            SetStatus("Dragging with " + finger);
            dragFingerIndex = finger.Index;
            SpawnParticles(dragObject);
            return;
        }
        if (finger.Index != dragFingerIndex)
            return;
        if (gesture.Phase == GesturePhase.Updated)
        {
            dragObject.transform.position = GetWorldPos(gesture.Position);
            return;
        }
        SetStatus("Dropped by " + finger);
        dragFingerIndex = -1;
        SpawnParticles(dragObject);
    }

    protected override string GetHelpText()
    {
        return "Tap, double-tap or hold the objects named so, swipe across the swipe object, and drag the " +
               "drag object about.";
    }
}
}
