using System;
using VornaEngine;

// The clips animators look up by name or index.
public class plkAnimationClipLibrary : MonoBehaviour
{
    public plkSpriteAnimationClip[] clips = new plkSpriteAnimationClip[0];

    public plkSpriteAnimationClip ClipNamed(string clipName)
    {
        int index = IndexOfName(clipName);
        return index < 0 ? null : clips[index];
    }

    // Null for an index outside the clips and for an empty clip.
    public plkSpriteAnimationClip ClipAt(int index)
    {
        if (clips == null || index < 0 || index >= clips.Length || clips[index] == null || clips[index].Empty)
            return null;
        return clips[index];
    }

    public int IndexOfName(string clipName)
    {
        for (int i = 0; clips != null && i < clips.Length; i++)
        {
            if (clips[i] != null && string.Equals(clips[i].name, clipName, StringComparison.Ordinal))
                return i;
        }
        return -1;
    }

    public int IndexOfClip(plkSpriteAnimationClip clip)
    {
        for (int i = 0; clips != null && i < clips.Length; i++)
        {
            if (ReferenceEquals(clips[i], clip))
                return i;
        }
        return -1;
    }

    // The first clip that is not empty and whose first frame shows a sprite.
    public plkSpriteAnimationClip FirstPlayableClip
    {
        get {
            for (int i = 0; clips != null && i < clips.Length; i++)
            {
                plkSpriteAnimationClip clip = clips[i];
                if (clip == null || clip.Empty)
                    continue;
                plkSpriteAnimationFrame first = clip.frames[0];
                if (first != null && first.collection != null && first.spriteId != -1)
                    return clip;
            }
            return null;
        }
    }
}
