using System;
using VornaEngine;

// A region that lays out its nested regions itself instead of by their snap flags.
public abstract class plkUIRegionContainer : plkUIRegion
{
    public event Action ContentChanged;
    [NonSerialized]
    protected Vector2 arrangedSize;

    public Vector2 ArrangedSize
    {
        get {
            return arrangedSize;
        }
    }

    // The origin moves through the local-to-world matrix, as the plain region's does, so a stack
    // under a scaled or turned parent stays in place.
    public override void Reshape(Vector3 dMin, Vector3 dMax, bool updateEntries)
    {
        MoveCorners(dMin, dMax);
        ArrangeEntries();
        if (ContentChanged != null)
            ContentChanged();
    }

    public abstract void ArrangeEntries();

    public void AddRegion(plkUIRegion region, plkUIRegionEntry entry)
    {
        InsertRegion(region, entry, entries.Count);
    }

    public void InsertRegion(plkUIRegion region, plkUIRegionEntry entry, int index)
    {
        entry.target = region.gameObject;
        entry.region = region;
        entries.Insert(Mathf.Clamp(index, 0, entries.Count), entry);
        region.transform.parent = transform;
        Refresh();
    }

    public void RemoveRegion(plkUIRegion region)
    {
        for (int i = 0; i < entries.Count; i++)
        {
            if (entries[i].region != null && entries[i].region == region)
            {
                entries.RemoveAt(i);
                region.transform.parent = null;
                break;
            }
        }
        Refresh();
    }
}
