using Gestures;
using VornaEngine;

namespace GesturesBench
{
// Receives every message of the benchmark's stack and counts them.
public class BenchReceiver : MonoBehaviour
{
    public static int Received;

    public void OnFingerDown(FingerEvent e)
    {
        Received++;
    }
    public void OnFingerUp(FingerEvent e)
    {
        Received++;
    }
    public void OnFingerHover(FingerEvent e)
    {
        Received++;
    }
    public void OnFingerMove(FingerEvent e)
    {
        Received++;
    }
    public void OnFingerStationary(FingerEvent e)
    {
        Received++;
    }
    public void OnCluster(Gesture g)
    {
        Received++;
    }
    public void OnExclusive(Gesture g)
    {
        Received++;
    }
    public void OnEach(Gesture g)
    {
        Received++;
    }
}
}
