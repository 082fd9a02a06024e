using System;
using System.Collections;
using AI;
using VornaEngine;

// The frame every command button shares: open for an alliance (subscribed to its item's click),
// close, enable and disable with the icon's look and collider, the overlay, and a cooldown that
// disables the button and refreshes it when the delay ends. Subclasses show their state.
public abstract class CommandButton : MonoBehaviour, ICommandButton
{
    public static readonly Color EnabledColour = new Color(1f, 1f, 1f, 1f);
    public static readonly Color DisabledColour = new Color(1f, 1f, 1f, 0.25f);

    public AIStrategist alliance;
    public plkBaseSprite icon;
    public plkBaseSprite overlay;
    public plkTextMesh label;
    public CooldownBar cooldownBar;
    public bool isEnabled;
    public bool isOverlayShown;

    Action m_OnClick;

    void Start()
    {
        Init();
    }

    public virtual void Init()
    {
        icon = FindPart<plkBaseSprite>(GameNames.CommandIconChild);
        overlay = FindPart<plkBaseSprite>(GameNames.CommandOverlayChild);
        label = FindPart<plkTextMesh>(GameNames.CommandLabelChild);
        cooldownBar = GetComponent<CooldownBar>();
    }

    T FindPart<T>(string path)
        where T : Component
    {
        Transform child = transform.FindChildAlias(path);
        return child != null ? child.GetComponent<T>() : null;
    }

    plkUIItem Item
    {
        get {
            return GetComponent<plkUIItem>();
        }
    }

    public virtual void Open(AIStrategist agent)
    {
        alliance = agent;
        Close();
        if (m_OnClick == null)
            m_OnClick = OnClick;
        plkUIItem item = Item;
        if (item != null)
            item.Clicked += m_OnClick;
    }

    public virtual void Close()
    {
        if (cooldownBar != null)
            cooldownBar.StopCountdown();
        Refresh();
        plkUIItem item = Item;
        if (item != null && m_OnClick != null)
            item.Clicked -= m_OnClick;
    }

    public virtual void OnClick()
    {
    }

    public abstract void Refresh();

    public void StartCooldown(float seconds)
    {
        Disable();
        if (cooldownBar != null)
            cooldownBar.StartCountdown(seconds);
        StartCoroutine(MakeCooldownWait(seconds));
    }

    IEnumerator MakeCooldownWait(float seconds)
    {
        yield return new WaitForSeconds(seconds);
        Refresh();
    }

    public void Enable()
    {
        SetLook(EnabledColour, true);
        isEnabled = true;
    }

    public void Disable()
    {
        SetLook(DisabledColour, false);
        isEnabled = false;
    }

    void SetLook(Color colour, bool touchable)
    {
        if (icon == null)
            return;
        icon.color = colour;
        Transform parent = icon.transform.parent;
        Collider collider = parent != null ? parent.GetComponent<Collider>() : null;
        if (collider != null)
            collider.enabled = touchable;
    }

    public void ShowOverlay()
    {
        GameController.SetRendererEnabled(overlay, true);
        isOverlayShown = true;
    }

    public void HideOverlay()
    {
        GameController.SetRendererEnabled(overlay, false);
        isOverlayShown = false;
    }

    protected void SetLabel(string text)
    {
        if (label == null)
            return;
        label.text = text;
        label.Commit();
    }

    protected static string Text(string key)
    {
        return GameTexts.Get("commands", key);
    }

    // Buttons that follow a report of the alliance's tech tree: each opening leaves the tree it
    // followed and attaches to the agent's; a tree gone with its game cannot refuse the leave.
    TechTree m_FollowedTree;

    protected void FollowTree(AIStrategist agent)
    {
        LeaveTree();
        m_FollowedTree = agent != null ? agent.TechTree : null;
        if (m_FollowedTree != null)
            AttachTo(m_FollowedTree);
    }

    protected void LeaveTree()
    {
        try
        {
            if (m_FollowedTree != null)
                DetachFrom(m_FollowedTree);
        }
        catch (Exception)
        {
        }
        m_FollowedTree = null;
    }

    protected virtual void AttachTo(TechTree tree)
    {
    }

    protected virtual void DetachFrom(TechTree tree)
    {
    }
}
