using VornaEngine;

// Holds another behaviour off until something switches it on.
public class plkBehaviourSwitch : MonoBehaviour
{
    public Behaviour targetBehaviour;

    void Start()
    {
        if (targetBehaviour == null)
        {
            Debug.LogError("plkBehaviourSwitch: no target behaviour set");
            enabled = false;
            return;
        }
        targetBehaviour.enabled = false;
    }

    public void DisableTarget()
    {
        if (targetBehaviour != null && targetBehaviour.enabled)
            targetBehaviour.enabled = false;
    }

    public void EnableTarget()
    {
        if (targetBehaviour != null && !targetBehaviour.enabled)
            targetBehaviour.enabled = true;
    }
}
