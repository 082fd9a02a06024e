using VornaEngine;

namespace Gestures.Demos
{
// Fires particles the way a swipe went: along its move, or along the nearest of the four main
// directions (diagonal swipes fire nothing then).
public class SwipeAimDemo : MonoBehaviour
{
    public DirectionalEmitter emitter;
    public bool useSwipeDirection;

    void Awake()
    {
        emitter = GetComponent<DirectionalEmitter>();
    }

    void OnSwipe(SwipeGesture gesture)
    {
        if (!useSwipeDirection)
        {
            Vector2 m = gesture.Move;
            emitter.EmitInDirection(new Vector3(m.x, m.y, 0f));
            return;
        }
        switch (gesture.Direction)
        {
        case CompassDirection.Right:
            emitter.EmitRight();
            break;
        case CompassDirection.Left:
            emitter.EmitLeft();
            break;
        case CompassDirection.Up:
            emitter.EmitUp();
            break;
        case CompassDirection.Down:
            emitter.EmitDown();
            break;
        }
    }
}
}
