using System.Collections.Generic;
using AI;
using VornaEngine;

// The command buttons of the player's alliance: found among the menu's children at start, opened
// for an alliance and closed together.
public class CommandMenu : MonoBehaviour
{
    public CommandButton[] buttons = new CommandButton[0];
    [Configured]
    public Camera menuCamera;
    public bool isOpen;
    [Configured]
    public bool alignToScreenEdge;

    void Start()
    {
        var found = new List<CommandButton>();
        Collect(transform, found);
        buttons = found.ToArray();
        if (alignToScreenEdge && menuCamera != null)
        {
            Vector3 p = menuCamera.ScreenToWorldPoint(new Vector3(0f, (float)(Screen.height / 2), 1f));
            transform.position = new Vector3(p.x + 100f, p.y, transform.position.z);
        }
    }

    // The buttons on this object and its active children, depth first.
    static void Collect(Transform at, List<CommandButton> found)
    {
        found.AddRange(at.GetComponents<CommandButton>());
        for (int i = 0; i < at.childCount; i++)
        {
            Transform child = at.GetChild(i);
            if (child.gameObject.activeSelf)
                Collect(child, found);
        }
    }

    public void Open(AIStrategist agent)
    {
        if (isOpen)
        {
            Debug.LogWarning("CommandMenu: already open; the buttons keep their alliance.");
            return;
        }
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].Open(agent);
        }
        isOpen = true;
    }

    public void Close()
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                buttons[i].Close();
        }
        isOpen = false;
    }
}
