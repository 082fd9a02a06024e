using System;

// One frame of a clip: the sprite it shows (id -1: none) and the event it may raise.
[Serializable]
public class plkSpriteAnimationFrame
{
    public plkSpriteCollectionData collection;
    public string eventText = "";
    public int spriteId;
    public bool raisesEvent;
    public int eventInteger;
    public float eventNumber;

    public void CopyFrom(plkSpriteAnimationFrame source)
    {
        CopyFrom(source, true);
    }

    public void CopyFrom(plkSpriteAnimationFrame source, bool withEvent)
    {
        collection = source.collection;
        spriteId = source.spriteId;
        if (withEvent)
            CopyEventFrom(source);
    }

    public void CopyEventFrom(plkSpriteAnimationFrame source)
    {
        raisesEvent = source.raisesEvent;
        eventInteger = source.eventInteger;
        eventNumber = source.eventNumber;
        eventText = source.eventText;
    }

    public void ClearEvent()
    {
        raisesEvent = false;
        eventInteger = 0;
        eventNumber = 0f;
        eventText = "";
    }
}
