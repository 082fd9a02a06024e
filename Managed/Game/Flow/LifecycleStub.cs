using VornaEngine;

// A placeholder whose two message handlers do nothing.
public class LifecycleStub : MonoBehaviour
{
    void Start()
    {
    }

    void Update()
    {
    }
}
