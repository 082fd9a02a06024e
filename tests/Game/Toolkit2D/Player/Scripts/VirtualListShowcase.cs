using System.Globalization;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the virtual list demo (Level/virtuallist.json) under virtuallist.txt's drag and taps:
// the entries, the first shown, how many item objects show, how many entries hold a drawn value
// outside the demo's ranges and whether every shown row shows its entry, whenever they change.
// The player runs it with a fixed seed, so the entries' random fill is the same on every run.
public class VirtualListShowcase : MonoBehaviour
{
    plkUIDemoVirtualList m_Demo;
    string m_Last = "";

    void Start()
    {
        m_Demo = GameObject.Find("Virtual list demo").GetComponent<plkUIDemoVirtualList>();
    }

    // "<index>. " and a sample name, a score of 10 to 999, a level of up to 29/60 of it, a light colour.
    static bool InRange(plkUIDemoListEntry entry, int index)
    {
        string prefix = index + ". ";
        return entry.name.StartsWith(prefix, System.StringComparison.Ordinal) &&
               ListRowRanges.IsSampleName(entry.name.Substring(prefix.Length)) && entry.second >= 10 &&
               entry.second <= 999 && entry.first >= 0 && entry.first <= entry.second * 29 / 60 &&
               ListRowRanges.IsLight(entry.color);
    }

    int OutOfRange()
    {
        int count = 0;
        for (int i = 0; i < m_Demo.entries.Count; i++)
            if (!InRange(m_Demo.entries[i], i))
                ++count;
        return count;
    }

    bool ShownRowsShowTheirEntries()
    {
        for (int k = 0; k < m_Demo.shown.Count; k++)
        {
            GameObject row = m_Demo.shown[k];
            plkUIDemoListEntry entry = m_Demo.entries[m_Demo.firstShown + k];
            if (ListRowRanges.Text(row, plkUIDemoNames.NameChild) != entry.name ||
                ListRowRanges.Text(row, plkUIDemoNames.FirstChild) !=
                    plkUIDemoNames.FirstPrefix + entry.first ||
                ListRowRanges.Text(row, plkUIDemoNames.SecondChild) !=
                    plkUIDemoNames.SecondPrefix + entry.second ||
                ListRowRanges.Back(row) != entry.color)
                return false;
        }
        return true;
    }

    void LateUpdate()
    {
        string state = "Virtual list: entries " +
                       m_Demo.entries.Count.ToString(CultureInfo.InvariantCulture) + ", first shown " +
                       m_Demo.firstShown + ", shown " + m_Demo.shown.Count + ", objects " +
                       m_Demo.objectCount + ", out of range " + OutOfRange() + ", rows show their entries " +
                       ShownRowsShowTheirEntries();
        if (state == m_Last)
            return;
        m_Last = state;
        Debug.Log(state);
    }
}
}
