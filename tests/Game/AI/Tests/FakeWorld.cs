using System.Collections.Generic;
using AI;

namespace Game.AITests
{
// The AI manager and scene as the tests set them up.
public class FakeWorld : IAIWorld
{
    public readonly List<INation> Nations = new List<INation>();
    public readonly List<IStrategist> Opponents = new List<IStrategist>();
    public readonly List<FakeWeaponControl> WeaponControls = new List<FakeWeaponControl>();
    public FakeView View;
    public int RocketChecks;

    public bool IsDisarmament { get; set; }
    public int AllianceCount { get; set; }
    public IStrategist PlayerStrategist { get; set; }
    public IGameScene Scene { get; set; }

    public FakeWorld()
    {
        AllianceCount = 4;
        Scene = NullGameScene.Instance;
    }

    public IReadOnlyList<INation> GetNations()
    {
        return Nations;
    }
    public IReadOnlyList<IStrategist> GetActiveStrategists()
    {
        return Opponents;
    }
    public void CheckAIRockets()
    {
        ++RocketChecks;
    }
    public ITechTreeView FindPlayerView()
    {
        return View;
    }

    public IWeaponControl CreateWeaponControl(IStrategist owner)
    {
        var control = new FakeWeaponControl();
        WeaponControls.Add(control);
        return control;
    }

    public FakeNation AddNation(string name, Alliance.Name alliance = Alliance.Name.None)
    {
        var nation = new FakeNation(name, alliance);
        Nations.Add(nation);
        return nation;
    }
}

public class FakeView : ITechTreeView
{
    public bool IsAlive { get; set; }
    public int FadeOuts;

    public FakeView()
    {
        IsAlive = true;
    }
    public void FadeOutOverlay()
    {
        ++FadeOuts;
    }
}

public class FakeWeaponControl : IWeaponControl
{
    public TechTree Tree;
    public int Inits;

    public void Init(TechTree tree)
    {
        Tree = tree;
        ++Inits;
    }
    public void Select(TechTreeSuperWeapon.WeaponTypes type)
    {
    }
    public void Use()
    {
    }
    public void AdvanceFirstWeapon()
    {
    }
    public void AdvanceSecondWeapon()
    {
    }
    public void FinishSecondWeapon()
    {
    }
}
}
