// The role of a light the light manager handles.
public enum LightProxyKind
{
    None = 0,
    Main = 1,
    Point = 2,
    Vertex = 3,
}
