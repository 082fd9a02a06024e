using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports the list fill demo (Level/listfill.json) under listfill.txt's taps: where the row's
// items and the end region sit, the row area's content size, and the stack's entries and their
// tops, whenever they change, and how many rows hold a drawn value outside the demo's ranges. The
// player runs it with a fixed seed, so the rows' random fill is the same on every run.
public class ListFillShowcase : MonoBehaviour
{
    plkUIDemoListFill m_Demo;
    Transform m_RowContent;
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

    // A name from the sample lists, a level of 100 to 511, a score of 20 to 390 in tens, a light back.
    static bool InRange(GameObject row)
    {
        int level = ListRowRanges.Number(ListRowRanges.Text(row, plkUIDemoNames.FirstChild),
                                         plkUIDemoNames.FirstPrefix);
        int score = ListRowRanges.Number(ListRowRanges.Text(row, plkUIDemoNames.SecondChild),
                                         plkUIDemoNames.SecondPrefix);
        return ListRowRanges.IsSampleName(ListRowRanges.Text(row, plkUIDemoNames.NameChild)) &&
               level >= 100 && level <= 511 && score >= 20 && score <= 390 && score % 10 == 0 &&
               ListRowRanges.IsLight(ListRowRanges.Back(row));
    }

    int OutOfRange(List<Transform> items, plkUIRegionContainer stack)
    {
        int count = 0;
        foreach (Transform item in items)
            if (!InRange(item.gameObject))
                ++count;
        for (int i = 0; i + 1 < stack.EntryCount; i++)
            if (!InRange(stack.entries[i].region.gameObject))
                ++count;
        return count;
    }

    void LateUpdate()
    {
        List<Transform> items = RowItems();
        string xs = "";
        foreach (Transform item in items)
            xs += " " + F(item.localPosition.x);
        plkUIRegionContainer stack = m_Demo.stackArea.ContentRegion;
        string state = "List fill: row" + xs + ", end at " + F(m_Demo.endRegion.transform.localPosition.x) +
                       ", content " + F(m_Demo.rowArea.ContentSize) + "; stack of " + stack.EntryCount +
                       ", last " + stack.entries[stack.EntryCount - 1].region.name + "; out of range " +
                       OutOfRange(items, stack);
        if (state == m_Last)
            return;
        m_Last = state;
        Debug.Log(state);
    }
}
}
