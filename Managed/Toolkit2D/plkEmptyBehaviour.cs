using VornaEngine;

// A behaviour that does nothing: scenes use it as a marker to find an object by. It needs no
// message handlers, so the engine calls none.
public class plkEmptyBehaviour : MonoBehaviour
{
}
