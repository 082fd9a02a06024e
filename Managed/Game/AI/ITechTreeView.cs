namespace AI
{
// The player's view that a tech tree links to (the nation event dialog). Branch 2's effects act
// only while the view is alive.
public interface ITechTreeView
{
    // False once the view's component was destroyed.
    bool IsAlive { get; }

    // Starts the fade-out of the globe's reveal overlay.
    void FadeOutOverlay();
}
}
