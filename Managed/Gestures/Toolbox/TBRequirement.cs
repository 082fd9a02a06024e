using VornaEngine;

namespace Gestures
{
// The check the toolbox behaviours make at start: the recognizer whose messages they live on must
// sit on their game object, else they warn once and switch themselves off.
public static class TBRequirement
{
    public const string Lead = "The game object '";
    public const string Tail = "' has no {0} for its {1}: the behaviour is switched off.";

    public static bool Require<T>(MonoBehaviour behaviour)
        where T : Component
    {
        if (behaviour.GetComponent<T>() != null)
            return true;
        Debug.LogWarning(Lead + behaviour.gameObject.name +
                         string.Format(Tail, typeof(T).Name, behaviour.GetType().Name));
        behaviour.enabled = false;
        return false;
    }
}
}
