using System;
using System.Collections.Generic;
using VornaEngine;

// A rectangle of the UI by two local corners, its origin on the top-left corner; reshaping it
// reshapes or moves its entries, whose edges may follow the region's.
public class plkUIRegion : MonoBehaviour
{
    public List<plkUIRegionEntry> entries = new List<plkUIRegionEntry>();
    public event Action<Vector3, Vector3> Reshaped;
    public Vector3 minCorner = new Vector3(0f, -1f, 0f);
    public Vector3 maxCorner = new Vector3(1f, 0f, 0f);
    public bool resizeBoxCollider;

    public int EntryCount
    {
        get {
            return entries.Count;
        }
    }

    public void Refresh()
    {
        Reshape(Vector3.Zero, Vector3.Zero, true);
    }

    public void SetWorldCorners(Vector3 worldMin, Vector3 worldMax)
    {
        Matrix4x4 m = transform.worldToLocalMatrix;
        Reshape(m.MultiplyPoint(worldMin) - minCorner, m.MultiplyPoint(worldMax) - maxCorner, true);
    }

    public Vector3 GetWorldMinCorner()
    {
        return transform.localToWorldMatrix.MultiplyPoint(minCorner);
    }

    public Vector3 GetWorldMaxCorner()
    {
        return transform.localToWorldMatrix.MultiplyPoint(maxCorner);
    }

    // Moves the corners by the changes and the origin back onto the top-left corner; returns
    // the origin's shift in local space.
    protected Vector3 MoveCorners(Vector3 dMin, Vector3 dMax)
    {
        minCorner += dMin;
        maxCorner += dMax;
        Vector3 k = new Vector3(minCorner.x, maxCorner.y, 0f);
        transform.position = transform.position + transform.localToWorldMatrix.MultiplyVector(k);
        minCorner -= k;
        maxCorner -= k;
        return k;
    }

    protected void RaiseReshaped(Vector3 dMin, Vector3 dMax)
    {
        if (Reshaped != null)
            Reshaped(dMin, dMax);
    }

    public virtual void Reshape(Vector3 dMin, Vector3 dMax, bool updateEntries)
    {
        for (int i = 0; i < entries.Count; i++)
        {
            plkUIRegionEntry entry = entries[i];
            if (entry.target != null)
                entry.lastWorldPosition = entry.target.transform.position;
        }
        Vector3 k = MoveCorners(dMin, dMax);
        BoxCollider box = GetComponent<BoxCollider>();
        if (resizeBoxCollider && box != null)
        {
            box.center = box.center + ((dMin + dMax) * 0.5f - k);
            box.size = box.size + (dMax - dMin);
        }
        Matrix4x4 m = transform.worldToLocalMatrix;
        for (int i = 0; i < entries.Count; i++)
            ReshapeEntry(entries[i], m, dMin, dMax, updateEntries);
        RaiseReshaped(dMin, dMax);
    }

    void ReshapeEntry(plkUIRegionEntry entry, Matrix4x4 m, Vector3 dMin, Vector3 dMax, bool updateEntries)
    {
        if (entry.target == null)
            return;
        Transform target = entry.target.transform;
        Vector3 d = m.MultiplyVector(target.position - entry.lastWorldPosition);
        Vector3 eMin = -d;
        Vector3 eMax = -d;
        if (updateEntries)
        {
            eMin.x += entry.snapLeft ? dMin.x : entry.snapRight ? dMax.x : 0f;
            eMin.y += entry.snapBottom ? dMin.y : entry.snapTop ? dMax.y : 0f;
            eMax.x += entry.snapRight ? dMax.x : entry.snapLeft ? dMin.x : 0f;
            eMax.y += entry.snapTop ? dMax.y : entry.snapBottom ? dMin.y : 0f;
        }
        if (entry.sprite != null || entry.depthQuad != null || entry.region != null)
        {
            // From the region's local space into the target's.
            Matrix4x4 into = Matrix4x4.Multiply(target.worldToLocalMatrix, transform.localToWorldMatrix);
            eMin = into.MultiplyVector(eMin);
            eMax = into.MultiplyVector(eMax);
        }
        if (entry.sprite != null)
        {
            entry.sprite.ReshapeBounds(eMin, eMax);
        }
        else if (entry.depthQuad != null)
        {
            entry.depthQuad.Reshape(eMin, eMax);
        }
        else if (entry.region != null)
        {
            entry.region.Reshape(eMin, eMax, true);
        }
        else
        {
            Vector3 move = eMin;
            if (entry.snapLeft && entry.snapRight)
                move.x = (eMin.x + eMax.x) * 0.5f;
            if (entry.snapTop && entry.snapBottom)
                move.y = (eMin.y + eMax.y) * 0.5f;
            target.localPosition = target.localPosition + move;
        }
    }

    public void AdoptBoxCollider()
    {
        BoxCollider box = GetComponent<Collider>() as BoxCollider;
        if (box == null)
            return;
        // The box's corners in the object's own space (its world bounds brought back).
        Vector3 half = box.size * 0.5f;
        Matrix4x4 m = transform.worldToLocalMatrix;
        Vector3 p = transform.position;
        Reshape(box.center - half - minCorner, box.center + half - maxCorner, true);
        Vector3 s = m.MultiplyVector(transform.position - p);
        for (int i = 0; i < transform.childCount; i++)
        {
            Transform child = transform.GetChild(i);
            child.localPosition = child.localPosition - s;
        }
        box.center = box.center - s;
        resizeBoxCollider = true;
    }
}
