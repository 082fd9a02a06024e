using VornaEngine;

namespace Gestures
{
// Taps with the required fingers: one press and release in place, or with requiredTapCount above
// 1 a run of them in quick succession near the first press. The gesture keeps its start position;
// a new finger cluster near a run waiting for its next press joins that run.
public class TapRecognizer : OneShotGestureRecognizer<TapGesture>
{
    // How long some fingers of a multi-finger press may stay down after the others lifted.
    public const float PartialLiftTime = 0.25f;

    public int RequiredTapCount = 1;
    // Raw pixels the mean finger position may stray from the start; not scaled.
    public float MoveThreshold = 20f;
    // Seconds the whole gesture may last; 0 or less: no limit.
    public float MaxDuration;
    // Multi-tap: seconds allowed since the begin or the last counted tap; 0 or less: no limit.
    public float MaxTapInterval = 0.5f;

    public bool IsMultiTap
    {
        get {
            return RequiredTapCount > 1;
        }
    }

    public override string GetDefaultEventMessageName()
    {
        return GestureMessages.Tap;
    }

    public bool HasTimedOut(TapGesture gesture)
    {
        if (MaxDuration > 0f && gesture.ElapsedTime > MaxDuration)
            return true;
        return IsMultiTap && MaxTapInterval > 0f && Time.time - gesture.LastTapTime > MaxTapInterval;
    }

    protected override void OnBegin(TapGesture gesture, IFingerCollection touches)
    {
        gesture.Position = touches.AveragePosition;
        gesture.StartPosition = gesture.Position;
        gesture.LastTapTime = Time.time;
    }

    protected override GestureState OnRecognize(TapGesture gesture, IFingerCollection touches)
    {
        return IsMultiTap ? RecognizeMultiTap(gesture, touches) : RecognizeSingleTap(gesture, touches);
    }

    bool StrayedFromStart(TapGesture gesture, IFingerCollection touches)
    {
        return (touches.AveragePosition - gesture.StartPosition).sqrMagnitude >=
               MoveThreshold * MoveThreshold;
    }

    public GestureState RecognizeSingleTap(TapGesture gesture, IFingerCollection touches)
    {
        if (touches.Count != RequiredFingerCount)
            return touches.Count == 0 ? GestureState.Completed : GestureState.Failed;
        if (HasTimedOut(gesture))
            return GestureState.Failed;
        if (StrayedFromStart(gesture, touches))
            return GestureState.Failed;
        return GestureState.Active;
    }

    public GestureState RecognizeMultiTap(TapGesture gesture, IFingerCollection touches)
    {
        float now = Time.time;
        gesture.WasDown = gesture.IsDown;
        gesture.IsDown = false;
        int count = touches.Count;
        int required = RequiredFingerCount;
        if (count == required)
        {
            gesture.IsDown = true;
            gesture.LastDownTime = now;
        }
        else if (count > 0 && count < required)
        {
            if (now - gesture.LastDownTime > PartialLiftTime)
                return GestureState.Failed;
        }
        else if (count > required)
        {
            if (!AreFingersRecent(touches))
                return GestureState.Failed;
        }

        if (HasTimedOut(gesture))
            return GestureState.Failed;
        if (gesture.IsDown && StrayedFromStart(gesture, touches))
            return GestureState.Failed;
        if (gesture.WasDown && !gesture.IsDown)
        {
            gesture.TapCount++;
            gesture.LastTapTime = now;
            if (gesture.TapCount >= RequiredTapCount)
                return GestureState.Completed;
        }
        return GestureState.Active;
    }

    // The nearest run waiting for its next press within the move threshold of the position; the
    // first among equals.
    public TapGesture FindPendingTap(Vector2 position)
    {
        TapGesture best = null;
        float bestDistance = float.PositiveInfinity;
        float limit = MoveThreshold * MoveThreshold;
        for (int i = 0; i < Gestures.Count; i++)
        {
            TapGesture gesture = Gestures[i];
            if (gesture.State != GestureState.Active || gesture.IsDown)
                continue;
            float d = (gesture.Position - position).sqrMagnitude;
            if (d < limit && d < bestDistance)
            {
                best = gesture;
                bestDistance = d;
            }
        }
        return best;
    }

    protected override TapGesture MatchActiveGestureToCluster(FingerClusterManager.Cluster cluster)
    {
        return IsMultiTap ? FindPendingTap(cluster.Fingers.AveragePosition) : null;
    }

    protected override void Reset(TapGesture gesture)
    {
        gesture.TapCount = 0;
        gesture.IsDown = false;
        gesture.WasDown = false;
        base.Reset(gesture);
    }
}
}
