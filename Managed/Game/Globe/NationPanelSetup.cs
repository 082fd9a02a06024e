using System.Collections.Generic;
using VornaEngine;

// Links each tagged nation to its info panel (its child of the fixed panel name) at start and
// names the panel after the nation.
public class NationPanelSetup : MonoBehaviour
{
    // Grows to the tagged nations of the scene.
    public List<Nation> nations = new List<Nation>();

    void Start()
    {
        LinkPanels();
    }

    public void LinkPanels()
    {
        nations.Clear();
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(GameNames.NationTag);
        for (int i = 0; i < tagged.Length; i++)
            nations.Add(tagged[i].GetComponent<Nation>());
        for (int i = 0; i < nations.Count; i++)
        {
            Nation nation = nations[i];
            if (nation == null)
                continue;
            Transform child = nation.transform.Find(GameNames.NationPanelObject);
            nation.infoPanel = child != null ? child.GetComponent<TextPanel>() : null;
            if (nation.infoPanel != null)
                nation.infoPanel.gameObject.name = GameNames.NationPanelPrefix + nation.gameObject.name;
        }
    }
}
