using System.Collections;
using VornaEngine;

// Two buttons switch two windows; window B's gauge fills in 2 s of UI time, then follows a bar.
public class plkUIDemoWindows : plkUIDemoBase
{
    public plkUIItem firstButton;
    public Transform windowA;
    public plkUIItem secondButton;
    public Transform windowB;
    public plkUIFillGauge gauge;
    public plkUIScrollbar scrollbar;
    public Transform shownWindow;
    public float progress;
    public float dampVelocity;

    void Start()
    {
        windowA.gameObject.SetActive(true);
        windowB.gameObject.SetActive(false);
    }

    void OnEnable()
    {
        if (firstButton != null)
            firstButton.Clicked += FirstClicked;
        if (secondButton != null)
            secondButton.Clicked += SecondClicked;
    }

    void OnDisable()
    {
        if (firstButton != null)
            firstButton.Clicked -= FirstClicked;
        if (secondButton != null)
            secondButton.Clicked -= SecondClicked;
    }

    public void FirstClicked()
    {
        progress = 0f;
        if (shownWindow != windowB)
        {
            gauge.Value = 0f;
            shownWindow = windowB;
            StartCoroutine(Fill());
        }
        HideAnimated(windowA);
        ShowAnimated(windowB);
    }

    public void SecondClicked()
    {
        progress = 0f;
        HideAnimated(windowB);
        ShowAnimated(windowA);
        shownWindow = windowA;
    }

    IEnumerator Fill()
    {
        while (shownWindow == windowB && gauge.Value < 1f)
        {
            gauge.Value = progress / 2f;
            progress += plkUITime.deltaTime;
            yield return null;
        }
        while (shownWindow == windowB)
        {
            gauge.Value = Mathf.DampTowards(gauge.Value, scrollbar.Value, ref dampVelocity, 0.5f,
                                            float.PositiveInfinity, plkUITime.deltaTime);
            yield return null;
        }
    }
}
