namespace VornaEngine
{
// Whether an Animation component animates while none of its hierarchy's renderers is visible.
// The component stores the values 2 and 3 as 1.
public enum AnimationCullingType
{
    AlwaysAnimate = 0,
    WhileRendererVisible = 1,
}
}
