using System.Text;
using VornaEngine;

// The player's long-term progress: games played and won per alliance slot, the unlock and
// milestone flags, the revealed letters of the puzzle and the completion percentage. Loads merge
// (a load never lowers a held counter or clears a held flag); counters and stored flags are kept
// through CloudPrefs, the letters in the device preferences. Main thread.
public class ProgressRecord : MonoBehaviour
{
    public const int SlotCount = 11;
    public const int FlagCount = 21;
    public const int ItemCount = 40;

    // The counter slot of each alliance number 1..11.
    static readonly int[] allianceSlots = { 0, 1, 2, 3, 4, 7, 9, 6, 8, 5, 10 };
    // The unlock flag of alliances 4..11.
    static readonly int[] unlockFlags = { 3, 6, 5, 9, 4, 8, 7, 10 };
    static readonly int[] storedFlags = { 0, 1, 2, 13, 14, 15, 16, 17 };
    // The alliance cards of a fresh unlock by won[0..4] reaching 2.
    static readonly int[] unlockCards = { 4, 5, 10, 7, 11 };

    public static ProgressRecord Instance { get; private set; }

    public string letters = "";
    public GameController gameController;
    public int[] played = new int[SlotCount];
    public int[] won = new int[SlotCount];
    public bool[] flags = new bool[FlagCount];
    public float completion;
    public int repairDone;
    // Set once the cloud has told of a change: its values are here, so the repair can trust them.
    bool cloudHeardFrom;

    public static int SlotOfAlliance(int alliance)
    {
        return alliance >= 1 && alliance <= SlotCount ? allianceSlots[alliance - 1] : -1;
    }

    public static string PlayedKey(int slot)
    {
        return GameNames.PlayedKeyPrefix + slot;
    }

    public static string WonKey(int slot)
    {
        return GameNames.WonKeyPrefix + slot;
    }

    public static string FlagKey(int flag)
    {
        return GameNames.FlagKeyPrefix + flag;
    }

    void Awake()
    {
        Instance = this;
        repairDone = PlayerPrefs.GetInt(GameNames.RepairMarkerKey);
    }

