using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the list fill demo (Level/listfill.json) under listfill.txt's taps: where the row's
// items and the end region sit, the row area's content size, and the stack's entries and their
// tops, whenever they change. The engine's generator cannot be seeded, so the showcase first
// gives the rows the demo filled fixed texts and colours; their places are the demo's work.
public class ListFillShowcase : MonoBehaviour
{
    plkUIDemoListFill m_Demo;
    Transform m_RowContent;
    bool m_Fixed;
    string m_Last = "";

    void Start()
    {
        m_Demo = GameObject.Find("List fill demo").GetComponent<plkUIDemoListFill>();
        m_RowContent = m_Demo.rowArea.contentRoot.transform;
    }

    static string F(float v)
    {
        return v.ToString("0.0", CultureInfo.InvariantCulture);
    }

    List<Transform> RowItems()
    {
        List<Transform> items = new List<Transform>();
        foreach (Transform child in m_RowContent)
            if (child.gameObject != m_Demo.endRegion.gameObject)
                items.Add(child);
        items.Sort((a, b) => a.localPosition.x.CompareTo(b.localPosition.x));
        return items;
    }

    void FixRows()
    {
        List<Transform> items = RowItems();
        for (int i = 0; i < items.Count; i++)
            plkUIDemoNames.Fill(items[i].gameObject, "Row " + i, 100 + i, 20 + 10 * i, new Color(0.8f, 0.95f, 0.8f, 1f));
        plkUIRegionContainer stack = m_Demo.stackArea.ContentRegion;
        for (int i = 0; i + 1 < stack.EntryCount; i++)
            plkUIDemoNames.Fill(stack.entries[i].region.gameObject, "Stack " + i, 200 + i, 30 + 10 * i,
                                new Color(0.95f, 0.85f, 0.75f, 1f));
    }

    void LateUpdate()
    {
        if (!m_Fixed)
        {
            FixRows();
            m_Fixed = true;
        }
        List<Transform> items = RowItems();
        string xs = "";
        foreach (Transform item in items)
            xs += " " + F(item.localPosition.x);
        plkUIRegionContainer stack = m_Demo.stackArea.ContentRegion;
        string state = "List fill: row" + xs + ", end at " + F(m_Demo.endRegion.transform.localPosition.x) +
                       ", content " + F(m_Demo.rowArea.ContentSize) + "; stack of " + stack.EntryCount + ", last " +
                       stack.entries[stack.EntryCount - 1].region.name;
        if (state == m_Last)
            return;
        m_Last = state;
        Debug.Log(state);
    }
}
}
