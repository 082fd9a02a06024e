using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// Makes every alliance's nations blink on the globe once the tree reports the ability; 60 s of
// cooldown after each use.
public class HighlightButton : CommandButton
{
    public const float Cooldown = 60f;

    public NationEventDialog interactionController;
    public bool isAvailable;

    EventHandler<HighlightingArgs> m_OnHighlighting;

    public override void Init()
    {
        base.Init();
        GameObject found = GameObject.Find(GameNames.NationDialogObject);
        interactionController = found != null ? found.GetComponent<NationEventDialog>() : null;
    }

    // The ability is not read here: the button waits for the tree's next report.
    public override void Open(AIStrategist agent)
    {
        base.Open(agent);
        Refresh();
        FollowTree(agent);
    }

    protected override void AttachTo(TechTree tree)
    {
        if (m_OnHighlighting == null)
            m_OnHighlighting = OnHighlighting;
        tree.Highlighting += m_OnHighlighting;
    }

    protected override void DetachFrom(TechTree tree)
    {
        tree.Highlighting -= m_OnHighlighting;
    }

    public void OnHighlighting(object sender, HighlightingArgs args)
    {
        isAvailable = args.Value;
        Refresh();
    }

    public override void Close()
    {
        isAvailable = false;
        base.Close();
    }

    public override void OnClick()
    {
        AIManager manager = AIManager.Instance;
        if (manager != null)
        {
            IReadOnlyList<AIPlayer> players = manager.GetActivePlayers();
            for (int i = 0; i < players.Count; i++)
                players[i].StartBlink();
            AIPlayer own = manager.GetPlayerAIPlayer();
            if (own != null)
                own.StartBlink();
        }
        SetLabel(Text("highlightUsed"));
        StartCooldown(Cooldown);
    }

    public override void Refresh()
    {
        if (isAvailable)
        {
            SetLabel(Text("ready"));
            HideOverlay();
            Enable();
        }
        else
        {
            ShowOverlay();
            Disable();
            SetLabel(Text("unavailable"));
        }
    }

    void OnDestroy()
    {
        LeaveTree();
    }
}
