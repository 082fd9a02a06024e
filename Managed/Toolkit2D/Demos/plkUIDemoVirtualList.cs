using System.Collections.Generic;
using VornaEngine;

// A scrolling list of many entries that only places item objects on the visible ones.
public class plkUIDemoVirtualList : plkUIDemoBase
{
    public const string CountPrefix = "Entries: ";

    public plkUIScrollableArea area;
    public plkUIRegion itemPrefab;
    public plkTextMesh countLabel;
    public List<plkUIDemoListEntry> entries = new List<plkUIDemoListEntry>();
    public List<GameObject> shown = new List<GameObject>();
    public List<GameObject> pool = new List<GameObject>();
    public float stride;
    public int firstShown = -1;
    public int objectCount;
    public int growth = 100;

    void OnEnable()
    {
        if (area != null)
            area.Scrolled += Scrolled;
    }

    void OnDisable()
    {
        if (area != null)
            area.Scrolled -= Scrolled;
    }

    void Scrolled(plkUIScrollableArea scrolled)
    {
        Refresh();
    }

    void Start()
    {
        itemPrefab.gameObject.SetActive(false);
        stride = plkUIDemoNames.Width(itemPrefab);
        objectCount = (int)System.Math.Floor(area.ViewportSize / stride) + 1;
        float x = 0f;
        for (int i = 0; i < objectCount; i++)
        {
            GameObject item = ((plkUIRegion)Instantiate(itemPrefab)).gameObject;
            item.transform.parent = area.contentRoot.transform;
            item.transform.localPosition = new Vector3(x, 0f, 0f);
            item.SetActive(false);
            pool.Add(item);
            x += stride;
        }
        SetEntryCount(100);
    }

    public void SetEntryCount(int n)
    {
        if (n < entries.Count)
            entries.RemoveRange(n, entries.Count - n);
        while (entries.Count < n)
        {
            plkUIDemoListEntry entry = new plkUIDemoListEntry();
            entry.name = entries.Count + ". " + plkUIDemoNames.RandomName();
            entry.second = Random.Range(10, 1000);
            entry.first = entry.second * Random.Range(0, 30) / 60;
            entry.color = plkUIDemoNames.RandomLightColor();
            entries.Add(entry);
        }
        Refresh();
        if (countLabel != null)
            countLabel.text = CountPrefix + n;
    }

    public void AddMore()
    {
        int n = entries.Count + Random.Range(growth / 10, growth);
        growth *= 2;
        SetEntryCount(n);
    }

    public void ResetList()
    {
        growth = 100;
        SetEntryCount(3);
    }

    void ToPool(GameObject item)
    {
        item.SetActive(false);
        pool.Add(item);
    }

    GameObject FromPool(int index)
    {
        GameObject item = pool[0];
        pool.RemoveAt(0);
        plkUIDemoListEntry entry = entries[index];
        plkUIDemoNames.Fill(item, entry.name, entry.first, entry.second, entry.color);
        item.transform.localPosition = new Vector3(index * stride, 0f, 0f);
        item.SetActive(true);
        return item;
    }

    public void Refresh()
    {
        float range = area.ContentSize - area.ViewportSize;
        float offset = area.Value * range;
        int first = (int)System.Math.Floor(offset / stride);
        float length = entries.Count * stride;
        if (!Mathf.NearlyEqual(length, area.ContentSize))
        {
            if (length < area.ViewportSize)
            {
                area.Value = 0f;
                foreach (GameObject item in shown)
                    ToPool(item);
                shown.Clear();
                firstShown = -1;
                first = 0;
            }
            area.ContentSize = length;
            float newRange = area.ContentSize - area.ViewportSize;
            if (area.ContentSize > 0f && newRange > 0f)
            {
                area.Value = offset / newRange;
                // A list cut below the scrolled place ends where the clamped value puts it.
                first = (int)System.Math.Floor(area.Value * newRange / stride);
            }
            else if (area.ContentSize > 0f)
            {
                // It fits the view exactly: no place to keep (the value would be divided by 0).
                first = 0;
            }
        }
        // A value set on a list shorter than its view gives a negative offset.
        if (first < 0)
            first = 0;
        int last = System.Math.Min(first + objectCount, entries.Count);
        while (shown.Count > 0 && firstShown < first)
        {
            ToPool(shown[0]);
            shown.RemoveAt(0);
            firstShown++;
            if (shown.Count == 0)
                firstShown = -1;
        }
        while (shown.Count > 0 && firstShown + shown.Count > last)
        {
            ToPool(shown[shown.Count - 1]);
            shown.RemoveAt(shown.Count - 1);
            if (shown.Count == 0)
                firstShown = -1;
        }
        if (shown.Count == 0)
        {
            firstShown = first;
            for (int i = first; i < last && pool.Count > 0; i++)
                shown.Add(FromPool(i));
        }
        else
        {
            while (firstShown > first && pool.Count > 0)
            {
                firstShown--;
                shown.Insert(0, FromPool(firstShown));
            }
            while (firstShown + shown.Count < last && pool.Count > 0)
                shown.Add(FromPool(firstShown + shown.Count));
        }
    }
}
