namespace VornaEngine
{
// Draws the mesh of its game object's mesh filter with the renderer's materials.
public sealed class MeshRenderer : Renderer
{
}
}
