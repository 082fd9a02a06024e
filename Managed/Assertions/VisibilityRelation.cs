namespace VornaTest
{
// Whether a renderer must be seen by a camera.
public enum VisibilityRelation
{
    Visible = 0,
    NotVisible = 1,
}
}
