using System.Collections;
using VornaEngine;

// A panel a nation spawns: it faces a named object of the scene and reveals up to three stages,
// one every 0.2 s of real time. Every requested stage switches its component on; only the highest
// requested one shows its object. Stage 3 is the alternative form of stage 2.
public class StagedRevealPanel : MonoBehaviour
{
    public const float StagePause = 0.2f;

    public Transform target;
    [Configured]
    public Behaviour[] stageComponents;
    [Configured]
    public GameObject[] stageObjects;
    [Configured]
    public float value;

    // The fifth flag is taken and has no effect.
    public IEnumerator Reveal(bool stage0, bool stage1, bool stage2, bool alternative, bool fifth)
    {
        for (int i = 0; i < stageComponents.Length; i++)
        {
            IRevealStage stage = stageComponents[i] as IRevealStage;
            if (stage != null)
                stage.RevealValue = value;
        }
        FaceTarget();
        if (stage0)
        {
            stageComponents[0].enabled = true;
            if (!stage1 && !stage2)
                ShowObject(0);
        }
        yield return new WaitForSeconds(StagePause * Time.timeScale);
        if (stage1)
        {
            stageComponents[1].enabled = true;
            if (!stage2)
                ShowObject(1);
        }
        yield return new WaitForSeconds(StagePause * Time.timeScale);
        if (stage2)
        {
            int shown = alternative ? 3 : 2;
            stageComponents[shown].enabled = true;
            ShowObject(shown);
        }
    }

    public void FaceTarget()
    {
        GameObject found = GameObject.Find(GameNames.RevealTargetObject);
        if (found == null)
            return;
        target = found.transform;
        transform.LookAt(target.position);
    }

    public void DisableAll()
    {
        for (int i = 0; i < stageComponents.Length; i++)
        {
            if (stageComponents[i] != null)
                stageComponents[i].enabled = false;
        }
    }

    void ShowObject(int i)
    {
        GameObject shown = stageObjects[i];
        shown.SetActiveRecursively(true);
        Renderer renderer = shown.GetComponent<Renderer>();
        if (renderer != null)
            renderer.enabled = true;
    }
}
