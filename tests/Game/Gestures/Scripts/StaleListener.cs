using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Hears the driver's finger events and never unsubscribes: once a level load has destroyed it,
// the driver must no longer call it.
public class StaleListener : MonoBehaviour
{
    public static int CallsAfterLoad;
    int m_Level;

    public void Start()
    {
        m_Level = Application.loadedLevel;
        Touchwise.OnFingerEvent += Hear;
    }

    void Hear(FingerEvent eventData)
    {
        if (Application.loadedLevel != m_Level)
            CallsAfterLoad++;
    }
}
}
