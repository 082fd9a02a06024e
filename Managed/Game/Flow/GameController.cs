using System.Collections;
using System.Collections.Generic;
using VornaEngine;

// The main game controller, as far as the game's services need it so far: the letter puzzle's
// table, the alliance card a fresh unlock asks for, and the reload of the progress record when
// the cloud's values change. Its states, screens and menus are still to come.
public class GameController : MonoBehaviour
{
    // The puzzle's table from cipher letter to plain letter, 18 pairs in a fixed order.
    const string CipherLetters = "QXZJKVWYBFGHMPLDCU";
    const string PlainLetters = "AEIOURSTNLMDCBPGHK";

    public readonly List<KeyValuePair<string, string>> letterTable = new List<KeyValuePair<string, string>>();

    // The last alliance card asked for (0: none yet).
    public int lastAllianceCard;

    public GameController()
    {
        for (int i = 0; i < CipherLetters.Length; i++)
            letterTable.Add(new KeyValuePair<string, string>(CipherLetters.Substring(i, 1), PlainLetters.Substring(i, 1)));
    }

    // The cipher letters of the table, joined in its order.
    public string LetterTableKeys()
    {
        System.Text.StringBuilder keys = new System.Text.StringBuilder(letterTable.Count);
        foreach (KeyValuePair<string, string> pair in letterTable)
            keys.Append(pair.Key);
        return keys.ToString();
    }

    void OnEnable()
    {
        iCloudManager.KeyValueStoreDidChangeEvent += OnCloudValuesChanged;
    }

    void OnDisable()
    {
        iCloudManager.KeyValueStoreDidChangeEvent -= OnCloudValuesChanged;
    }

    void OnCloudValuesChanged(IList<object> keys)
    {
        if (ProgressRecord.Instance != null)
            ProgressRecord.Instance.LoadAfterCloudChange();
    }

    // The card that tells the player an alliance was unlocked. Only its request is there yet: it
    // is logged and remembered.
    public static IEnumerator ShowAllianceCard(GameController controller, int alliance)
    {
        controller.lastAllianceCard = alliance;
        Debug.Log("GameController: alliance card " + alliance);
        yield break;
    }
}
