namespace Linarex
{
// What a finishing step changed besides the vertex positions, so that the owner of the mesh gives
// it those arrays again.
[System.Flags]
public enum LinarexMeshChanges
{
    None = 0,
    Triangles = 1,
    Uvs = 2,
}
}
