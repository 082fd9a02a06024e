using VornaEngine;

// Two classes whose cache keys have the same 32-bit hash.
namespace Collide
{
public class Collider79919 : MonoBehaviour
{
    void Update()
    {
    }
}

public class Collider144149 : MonoBehaviour
{
    void FixedUpdate()
    {
    }
}
}
