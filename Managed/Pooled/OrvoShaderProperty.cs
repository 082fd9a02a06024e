using VornaEngine;

namespace Orvo
{
// One shader property recorded from an object's materials: its value lives here as plain numbers
// and reaches the renderer through the shared property block.
public class OrvoShaderProperty
{
    public const int FloatKind = 0;
    public const int VectorKind = 1;

    public string name;
    public int id;
    public int kind;
    public float floatValue;
    public Vector4 vectorValue;
}
}
