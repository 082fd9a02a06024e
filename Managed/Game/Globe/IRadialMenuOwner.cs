// What the radial menu's buttons reach: the nation dialog's operations behind each of them.
public interface IRadialMenuOwner
{
    void EnterMode2();
    void ToggleSubRing1();
    void ApplyOptionA(int option);
    void ApplyOptionB(int option);
    void EnterMode3();
    void RunNationAction();
    void EnterMode5();
    void ToggleSubRing4();
}
