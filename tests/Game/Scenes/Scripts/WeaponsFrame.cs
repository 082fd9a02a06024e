using VornaEngine;

// The weapons probe's scene seen from the side by a camera that is not the main one, so the
// beam shakes nothing and the frames drawn before the first random flicker are the same on every
// run: the frame of n = 5 shows the core growing and the four laser trails growing towards the
// central object, and the two missiles just launched. The lines use the level's material of the
// scenes' line shader, so the core runs from white to red and the trails from blue to pink.
public class WeaponsFrame : WeaponsProbe
{
    protected override Transform MakeCamera()
    {
        GameObject view = new GameObject("SideCamera", typeof(Camera));
        view.transform.position = new Vector3(9f, 4f, -1f);
        view.transform.rotation = Quaternion.LookRotation(new Vector3(0f, 0f, 6f) - view.transform.position);
        return view.transform;
    }

    protected override Material LineMaterial()
    {
        GameObject holder = GameObject.Find("LineHolder");
        return holder != null ? holder.renderer.sharedMaterial : SceneKit.EffectsMaterial();
    }
}
