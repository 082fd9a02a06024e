using System;
using VornaEngine;

// A named list of frames with a frame rate and a play mode.
[Serializable]
public class plkSpriteAnimationClip
{
    public const string DefaultName = "New clip";

    public string name = DefaultName;
    public plkSpriteAnimationFrame[] frames = new plkSpriteAnimationFrame[0];
    public float fps = 30f;
    // The first frame of the looped part, for LoopTail.
    public int loopFrom;
    public plkClipPlayMode playMode = plkClipPlayMode.Loop;

    public plkSpriteAnimationClip()
    {
    }

    public plkSpriteAnimationClip(plkSpriteAnimationClip source)
    {
        CopyFrom(source);
    }

    // Frames are copied one by one; a clip that shows its first frame only keeps only that one.
    public void CopyFrom(plkSpriteAnimationClip source)
    {
        name = source.name;
        if (source.frames == null)
        {
            frames = null;
        }
        else
        {
            frames = new plkSpriteAnimationFrame[source.frames.Length];
            for (int i = 0; i < frames.Length; i++)
            {
                if (source.frames[i] == null)
                    continue;
                frames[i] = new plkSpriteAnimationFrame();
                frames[i].CopyFrom(source.frames[i]);
            }
        }
        fps = source.fps;
        loopFrom = source.loopFrom;
        playMode = source.playMode;
        if (playMode == plkClipPlayMode.FirstFrameOnly && frames != null && frames.Length > 1)
        {
            frames = new[] { frames[0] };
            Debug.LogError("Sprite animation clip '" + name +
                           "' shows its first frame only; its other frames are dropped");
        }
    }

    public void Clear()
    {
        name = "";
        frames = new plkSpriteAnimationFrame[0];
        fps = 30f;
        loopFrom = 0;
        playMode = plkClipPlayMode.Loop;
    }

    public bool Empty
    {
        get {
            return string.IsNullOrEmpty(name) || frames == null || frames.Length == 0;
        }
    }

    public plkSpriteAnimationFrame GetFrame(int index)
    {
        return frames[index];
    }
}
