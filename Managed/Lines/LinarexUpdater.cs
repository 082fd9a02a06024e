using System.Collections.Generic;
using VornaEngine;

namespace Linarex
{
// The line library's one script component, made on first need and kept across level loads. Each
// frame while enabled it redraws the automatically drawn world lines, the camera-move lines when
// the tracked camera moved, and the transform lines; it runs the timed removals and the fade
// tick. It enables itself when the first line needs it and disables itself when none does.
public class LinarexUpdater : MonoBehaviour
{
    // The method the fade tick invokes by name.
    const string kFadeTick = "FadeTick";

    // Set once the application quits: nothing is remade or disabled after it.
    internal static bool applicationQuitting;

    static List<LinarexLine> autoLines;
    static List<Transform> autoTransforms;
    static int autoCount;
    static bool s_FadeUpdatesStarted;

    bool quitting;

    public static int AutoLineCount
    {
        get {
            return autoCount;
        }
    }

    // The lists outlive an updater whose object was destroyed: the one made in its place takes
    // them over.
    void Awake()
    {
        if (autoLines == null)
        {
            autoLines = new List<LinarexLine>();
            autoTransforms = new List<Transform>();
            autoCount = 0;
        }
        DontDestroyOnLoad(this);
    }

    // Redraws after the scripts' own updates have moved the camera and the objects.
    void LateUpdate()
    {
        if (!LinarexLine.HasTrackedCamera())
            return;
        for (int i = 0; i < autoCount;)
        {
            LinarexLine line = autoLines[i];
            if (line.hasLineObject)
            {
                line.DrawWorld(autoTransforms[i]);
                ++i;
            }
            else
                RemoveAutoLineAt(i);
        }
        if (LinarexLine.TrackedCameraMoved())
            LinarexTracking.DrawAllCameraLines();
        LinarexLine.RememberCameraPose();
        LinarexTracking.DrawAllTransformLines();
    }

    void OnApplicationQuit()
    {
        quitting = true;
        applicationQuitting = true;
    }

    void FadeTick()
    {
        LinarexTracking.UpdateAllFades();
    }

    public void AddAutoLine(LinarexLine line, Transform transform, float lifetime)
    {
        if (lifetime > 0f)
            StartCoroutine(new LinarexTimedRemoval(line, lifetime, true, this));
        if (autoLines.Contains(line))
            return;
        autoLines.Add(line);
        autoTransforms.Add(transform);
        ++autoCount;
        if (autoCount == 1)
            enabled = true;
    }

    // Destroys the line after delay seconds, on a later frame even for no delay.
    public void DestroyLater(LinarexLine line, float delay)
    {
        StartCoroutine(new LinarexTimedRemoval(line, delay, false, this));
    }

    public void RemoveAutoLineAt(int index)
    {
        autoLines.RemoveAt(index);
        autoTransforms.RemoveAt(index);
        --autoCount;
        DisableIfIdle();
    }

    // The caller's own reference is left as it is.
    public void RemoveAndDestroyAutoLine(LinarexLine line)
    {
        int index = autoLines.IndexOf(line);
        if (index < 0)
            return;
        RemoveAutoLineAt(index);
        LinarexLine.Destroy(ref line);
    }

    public void DisableIfIdle()
    {
        if (!quitting && autoCount == 0 && LinarexTracking.CameraListCount() == 0 &&
            LinarexTracking.TransformListCount() == 0)
            enabled = false;
    }

    public void EnableIfBusy()
    {
        if (LinarexTracking.CameraListCount() == 1 || LinarexTracking.TransformListCount() == 1)
            enabled = true;
    }

    // Started once; nothing stops it.
    public void StartFadeUpdates()
    {
        s_FadeUpdatesStarted = true;
        InvokeRepeating(kFadeTick, 0.01f, LinarexTracking.fadeInterval);
    }

    // An updater made in place of a destroyed one picks up what the old one was doing.
    internal void ResumeRegistrations()
    {
        if (autoCount > 0 || LinarexTracking.CameraListCount() > 0 ||
            LinarexTracking.TransformListCount() > 0)
            enabled = true;
        if (s_FadeUpdatesStarted)
            StartFadeUpdates();
    }
}
}
