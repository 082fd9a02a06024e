using System.Collections.Generic;

namespace Orvo
{
// The base of objects that are made once and reused: each belongs to a numbered pool and moves
// between the pool's free list and active list, never freed. Both lists of a pool run between a
// head and an end sentinel that are never handed out. Main thread only.
//
// Unlinking changes only the neighbours: a node taken out keeps its own links, so a walk of the
// active list may recycle the node it stands on and still go on to that node's next.
public class OrvoPooledNode
{
    public OrvoPooledNode activeEnd;
    public OrvoPooledNode freeEnd;
    public OrvoPooledNode next;
    public OrvoPooledNode previous;
    public OrvoPooledNode nextFree;
    public OrvoPooledNode previousFree;

    static readonly List<OrvoPooledNode> activeHeads = new List<OrvoPooledNode>();
    static readonly List<OrvoPooledNode> activeTails = new List<OrvoPooledNode>();
    static readonly List<OrvoPooledNode> freeHeads = new List<OrvoPooledNode>();
    static readonly List<OrvoPooledNode> freeTails = new List<OrvoPooledNode>();
    static readonly List<OrvoPoolFactory> factories = new List<OrvoPoolFactory>();
    static int poolCount;

    public virtual void Step()
    {
    }

    // Pool numbers are dense from 0; pools are never removed.
    public static int CreatePool()
    {
        factories.Add(new OrvoPoolFactory());
        OrvoPooledNode activeHead = new OrvoPooledNode();
        OrvoPooledNode activeTail = new OrvoPooledNode();
        OrvoPooledNode freeHead = new OrvoPooledNode();
        OrvoPooledNode freeTail = new OrvoPooledNode();
        activeHead.next = activeTail;
        activeTail.previous = activeHead;
        freeHead.nextFree = freeTail;
        freeTail.previousFree = freeHead;
        activeHeads.Add(activeHead);
        activeTails.Add(activeTail);
        freeHeads.Add(freeHead);
        freeTails.Add(freeTail);
        return poolCount++;
    }

    // Replaces any earlier fill callback of the pool.
    public static void SetFactory(int pool, OrvoPoolFill fill)
    {
        factories[pool].SetFill(fill);
    }

    public static OrvoPooledNode FirstActive(int pool)
    {
        return activeHeads[pool].next;
    }

    public static OrvoPooledNode ActiveEnd(int pool)
    {
        return activeTails[pool];
    }

    public static OrvoPooledNode FirstFree(int pool)
    {
        return freeHeads[pool].nextFree;
    }

    public static OrvoPooledNode FreeEnd(int pool)
    {
        return freeTails[pool];
    }

    // The first free node, moved to the end of the active list; with an empty free list the
    // pool's fill callback runs once. Null when still none is free.
    public static OrvoPooledNode GetPooled(int pool)
    {
        OrvoPooledNode node = freeHeads[pool].nextFree;
        OrvoPooledNode end = freeTails[pool];
        if (node == end)
        {
            OrvoPoolFactory factory = factories[pool];
            if (!factory.hasFill)
                return null;
            factory.Fill();
            node = freeHeads[pool].nextFree;
            if (node == end)
                return null;
        }
        node.Activate();
        return node;
    }

    // Derived constructors call this, then AddToFree.
    public void Init(int pool)
    {
        activeEnd = activeTails[pool];
        freeEnd = freeTails[pool];
    }

    public void AddToFree()
    {
        OrvoPooledNode end = freeEnd;
        nextFree = end;
        previousFree = end.previousFree;
        end.previousFree.nextFree = this;
        end.previousFree = this;
    }

    public void UnlinkFree()
    {
        previousFree.nextFree = nextFree;
        nextFree.previousFree = previousFree;
    }

    public void AddToActive()
    {
        OrvoPooledNode end = activeEnd;
        next = end;
        previous = end.previous;
        end.previous.next = this;
        end.previous = this;
    }

    public void UnlinkActive()
    {
        previous.next = next;
        next.previous = previous;
    }

    public void Recycle()
    {
        UnlinkActive();
        AddToFree();
    }

    public void Activate()
    {
        UnlinkFree();
        AddToActive();
    }
}
}
