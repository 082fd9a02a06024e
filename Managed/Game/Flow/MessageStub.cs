using VornaEngine;

// A placeholder whose five message handlers do nothing.
public class MessageStub : MonoBehaviour
{
    void Awake()
    {
    }

    void Start()
    {
    }

    void Update()
    {
    }

    void OnEnable()
    {
    }

    void OnDisable()
    {
    }
}
