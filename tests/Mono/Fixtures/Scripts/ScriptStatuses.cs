using VornaEngine;

namespace Statuses
{
public abstract class AbstractBehaviour : MonoBehaviour
{
}

public interface IScriptInterface
{
}

public class GenericBehaviour<T> : MonoBehaviour
{
}

public class NotAScript
{
}

public class Asset : ScriptableObject
{
}
}

public class GlobalScript : MonoBehaviour
{
}
