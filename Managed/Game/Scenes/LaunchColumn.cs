using Orvo;
using VornaEngine;

// The launch of the strike scene: plays the launch clip, flashes two launch glows and raises and
// lowers a column of light. Class-wide, on references set when it starts.
public class LaunchColumn : OrvoGameObject
{
    public static LaunchColumn instance { get; private set; }
    public static OrvoGameObject glowA { get; private set; }
    public static OrvoGameObject glowB { get; private set; }
    public static OrvoGameObject column { get; private set; }

    public void Start()
    {
        instance = this;
        glowA = FindByName(GameNames.LaunchGlowAObject);
        glowB = FindByName(GameNames.LaunchGlowBObject);
        if (glowA != null)
            glowA.AddUVCells(0.25f, 0.25f, 4, 2);
        if (glowB != null)
            glowB.AddUVCells(0.25f, 0.25f, 4, 2);
        column = FindByName(GameNames.LaunchColumnObject);
        if (column != null)
            column.SetActive(false);
    }

    public static void PlayLaunch()
    {
        Animation launch = instance != null ? instance.animation : null;
        if (launch != null)
            launch.Play(GameNames.LaunchClip);
    }

    // For a second each glow shows frame 0 or 1 at random every third frame, then stays on 1.
    public static void FlashGlows()
    {
        OrvoEffect.StartUVSetFlicker(glowA, 0, 1, 1f);
        OrvoEffect.StartUVSetFlicker(glowB, 0, 1, 1f);
    }

    // Fades in over 3 s while it stretches to 24 times its length at 1.5 s and back.
    public static void RaiseColumn()
    {
        if (column == null)
            return;
        column.SetActive(true);
        OrvoEffect.StartColorBlend(column, 1f, 1f, 1f, 0f, 1f, 1f, 1f, 1f, 3f);
        OrvoEffect stretch = OrvoEffect.StartSecondTintBlend(column, 1f, 1f, 1f, 1f, 1f, 24f, 3f);
        if (stretch != null)
            stretch.SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
    }

    public static void LowerColumn()
    {
        if (column == null)
            return;
        OrvoEffect fade = OrvoEffect.StartColorBlend(column, 1f, 1f, 1f, 1f, 1f, 1f, 1f, 0f, 1.4f);
        if (fade != null)
            fade.SetOnFinish(OnColumnLowered);
    }

    static void OnColumnLowered(bool stopped)
    {
        if (column != null)
            column.SetActive(false);
    }
}
