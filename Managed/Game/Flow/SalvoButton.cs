using System;
using AI;
using VornaEngine;

// The salvo: usable while the alliance holds at least 9 rockets; a click lets the player pick the
// salvo's target.
public class SalvoButton : CommandButton
{
    public const int SalvoRockets = 9;

    public NationEventDialog interactionController;
    public plkBaseSprite[] pips = new plkBaseSprite[SalvoRockets];
    public bool isReady;

    EventHandler<MinRocketsForKDArgs> m_OnRocketCount;
    DecisionMapEntry m_Stock;

    public override void Init()
    {
        base.Init();
        GameObject found = GameObject.Find(GameNames.NationDialogObject);
        interactionController = found != null ? found.GetComponent<NationEventDialog>() : null;
        pips = new plkBaseSprite[SalvoRockets];
        for (int i = 0; i < SalvoRockets; i++)
        {
            Transform child =
                transform.FindChildAlias(GameNames.SalvoPipPrefix +
                                         (i + 1).ToString(System.Globalization.CultureInfo.InvariantCulture));
            pips[i] = child != null ? child.GetComponent<plkBaseSprite>() : null;
            if (pips[i] == null)
                continue;
            pips[i].spriteId = pips[i].GetSpriteIdByName(GameNames.SalvoPipSprite);
            GameController.SetRendererEnabled(pips[i], false);
        }
    }

    public override void Open(AIStrategist agent)
    {
        base.Open(agent);
        Unsubscribe();
        m_Stock = agent != null ? agent.Entry : null;
        isReady = m_Stock != null && m_Stock.TotalRockets >= SalvoRockets;
        Refresh();
        if (m_Stock != null)
        {
            if (m_OnRocketCount == null)
                m_OnRocketCount = OnRocketCount;
            m_Stock.AddMinRocketsChangedHandler(m_OnRocketCount);
        }
    }

    public void OnRocketCount(object sender, MinRocketsForKDArgs args)
    {
        isReady = args.Value >= SalvoRockets;
        Refresh();
    }

    public override void Close()
    {
        isReady = false;
        base.Close();
    }

    public override void OnClick()
    {
        if (interactionController != null)
            interactionController.EnterSalvoMode();
        Disable();
    }

    public override void Refresh()
    {
        if (isReady)
        {
            HideOverlay();
            Enable();
            SetLabel(Text("ready"));
        }
        else
        {
            ShowOverlay();
            Disable();
            SetLabel(Text("salvoNotReady"));
        }
    }

    void OnDestroy()
    {
        Unsubscribe();
    }

    // A button that never opened has no stock to leave.
    void Unsubscribe()
    {
        try
        {
            if (m_Stock != null && m_OnRocketCount != null)
                m_Stock.RemoveMinRocketsChangedHandler(m_OnRocketCount);
        }
        catch (Exception)
        {
        }
        m_Stock = null;
    }
}
