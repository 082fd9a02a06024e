using VornaEngine;

namespace Gestures.Demos
{
// A menu scene whose buttons come from a tree of game objects: a child with a scene entry loads
// that scene, a child with children opens its level, the back button goes up one level.
public class DemoMenu : MonoBehaviour
{
    const string kBackText = "Back";

    public GUIStyle titleStyle;
    public Transform rootNode;
    public float buttonHeight = 80f;
    public Rect screenArea = new Rect(0f, 0f, 600f, 400f);
    public float sideMargin = 30f;

    Transform currentNode;

    public Transform CurrentMenuNode
    {
        get {
            return currentNode;
        }
        set {
            currentNode = value;
        }
    }

    void Start()
    {
        currentNode = rootNode;
    }

    void OnGUI()
    {
        DemoScreenUI.ApplyVirtualScreen();
        GUIAutoLayout.BeginScreenArea(screenArea);
        GUIAutoLayout.BeginGroupA();
        GUIAutoLayout.AddLayoutEntry(sideMargin);
        if (currentNode != null)
            DrawColumn();
        GUIAutoLayout.AddLayoutEntry(sideMargin);
        GUIAutoLayout.EndGroupA();
        GUIAutoLayout.EndScreenArea();
    }

    void DrawColumn()
    {
        GUIAutoLayout.BeginGroupB();
        GUIAutoLayout.AddLayoutEntry(15f);
        GUIAutoLayout.Label(currentNode.name, titleStyle);
        // A pressed button may change the level: the children are those of the level drawn.
        Transform node = currentNode;
        for (int i = 0; i < node.childCount; ++i)
        {
            Transform child = node.GetChild(i);
            if (GUIAutoLayout.Button(child.name, GUIAutoLayout.FloatOption1(buttonHeight)))
                Select(child);
            GUIAutoLayout.AddLayoutEntry(5f);
        }
        GUIAutoLayout.AddStretchEntry();
        if (node != rootNode && node.parent != null)
        {
            if (GUIAutoLayout.Button(kBackText, GUIAutoLayout.FloatOption1(buttonHeight)))
                currentNode = node.parent;
            GUIAutoLayout.AddLayoutEntry(15f);
        }
        GUIAutoLayout.EndGroupB();
    }

    void Select(Transform child)
    {
        DemoMenuEntry entry = child.GetComponent<DemoMenuEntry>();
        if (entry != null && !string.IsNullOrEmpty(entry.sceneName))
            Application.LoadLevel(entry.sceneName);
        else if (child.childCount > 0)
            currentNode = child;
    }
}
}
