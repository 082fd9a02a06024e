using System.Collections.Generic;
using VornaEngine;

// Stands in for the nation dialog behind the radial menu: it records each call.
public class MenuOwnerProbe : MonoBehaviour, IRadialMenuOwner
{
    public readonly List<string> calls = new List<string>();

    public void EnterMode2()
    {
        calls.Add("EnterMode2");
    }
    public void ToggleSubRing1()
    {
        calls.Add("ToggleSubRing1");
    }
    public void ApplyOptionA(int option)
    {
        calls.Add("ApplyOptionA " + option);
    }
    public void ApplyOptionB(int option)
    {
        calls.Add("ApplyOptionB " + option);
    }
    public void EnterMode3()
    {
        calls.Add("EnterMode3");
    }
    public void RunNationAction()
    {
        calls.Add("RunNationAction");
    }
    public void EnterMode5()
    {
        calls.Add("EnterMode5");
    }
    public void ToggleSubRing4()
    {
        calls.Add("ToggleSubRing4");
    }
}
