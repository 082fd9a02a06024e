using VornaEngine;

namespace Toolkit2DTests
{
// Reports the hop demo (Level/hop.json) under hop.txt's arrow keys: each hop asked for, the
// score label and whether the crate is still there.
public class HopShowcase : MonoBehaviour
{
    plkHopDemo m_Hop;
    float m_LastCooldown;
    int m_LastScore;

    // The scene tool places no rigidbodies: the hopper gets its body here, before the first
    // physics step, kept in the screen's plane. It floats (everything it touches is taken away,
    // a floor too) and slows down in the air.
    void Awake()
    {
        GameObject hopper = GameObject.Find("Hopper");
        Rigidbody body = hopper.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.drag = 2f;
        body.constraints = RigidbodyConstraints.FreezePositionZ | RigidbodyConstraints.FreezeRotationX |
                           RigidbodyConstraints.FreezeRotationY;
        m_Hop = hopper.GetComponent<plkHopDemo>();
    }

    void LateUpdate()
    {
        if (m_Hop.cooldown > m_LastCooldown)
            Debug.Log("Hop at frame " + Time.frameCount + " from " + m_Hop.transform.position.ToString());
        m_LastCooldown = m_Hop.cooldown;
        if (m_Hop.score != m_LastScore)
        {
            m_LastScore = m_Hop.score;
            Debug.Log("Score " + m_Hop.score + ", label '" + m_Hop.scoreLabel.text + "', crate there " +
                      (GameObject.Find("Crate") != null));
        }
    }
}
}
