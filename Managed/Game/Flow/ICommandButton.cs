// A command button as the launcher and the interaction controller drive it, whatever its kind.
public interface ICommandButton
{
    void StartCooldown(float seconds);
    void Enable();
    void Disable();
    void ShowOverlay();
    void HideOverlay();
}
