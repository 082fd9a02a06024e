using System.Collections;
using VornaEngine;

// A lever turned by a toggle, a panel sliding up and down, an object dropping in and out, a shake.
public class plkUIDemoPopups : plkUIDemoBase
{
    public const float LeverAngle = -66f;
    public const float PanelDrop = -2.5f;

    public Transform shakeTarget;
    public Transform panel;
    public Transform dropObject;
    public Vector3 panelRest;

    public void LeverToggled(plkUIToggleButton button)
    {
        StartCoroutine(TweenAngleZ(button.transform, 0.5f, button.switchedOn ? LeverAngle : 0f));
    }

    Vector3 PanelBelow()
    {
        return new Vector3(panelRest.x, PanelDrop, panelRest.z);
    }

    public void ShowPanel()
    {
        Activate(panel);
        panel.position = PanelBelow();
        StartCoroutine(TweenPosition(panel, 0.15f, panelRest));
    }

    public IEnumerator HidePanel()
    {
        yield return StartCoroutine(TweenPosition(panel, 0.15f, PanelBelow()));
        Deactivate(panel);
    }

    public void HidePanelAnimated()
    {
        StartCoroutine(HidePanel());
    }

    public void HidePanelNow()
    {
        Deactivate(panel);
    }

    public IEnumerator Drop()
    {
        panelRest = panel.position;
        Deactivate(panel);
        Vector3 rest = dropObject.position;
        Vector3 up = dropObject.up;
        dropObject.position = rest + up * 10f;
        StartCoroutine(TweenPosition(dropObject, 1f, rest));
        yield return new WaitForSeconds(3f);
        StartCoroutine(TweenPosition(dropObject, 1f, rest - up * 10f));
    }

    public IEnumerator ShakeAndShow()
    {
        StartCoroutine(Shake(shakeTarget, 1f, Vector3.One, Vector3.One));
        yield return new WaitForSeconds(0.3f);
        ShowPanel();
    }

    public void DropNow()
    {
        StartCoroutine(Drop());
    }

    public void ShakeNow()
    {
        StartCoroutine(ShakeAndShow());
    }
}
