using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// A list of texts shown as labels round the object's centre, one every 0.1 s, each turned a step
// further about the z axis and typed out by the game controller; an empty text leaves a wider gap
// and starts a new group, whose first label uses its own prefab.
public class RadialLabelList : MonoBehaviour
{
    public const float LabelPause = 0.1f;
    public const float TypingSeconds = 0.05f;

    [Configured]
    public GameObject itemPrefab;
    [Configured]
    public GameObject groupStartPrefab;
    [Configured]
    public string[] labels;
    public GameController controller;
    public Behaviour toggledBehaviour;
    [Configured]
    public float startAngle;
    public float angle;
    [Configured]
    public float step;
    [Configured]
    public float gapStep;
    public bool groupStart = true;

    void Start()
    {
        ResetAngle();
        FindController();
    }

    public void ResetAngle()
    {
        angle = startAngle;
    }

    public void FindController()
    {
        SceneBootstrap bootstrap = SceneBootstrap.Instance;
        if (bootstrap != null && bootstrap.GameController != null)
            controller = bootstrap.GameController;
    }

    public IEnumerator Build()
    {
        Clear();
        if (toggledBehaviour != null)
            toggledBehaviour.enabled = true;
        angle = startAngle;
        WaitForSeconds pause = new WaitForSeconds(LabelPause);
        int count = labels != null ? labels.Length : 0;
        for (int i = 0; i < count; i++)
        {
            if (string.IsNullOrEmpty(labels[i]))
            {
                angle += gapStep;
                groupStart = true;
                continue;
            }
            GameObject prefab = groupStart ? groupStartPrefab : itemPrefab;
            GameObject label = (GameObject)Instantiate(prefab, transform.position, transform.rotation);
            Transform placed = label.transform;
            Vector3 euler = placed.localEulerAngles;
            placed.localEulerAngles = new Vector3(0f, 0f, euler.z + angle);
            placed.parent = transform;
            angle += step;
            Transform textChild = placed.Find(GameNames.LabelTextChild);
            plkTextMesh text = textChild != null ? textChild.GetComponent<plkTextMesh>() : null;
            if (text == null)
                Debug.LogError("RadialLabelList: the label prefab " + prefab.name + " has no text child " + GameNames.LabelTextChild);
            else if (controller != null)
                StartCoroutine(controller.TypeText(labels[i], text, TypingSeconds));
            groupStart = false;
            yield return pause;
        }
    }

    public void ClearNow()
    {
        Clear();
    }

    public void Clear()
    {
        groupStart = true;
        if (toggledBehaviour != null)
            toggledBehaviour.enabled = false;
        List<GameObject> children = new List<GameObject>();
        foreach (Transform child in transform)
            children.Add(child.gameObject);
        for (int i = 0; i < children.Count; i++)
            Destroy(children[i]);
    }
}
