using VornaEngine;

// Gives every nation of the level the parts the generated globe leaves out (its nations are
// made after the level's own objects, which therefore cannot be placed under them or named in
// their fields): a copy of the template's launcher as the nation's child of the launcher's fixed
// name, facing away from the globe as the nation does, its flights under the level's spawn root;
// and the level's look for each material slot the nation has empty.
public class NationPartsSetup : MonoBehaviour
{
    public NationLauncher launcherTemplate;
    public Transform flightParent;
    public Material[] materials = new Material[5];

    void Awake()
    {
        if (launcherTemplate == null)
            Debug.LogError("NationPartsSetup: no launcher template");
        foreach (Object found in FindObjectsOfType(typeof(Nation)))
        {
            var nation = found as Nation;
            if (nation == null)
                continue;
            for (int slot = 0; slot < materials.Length && slot < nation.materials.Length; slot++)
            {
                if (nation.materials[slot] == null)
                    nation.materials[slot] = materials[slot];
            }
            if (nation.launcher == null && launcherTemplate != null)
                nation.launcher = MakeLauncher(nation.transform);
        }
    }

    NationLauncher MakeLauncher(Transform frame)
    {
        var made = (GameObject)Instantiate(launcherTemplate.gameObject, frame.position, frame.rotation);
        made.name = GameNames.NationLauncherObject;
        made.transform.parent = frame;
        NationLauncher launcher = made.GetComponent<NationLauncher>();
        launcher.launchUp = frame.up;
        if (flightParent != null)
            launcher.flightParent = flightParent;
        return launcher;
    }
}
