using VornaEngine;

// Plays one of its clips, chosen at random, at a random speed.
public class RandomClipPlayer : MonoBehaviour
{
    public AnimationClip[] clips;
    public AnimationClip chosenClip;
    public float minSpeed;
    public float maxSpeed;

    public RandomClipPlayer()
    {
        minSpeed = 0.7f;
        maxSpeed = 1.5f;
    }

    public virtual void Start()
    {
        int i = Random.Range(0, clips.Length);
        chosenClip = clips[i];
        Animation player = animation;
        player.Play(chosenClip.name);
        player[chosenClip.name].speed = Random.Range(minSpeed, maxSpeed);
    }
}
