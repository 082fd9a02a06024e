using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

namespace Game.AITests
{
// A nation that only keeps what the AI reads and records what it is told.
public class FakeNation : INation
{
    readonly int[] m_Counts = new int[3];
    TechTree m_Tree;

    public FakeNation(string name, Alliance.Name alliance = Alliance.Name.None, int state = 1)
    {
        Name = name;
        AllianceName = alliance;
        HomeAlliance = alliance;
        State = state;
        Capacity = 2;
        Health = 12;
        Neighbours = new List<INation>();
    }

    public string Name { get; private set; }
    public int State { get; set; }
    public Alliance.Name AllianceName { get; set; }
    public Alliance Owner { get; private set; }
    public Alliance.Name HomeAlliance { get; set; }
    public int[] RocketCounts
    {
        get {
            return m_Counts;
        }
    }
    public int Capacity { get; set; }
    public int Health { get; set; }
    public int Launches { get; set; }
    public int Conquests { get; set; }
    public Vector3 Position { get; set; }
    public string RegionName
    {
        get {
            return string.Empty;
        }
    }
    public List<INation> Neighbours { get; private set; }
    public int PanelVisibilityUpdates { get; private set; }
    public int ChangedSubscribers
    {
        get {
            return Changed == null ? 0 : Changed.GetInvocationList().Length;
        }
    }

    public event EventHandler Changed;

    public void RaiseChanged()
    {
        if (Changed != null)
            Changed(this, EventArgs.Empty);
    }

    public FakeNation WithRockets(int kind0, int kind1, int kind2)
    {
        m_Counts[0] = kind0;
        m_Counts[1] = kind1;
        m_Counts[2] = kind2;
        return this;
    }

    public void SetAlliance(Alliance alliance)
    {
        Owner = alliance;
        AllianceName = alliance == null ? Alliance.Name.None : alliance.AllianceName;
        RaiseChanged();
    }

    public void SetStateRecord(TechTree tree)
    {
        m_Tree = tree;
    }

    public TechTree GetStateRecord()
    {
        if (m_Tree == null && Owner == null)
            m_Tree = new TechTree();
        return m_Tree;
    }

    public List<INation> GetNeighbours()
    {
        return new List<INation>(Neighbours);
    }
    public int GetRocketTotal()
    {
        return m_Counts[0] + m_Counts[1] + m_Counts[2];
    }
    public bool CanStoreMore()
    {
        return GetRocketTotal() < Capacity;
    }
    public bool CanBuild(int kind)
    {
        return CanStoreMore() && kind >= 0 && kind <= 2;
    }
    public bool CanReach(Vector3 position)
    {
        return true;
    }
    public void StartBuild(object requester, int kind)
    {
    }
    public void StartDismantle(object requester, int kind)
    {
    }
    public bool StartInvasion(object requester, INation target)
    {
        return false;
    }
    public void StartResearch(object requester, TechTree.Branches branch)
    {
    }
    public bool FireAt(INation target, Vector3 position, object extra)
    {
        return false;
    }
    public void StepCountdown()
    {
        Health = Math.Max(0, Health - 1);
    }
    public void Intercept(object requester, IFlyingObject rocket)
    {
    }
    public void AnnounceIncoming(IFlyingObject rocket)
    {
    }
    public void SetHighlight(Material material)
    {
    }
    public void ShowHighlight(bool visible)
    {
    }
    public void SetMaterials(Material ownerMaterial, Material busyMaterial)
    {
    }
    public void RestoreMaterials()
    {
    }
    public void UpdateInfoPanel()
    {
    }
    public void UpdatePanelVisibility()
    {
        ++PanelVisibilityUpdates;
    }

    public override string ToString()
    {
        return Name;
    }
}
}
