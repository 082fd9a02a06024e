using System;
using System.Collections;
using System.Globalization;
using VornaEngine;

// The 19 help pages: their titles and texts, which of them the player has seen (kept in the
// mirrored preferences until the help is reset), and the lists of pages shown one at a time in
// the message dialog while the game is paused. A list in progress lives only in the chain of the
// dialog's callbacks: each shown page holds the callback for the rest.
public class StringTables
{
    public const int PageCount = 19;

    public static readonly string[] pageTitles = GameTexts.List("help", "titles");
    public static readonly string[] pageTexts = GameTexts.List("help", "texts");
    public static readonly StringTables Instance = new StringTables();

    public readonly string[] pageKeys = new string[PageCount];
    public readonly int[] pageUnseen = new int[PageCount];
    public GameController gameController;

    StringTables()
    {
        Init();
    }

    // Reads the pages' flags from the preferences again.
    public void Init()
    {
        for (int i = 0; i < PageCount; i++)
        {
            pageKeys[i] = PageKey(i);
            pageUnseen[i] = CloudPrefs.GetInt(pageKeys[i], 1);
        }
    }

    // The key of the page at index i (page i + 1).
    public static string PageKey(int index)
    {
        return GameNames.HelpPageKeyPrefix + index.ToString(CultureInfo.InvariantCulture) +
               GameNames.HelpPageKeySuffix;
    }

    public void ResetPages()
    {
        for (int i = 0; i < PageCount; i++)
        {
            CloudPrefs.DeleteKey(PageKey(i));
            pageUnseen[i] = 1;
        }
    }

    public void MarkPageSeen(int page)
    {
        pageUnseen[page - 1] = 0;
        CloudPrefs.SetInt(pageKeys[page - 1], 0);
    }

    public bool IsUnseen(int page)
    {
        return page >= 1 && page <= PageCount && pageUnseen[page - 1] == 1;
    }

    public void ClosePage()
    {
        if (SceneBootstrap.Instance != null)
            SceneBootstrap.Instance.HideMessage();
    }

    // Shows the list's first page when it is unseen (pausing the game first when asked).
    public void ShowPages(int[] pages, bool pause)
    {
        if (pages == null || pages.Length == 0 || !IsUnseen(pages[0]))
            return;
        int page = pages[0];
        if (pause)
            Pause();
        Texture picture = Resources.Load(GameNames.HelpPicturePrefix +
                                         page.ToString(CultureInfo.InvariantCulture)) as Texture;
        Action<string> closed;
        if (pages.Length == 1)
            closed = label => OnLastPageClosed(page);
        else
        {
            int[] rest = new int[pages.Length - 1];
            Array.Copy(pages, 1, rest, 0, rest.Length);
            closed = label => OnPageClosed(page, rest);
        }
        if (SceneBootstrap.Instance != null)
            SceneBootstrap.Instance.ShowMessage(pageTitles[page - 1], pageTexts[page - 1], picture, closed);
    }

    void OnLastPageClosed(int page)
    {
        MarkPageSeen(page);
        ClosePage();
        Resume();
    }

    // The next page replaces this one. A list that goes on to a page already seen ends here, as
    // after its last page: the dialog closes and the game resumes.
    void OnPageClosed(int page, int[] rest)
    {
        MarkPageSeen(page);
        if (IsUnseen(rest[0]))
            ShowPages(rest, false);
        else
        {
            ClosePage();
            Resume();
        }
    }

    void Pause()
    {
        gameController = SceneBootstrap.Instance != null ? SceneBootstrap.Instance.GameController : null;
        if (gameController != null)
            gameController.PauseGame();
        else
            Debug.Log("StringTables: no game controller to pause.");
    }

    void Resume()
    {
        if (gameController != null)
            gameController.ResumeGame();
        else
            Debug.Log("StringTables: no game controller to pause.");
    }

    // The whole list or nothing: when every page is unseen, the game pauses, the help intro
    // plays (at twice real time under the slow motion) and the pages follow. The second argument
    // has no effect.
    public IEnumerator ShowPagesAnimated(int[] pages, bool unused)
    {
        for (int i = 0; i < pages.Length; i++)
        {
            if (!IsUnseen(pages[i]))
                yield break;
        }
        Pause();
        GameObject intro = GameObject.Find(GameNames.HelpIntroObject);
        Animation animation = intro != null ? intro.GetComponent<Animation>() : null;
        if (animation != null)
        {
            animation.Play(GameNames.HelpIntroClip);
            AnimationState state = animation[GameNames.HelpIntroClip];
            if (state != null)
                state.speed = (float)(2.0 / Time.timeScale);
            while (animation.isPlaying)
                yield return GameController.EndOfFrame;
            animation.Play(GameNames.HelpOutroClip);
        }
        ShowPages(pages, false);
    }
}
