using System;
using System.Collections.Generic;

namespace AI
{
// The AI's view of one alliance: its name, its strategist and its member nations, kept in step
// with the nations' own alliance values, and the control that times its super weapons. Its
// decision-map entry creates it and reads its members and its dirty flag.
//
// One alliance per name at a time: a name stays in use until the names are cleared, which the
// decision map's reset and the start of a game do.
public sealed class Alliance
{
    // The alliances; 0 is no alliance. The lower-case member name is the alliance's text.
    public enum Name
    {
        None = 0,
        Alliance1 = 1,
        Alliance2 = 2,
        Alliance3 = 3,
        Alliance4 = 4,
        Alliance5 = 5,
        Alliance6 = 6,
        Alliance7 = 7,
        Alliance8 = 8,
        Alliance9 = 9,
        Alliance10 = 10,
        Alliance11 = 11,
    }

    static List<Name> s_NamesInUse = new List<Name>();

    readonly IStrategist m_Strategist;
    readonly Name m_Name;
    readonly IWeaponControl m_WeaponControl;
    List<INation> m_Members;

    // Collects the nations of the strategist's alliance from the world's nations and creates the
    // alliance's weapon control. Refused while another alliance holds the name.
    public Alliance(IStrategist strategist)
    {
        if (strategist == null)
            throw new ArgumentNullException("strategist");
        m_Strategist = strategist;
        Name name = strategist.AllianceName;
        if (s_NamesInUse.Contains(name))
            throw new InvalidOperationException(
                "Alliance " + name +
                " exists already: each alliance name can be set up once until the names in use are cleared.");
        m_Name = name;
        s_NamesInUse.Add(name);
        m_Members = new List<INation>();
        CollectMembers();
        m_WeaponControl = AIWorld.Current.CreateWeaponControl(strategist);
        if (m_WeaponControl != null)
            m_WeaponControl.Init(strategist.TechTree);
    }

    public Name AllianceName
    {
        get {
            return m_Name;
        }
    }

    public IStrategist Strategist
    {
        get {
            return m_Strategist;
        }
    }

    // In the order they joined; no nation twice.
    public IReadOnlyList<INation> Members
    {
        get {
            return m_Members;
        }
    }

    // The member list itself, for the entry's recount (a plain list indexes faster).
    internal List<INation> MemberList
    {
        get {
            return m_Members;
        }
    }

    public IWeaponControl WeaponControl
    {
        get {
            return m_WeaponControl;
        }
    }

    // Set by every membership change and member change; cleared by the decision-map entry once
    // it has recounted.
    public bool Dirty { get; set; }

    // Forgets every name in use.
    public static void ClearNamesInUse()
    {
        s_NamesInUse = new List<Name>();
    }

    // Puts one name in use again, for an alliance kept across a reset.
    internal static void KeepNameInUse(Name name)
    {
        if (!s_NamesInUse.Contains(name))
            s_NamesInUse.Add(name);
    }

    // Joins the nation (its alliance, tree and change events follow); in every case the alliance
    // turns dirty and the decision map recounts.
    public void AddNation(INation nation)
    {
        if (nation == null)
            throw new ArgumentNullException("nation");
        if (!m_Members.Contains(nation))
        {
            m_Members.Add(nation);
            nation.SetAlliance(this);
            nation.SetStateRecord(m_Strategist.TechTree);
            // Never twice, even for a nation kept by a rebuild.
            nation.Changed -= OnMemberChanged;
            nation.Changed += OnMemberChanged;
        }
        Dirty = true;
        DecisionMap.Instance.Update();
    }

    // Lets the nation go (no tree, no alliance); in every case the alliance turns dirty and the
    // decision map recounts.
    public void RemoveNation(INation nation)
    {
        if (nation == null)
            throw new ArgumentNullException("nation");
        if (m_Members.Contains(nation))
        {
            nation.Changed -= OnMemberChanged;
            nation.SetStateRecord(null);
            nation.SetAlliance(null);
            m_Members.Remove(nation);
        }
        Dirty = true;
        DecisionMap.Instance.Update();
    }

    // Collects the members afresh from the nations whose alliance value is this alliance's name,
    // in the world's order, and binds the weapon control to the tree again. Former members are
    // not detached.
    public void Rebuild()
    {
        m_Members = new List<INation>();
        CollectMembers();
        if (m_WeaponControl != null)
            m_WeaponControl.Init(m_Strategist.TechTree);
    }

    public void OnMemberChanged(object sender, EventArgs arguments)
    {
        Dirty = true;
    }

    void CollectMembers()
    {
        IReadOnlyList<INation> nations = AIWorld.Current.GetNations();
        for (int i = 0; i < nations.Count; ++i)
        {
            if (nations[i] != null && nations[i].AllianceName == m_Name)
                AddNation(nations[i]);
        }
    }
}
}
