using System.Globalization;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the virtual list demo (Level/virtuallist.json) under virtuallist.txt's drag and taps:
// the entries, the first shown and how many item objects show, whenever they change. The
// engine's generator cannot be seeded, so the showcase first gives the demo's random entries
// fixed texts and colours (re-filling the rows already shown); what the rows show after that,
// and where, is the demo's work.
public class VirtualListShowcase : MonoBehaviour
{
    plkUIDemoVirtualList m_Demo;
    bool m_Fixed;
    string m_Last = "";

    void Start()
    {
        m_Demo = GameObject.Find("Virtual list demo").GetComponent<plkUIDemoVirtualList>();
    }

    void FixEntries()
    {
        for (int i = 0; i < m_Demo.entries.Count; i++)
        {
            plkUIDemoListEntry entry = m_Demo.entries[i];
            entry.name = i + ". " + plkUIDemoNames.First[i % plkUIDemoNames.First.Length];
            entry.second = 10 + 7 * i;
            entry.first = entry.second / 2;
            entry.color = new Color(0.75f + 0.2f * ((i * 3) % 5) / 4f, 0.95f - 0.2f * (i % 4) / 3f, 0.8f, 1f);
        }
        for (int k = 0; k < m_Demo.shown.Count; k++)
        {
            plkUIDemoListEntry entry = m_Demo.entries[m_Demo.firstShown + k];
            plkUIDemoNames.Fill(m_Demo.shown[k], entry.name, entry.first, entry.second, entry.color);
        }
    }

    void LateUpdate()
    {
        if (!m_Fixed)
        {
            FixEntries();
            m_Fixed = true;
        }
        int count = m_Demo.entries.Count;
        string grown = count > 100 ? (count >= 110 && count < 200 ? "grown by 10 to 99" : "grown by " + (count - 100))
                                   : count.ToString(CultureInfo.InvariantCulture);
        string state = "Virtual list: entries " + grown + ", first shown " + m_Demo.firstShown + ", shown " +
                       m_Demo.shown.Count + ", objects " + m_Demo.objectCount;
        if (state == m_Last)
            return;
        m_Last = state;
        Debug.Log(state);
    }
}
}
