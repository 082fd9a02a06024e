using VornaEngine;

// A behaviour whose handler is fired after it was destroyed.
public class EventListener : MonoBehaviour
{
    public void OnEvent()
    {
        Debug.Log("scenario: destroyed listener called");
    }
}
