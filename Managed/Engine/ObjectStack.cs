using System.Collections;

namespace VornaEngine
{
// The stack type of the immediate-mode GUI's layout code.
public class ObjectStack : Stack
{
    public ObjectStack()
    {
    }
}
}
