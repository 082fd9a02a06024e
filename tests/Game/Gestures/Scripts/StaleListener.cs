using VornaEngine;

namespace GesturesTests
{
// Imported here, so that `Touchwise` names the driver class rather than its namespace.
using Touchwise;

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