    void Start()
    {
        if (SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
    }

    // The controller from the bootstrap, also when this record started before the bootstrap
    // chose its layout.
    GameController Controller
    {
        get {
            if (gameController == null && SceneBootstrap.Instance != null)
                gameController = SceneBootstrap.Instance.GameController;
            return gameController;
        }
    }

    public void Load()
    {
        for (int k = 0; k < SlotCount; k++)
            played[k] = Mathf.Max(CloudPrefs.GetInt(PlayedKey(k), 0), played[k]);
        for (int k = 0; k < SlotCount; k++)
            won[k] = Mathf.Max(CloudPrefs.GetInt(WonKey(k), 0), won[k]);
        for (int f = 0; f <= 2; f++)
            if (GetFlag(FlagKey(f)))
                flags[f] = true;
        DeriveFlags();
        for (int f = 13; f <= 17; f++)
            if (GetFlag(FlagKey(f)))
                flags[f] = true;
        MigrateLetters();
        if (repairDone == 0 && cloudHeardFrom)
        {
            RepairRecord();
            repairDone = 1;
            PlayerPrefs.SetInt(GameNames.RepairMarkerKey, 1);
        }
        string stored = CloudPrefs.GetString(GameNames.LettersKey, letters);
        if (stored != null && stored.Length > letters.Length)
            letters = stored;
        UpdateCompletion();
    }

    // A load after the cloud store reported a change; the first one may run the repair.
    public void LoadAfterCloudChange()
    {
        cloudHeardFrom = true;
        Load();
    }

    void DeriveFlags()
    {
        flags[3] = won[0] > 1;
        flags[4] = flags[0];
        flags[5] = flags[1];
        flags[6] = won[1] > 1;
        flags[7] = won[2] > 1;
        flags[8] = flags[2];
        flags[9] = won[3] > 1;
        flags[10] = won[4] > 1;
        int total = TotalGamesPlayed();
        flags[18] = total > 10;
        flags[19] = total > 20;
        flags[20] = total > 50;
        flags[11] =
            flags[3] && flags[6] && flags[7] && flags[4] && flags[5] && flags[8] && flags[9] && flags[10];
        bool everyWin = true;
        for (int k = 0; k < SlotCount; k++)
            everyWin &= won[k] > 0;
        flags[12] = everyWin;
    }

    // The revealed letters under the older key become the record's letters: the letters of the
    // puzzle's table the old text holds, in the table's order. Without the old key nothing is
    // revealed, so there is nothing to move.
    void MigrateLetters()
    {
        if (CloudPrefs.HasKey(GameNames.LettersKey))
            return;
        if (!CloudPrefs.HasKey(GameNames.OldLettersKey) && !PlayerPrefs.HasKey(GameNames.OldLettersKey))
            return;
        Debug.Log("ProgressRecord: moving the revealed letters to their new key");
        string old = CloudPrefs.GetString(GameNames.OldLettersKey, "") ?? "";
        string all = Controller != null ? Controller.LetterTableKeys() : "";
        StringBuilder revealed = new StringBuilder();
        foreach (char c in all)
            if (old.IndexOf(c) >= 0)
                revealed.Append(c);
        CloudPrefs.SetString(GameNames.LettersKey, revealed.ToString());
    }

    public void Save()
    {
        for (int k = 0; k < SlotCount; k++)
            CloudPrefs.SetInt(PlayedKey(k), played[k]);
        for (int k = 0; k < SlotCount; k++)
        {
            if (k < unlockCards.Length && won[k] == 2 && CloudPrefs.GetInt(WonKey(k), 0) == 1 &&
                Controller != null)
                StartCoroutine(GameController.ShowAllianceCard(Controller, unlockCards[k]));
            CloudPrefs.SetInt(WonKey(k), won[k]);
        }
        foreach (int f in storedFlags)
            SetFlag(FlagKey(f), flags[f]);
        PlayerPrefs.SetString(GameNames.LettersKey, letters);
        UpdateCompletion();
    }

    public bool IsAllianceUnlocked(int alliance)
    {
        if (alliance >= 1 && alliance <= 3)
            return true;
        if (alliance >= 4 && alliance <= 11)
            return flags[unlockFlags[alliance - 4]];
        return false;
    }

    public int CountUnlockedAlliances()
    {
        int count = 3;
        foreach (int f in unlockFlags)
            if (flags[f])
                count++;
        return count;
    }

    // Every slot counts, alliance 2's included.
    public int TotalGamesPlayed()
    {
        int total = 0;
        for (int k = 0; k < SlotCount; k++)
            total += played[k];
        return total;
    }

    // Items 0..17: flags 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 14..20, 13; items 18..39: played and
    // won of the slots 0..5, 9, 10, 6, 7, 8.
    static readonly int[] itemFlags = { 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 13 };
    static readonly int[] itemSlots = { 0, 1, 2, 3, 4, 5, 9, 10, 6, 7, 8 };

    public bool IsAchievementEarned(int item)
    {
        if (item < 0 || item >= ItemCount)
            return false;
        if (item < itemFlags.Length)
            return flags[itemFlags[item]];
        int counter = item - itemFlags.Length;
        int slot = itemSlots[counter / 2];
        return counter % 2 == 0 ? played[slot] > 0 : won[slot] > 0;
    }

    public bool HasMedalLevel(int level, int medal)
    {
        return level < MedalFactory.Create(medal).GetLevelCount();
    }

    public bool IsMedalLevelEarned(int level, int medal)
    {
        return MedalFactory.Create(medal).IsAchieved(level);
    }

    public string GetMedalLevelText(int level, int medal)
    {
        return MedalFactory.Create(medal).GetLevelText(level);
    }

    public static bool GetFlag(string key)
    {
        return CloudPrefs.GetInt(key, 0) > 0;
    }

    public static void SetFlag(string key, bool value)
    {
        CloudPrefs.SetInt(key, value ? 1 : 0);
    }

    // 2.5 per earned item: a full record gives exactly 100.
    public void UpdateCompletion()
    {
        completion = 0f;
        for (int i = 0; i < ItemCount; i++)
            if (IsAchievementEarned(i))
                completion += 2.5f;
    }

    // The one-time repair of records that older versions left inconsistent. It runs after the
    // cloud's values have arrived; each fix lands in the device preferences, and the closing save
    // writes the repaired record through to both stores.
    public void RepairRecord()
    {
        for (int k = 0; k < SlotCount; k++)
            if (won[k] > 0 && played[k] <= 0)
            {
                Debug.Log("ProgressRecord: wins without games in slot " + k);
                won[k] = 0;
                PlayerPrefs.SetInt(WonKey(k), 0);
            }
        for (int k = 0; k < SlotCount; k++)
            if (won[k] > played[k])
            {
                Debug.Log("ProgressRecord: more wins than games in slot " + k);
                won[k] = played[k];
                PlayerPrefs.SetInt(WonKey(k), won[k]);
            }
        int[] derivedUnlocks = { 3, 6, 7, 9, 10 };
        for (int i = 0; i < derivedUnlocks.Length; i++)
            if (flags[derivedUnlocks[i]] && won[i] < 2)
            {
                Debug.Log("ProgressRecord: unlock flag " + derivedUnlocks[i] + " without its wins");
                flags[derivedUnlocks[i]] = false;
            }
        for (int f = 0; f <= 2; f++)
            if (flags[f] && played[f] <= 0)
            {
                Debug.Log("ProgressRecord: region flag " + f + " without games");
                flags[f] = false;
                PlayerPrefs.SetInt(FlagKey(f), 0);
            }
        int[] copies = { 4, 5, 8 };
        for (int f = 0; f <= 2; f++)
            if (!flags[f] && flags[copies[f]])
            {
                Debug.Log("ProgressRecord: copy flag " + copies[f] + " without its region flag");
                flags[copies[f]] = false;
            }
        // The unlock flags in the order of the slots 3..10 of the alliances they unlock.
        int[] slotUnlocks = { 3, 6, 7, 4, 5, 8, 9, 10 };
        for (int i = 0; i < slotUnlocks.Length; i++)
        {
            int slot = 3 + i;
            if (flags[slotUnlocks[i]])
                continue;
            if (played[slot] > 0)
            {
                Debug.Log("ProgressRecord: games of locked slot " + slot);
                played[slot] = 0;
                PlayerPrefs.SetInt(PlayedKey(slot), 0);
            }
            if (won[slot] > 0)
            {
                Debug.Log("ProgressRecord: wins of locked slot " + slot);
                won[slot] = 0;
                PlayerPrefs.SetInt(WonKey(slot), 0);
            }
        }
        Debug.Log("ProgressRecord: repair done");
        Save();
    }
}
