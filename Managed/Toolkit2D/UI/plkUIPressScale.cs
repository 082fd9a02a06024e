using System;
using System.Collections;
using VornaEngine;

// Shrinks its object towards a pressed scale while its item is held and brings it back, with
// short tweens on the UI clock (they run in a paused game too).
public class plkUIPressScale : plkUIControl
{
    [NonSerialized]
    Vector3 restScale;
    public Vector3 pressedScale = new Vector3(0.9f, 0.9f, 0.9f);
    public float tweenDuration = 0.1f;
    public bool returnOnPressEnd = true;
    public bool endOnRelease;
    [NonSerialized]
    bool tweenRunning;
    [NonSerialized]
    Vector3 tweenTarget = Vector3.One;
    [NonSerialized]
    Vector3 tweenStart = Vector3.One;
    [NonSerialized]
    float tweenElapsed;

    // Read when the behaviour is enabled and disabled.
    public bool EndOnRelease
    {
        get {
            return endOnRelease;
        }
        set {
            endOnRelease = value;
        }
    }

    void Awake()
    {
        restScale = transform.localScale;
    }

    void OnEnable()
    {
        if (uiItem != null)
        {
            uiItem.Pressed += HandlePressed;
            if (returnOnPressEnd)
            {
                if (endOnRelease)
                    uiItem.Released += HandlePressEnd;
                else
                    uiItem.PressEnded += HandlePressEnd;
            }
        }
        tweenRunning = false;
        tweenElapsed = 0f;
        transform.localScale = restScale;
    }

    void OnDisable()
    {
        if (uiItem == null)
            return;
        uiItem.Pressed -= HandlePressed;
        if (returnOnPressEnd)
        {
            if (endOnRelease)
                uiItem.Released -= HandlePressEnd;
            else
                uiItem.PressEnded -= HandlePressEnd;
        }
    }

    void HandlePressed()
    {
        if (tweenDuration <= 0f)
        {
            transform.localScale = pressedScale;
            return;
        }
        transform.localScale = restScale;
        tweenTarget = pressedScale;
        tweenStart = transform.localScale;
        StartTween();
    }

    void HandlePressEnd()
    {
        if (tweenDuration <= 0f)
        {
            transform.localScale = restScale;
            return;
        }
        tweenTarget = restScale;
        tweenStart = transform.localScale;
        StartTween();
    }

    // A running tween carries on towards the new target with its elapsed time.
    void StartTween()
    {
        if (tweenRunning)
            return;
        tweenRunning = true;
        StartCoroutine(ScaleTween());
    }

    IEnumerator ScaleTween()
    {
        tweenElapsed = 0f;
        while (tweenElapsed < tweenDuration)
        {
            transform.localScale = Vector3.Lerp(tweenStart, tweenTarget, tweenElapsed / tweenDuration);
            yield return null;
            tweenElapsed += plkUITime.deltaTime;
        }
        transform.localScale = tweenTarget;
        tweenRunning = false;
        if (!returnOnPressEnd && tweenTarget == pressedScale)
        {
            if (tweenDuration > 0f)
            {
                tweenTarget = restScale;
                tweenStart = transform.localScale;
                StartTween();
            }
            else
            {
                transform.localScale = restScale;
            }
        }
    }
}
