using VornaEngine;

// Gives the state of its animation's default clip a random speed.
public class RandomClipSpeed : MonoBehaviour
{
    public float minSpeed;
    public float maxSpeed;

    public RandomClipSpeed()
    {
        minSpeed = 0.7f;
        maxSpeed = 1.5f;
    }

    public virtual void Start()
    {
        Animation player = animation;
        player[player.clip.name].speed = Random.Range(minSpeed, maxSpeed);
    }
}
