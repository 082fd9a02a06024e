using VornaEngine;

namespace Orvo
{
// A pool of ready-made scene objects (copies of one prefab): a free list of inactive objects and
// a list of those handed out, both between sentinel framework objects. Objects leave the free
// list in the order they entered it. A group never grows by itself.
public class OrvoGroup
{
    public OrvoGameObject usedTail;
    public OrvoGameObject usedHead;
    public OrvoGameObject freeHead;
    public OrvoGameObject freeTail;
    public GameObject usedHeadObject;
    public GameObject usedTailObject;
    public GameObject freeHeadObject;
    public GameObject freeTailObject;

    public OrvoGroup()
    {
        usedHeadObject = new GameObject(OrvoNames.GroupUsedHead);
        usedTailObject = new GameObject(OrvoNames.GroupUsedTail);
        freeHeadObject = new GameObject(OrvoNames.GroupFreeHead);
        freeTailObject = new GameObject(OrvoNames.GroupFreeTail);
        usedHead = usedHeadObject.AddComponent<OrvoGameObject>();
        usedTail = usedTailObject.AddComponent<OrvoGameObject>();
        freeHead = freeHeadObject.AddComponent<OrvoGameObject>();
        freeTail = freeTailObject.AddComponent<OrvoGameObject>();
        usedHead.nextInGroup = usedTail;
        usedTail.previousInGroup = usedHead;
        freeHead.nextInGroup = freeTail;
        freeTail.previousInGroup = freeHead;
    }

    public void AddFree(OrvoGameObject o)
    {
        Append(o, freeTail);
    }

    // The first free object, moved to the in-use list but not activated; null when none is free.
    public OrvoGameObject Take()
    {
        OrvoGameObject first = freeHead.nextInGroup;
        if (ReferenceEquals(first, freeTail))
            return null;
        Unlink(first);
        first.inUse = true;
        Append(first, usedTail);
        return first;
    }

    public OrvoGameObject TakeObject()
    {
        return Take();
    }

    // Back to the free list; nothing for an object that is not in use.
    public void Return(OrvoGameObject o)
    {
        if (ReferenceEquals(o, null) || !o.inUse)
            return;
        o.inUse = false;
        Unlink(o);
        Append(o, freeTail);
    }

    public void ReturnObject(OrvoGameObject o)
    {
        Return(o);
    }

    // Out of whichever list holds it, for good.
    internal void Remove(OrvoGameObject o)
    {
        if (ReferenceEquals(o.previousInGroup, null))
            return;
        Unlink(o);
        o.previousInGroup = null;
        o.nextInGroup = null;
        o.inUse = false;
    }

    static void Append(OrvoGameObject o, OrvoGameObject end)
    {
        o.nextInGroup = end;
        o.previousInGroup = end.previousInGroup;
        end.previousInGroup.nextInGroup = o;
        end.previousInGroup = o;
    }

    static void Unlink(OrvoGameObject o)
    {
        o.previousInGroup.nextInGroup = o.nextInGroup;
        o.nextInGroup.previousInGroup = o.previousInGroup;
    }
}
}
