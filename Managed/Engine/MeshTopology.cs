namespace VornaEngine
{
// How a sub-mesh's index list is read.
public enum MeshTopology
{
    Triangles = 0,
    TriangleStrip = 1,
    Quads = 2,
    Lines = 3,
    LineStrip = 4,
    Points = 5,
}
}
