using System;
using System.Collections;
using VornaEngine;

// The event ticker and the alliance news: two banners, each with a first-in first-out queue
// and one coroutine working through it; callers only add entries. The head of a queue is the
// entry on display, and leaves it at the end of its display.
//
// A worker takes out only the entry it showed, and only then starts the next worker: after
// ClearQueues an event queued meanwhile has its own worker, so an old worker that ends finds
// another entry at the head and leaves it (and its worker) alone.
public partial class GameController
{
    // Kinds 3 to 6 that waited longer than this are dropped unseen.
    public const double EventExpirySeconds = 8.0;
    public const float NewsSeconds = 8f;

    // The clock events are stamped with; tests replace it. The engine's real time since start-up
    // rather than the calendar: it never jumps, and a headless run keeps it on its virtual clock,
    // so which events expire does not hang on the machine's speed.
    internal static Func<DateTime> Clock = EngineClock;

    public static DateTime EngineClock()
    {
        return DateTime.MinValue.AddSeconds((double)Time.realtimeSinceStartup);
    }

    public void EnqueueEvent(string subject, string detail, int kind)
    {
        eventQueue.Enqueue(
            new QueuedEvent { subject = subject, detail = detail, kind = kind, posted = Clock() });
        if (eventQueue.Count == 1)
            StartCoroutine(ProcessEventQueue());
    }

    public void EnqueueAllianceNews(int alliance, bool joined)
    {
        newsQueue.Enqueue(new AllianceNewsEntry { alliance = alliance, joined = joined });
        if (newsQueue.Count == 1)
            StartCoroutine(ProcessAllianceNews());
    }

    public void ClearQueues()
    {
        if (eventQueue.Count > 0)
            eventQueue.Clear();
        if (newsQueue.Count > 0)
            newsQueue.Clear();
    }

    // One event per run.
    public IEnumerator ProcessEventQueue()
    {
        if (eventQueue.Count == 0)
            yield break;
        QueuedEvent shown = eventQueue.Peek();
        bool expired = (Clock() - shown.posted).TotalSeconds > EventExpirySeconds && shown.kind > 2;
        if (!expired)
        {
            string message = ShowEventKind(shown);
            SetTickerText(1, "");
            PlayClip(tickerAnimation, GameNames.TickerInClip);
            yield return new WaitForSeconds(0.3f);
            var letter = new WaitForSeconds(0.05f);
            for (int i = 0; i <= message.Length; i++)
            {
                SetTickerText(1, message.Substring(0, i) + Cursor);
                yield return letter;
            }
            float alpha = 1f;
            yield return new WaitForSeconds(2f);
            // Two real seconds on the engine's clock, also across a change of speed.
            var clock = new RealClock();
            do
            {
                TintTicker(alpha);
                yield return EndOfFrame;
                alpha -= (float)((double)clock.Step() * 0.5);
            } while (alpha > 0f);
            TintTicker(0f);
        }
        PlayClip(tickerAnimation, GameNames.TickerOutClip);
        bool removed = eventQueue.Count > 0 && ReferenceEquals(eventQueue.Peek(), shown);
        if (removed)
            eventQueue.Dequeue();
        TintTicker(1f);
        if (removed && eventQueue.Count > 0)
            StartCoroutine(ProcessEventQueue());
    }

    // The title, icons and sound of the event's kind; returns its message (empty for an unknown
    // kind, which keeps the previous title and icons).
    string ShowEventKind(QueuedEvent shown)
    {
        string title, icon, badge;
        int soundId;
        string message;
        switch (shown.kind)
        {
        case 1:
            title = "A";
            message = shown.subject + TickerText("1");
            icon = GameNames.TickerStrikeIcon;
            badge = GameNames.BadgeAttackSprite;
            soundId = 1;
            break;
        case 2:
            title = "B";
            message = shown.subject + TickerText("2");
            icon = GameNames.TickerNewsIcon;
            badge = GameNames.BadgeAttackSprite;
            soundId = 8;
            break;
        case 3:
            title = "A";
            message = TickerText("3");
            icon = GameNames.TickerStrikeIcon;
            badge = GameNames.BadgeNoticeSprite;
            soundId = 1;
            break;
        case 4:
            title = "D";
            message = shown.subject + TickerText("4a") + shown.detail + TickerText("4b");
            icon = GameNames.TickerStrikeIcon;
            badge = GameNames.BadgeWeaponSprite;
            soundId = 1;
            break;
        case 5:
            title = "E";
            message = shown.subject + TickerText("5");
            icon = GameNames.TickerNewsIcon;
            badge = GameNames.BadgeScienceSprite;
            soundId = 8;
            break;
        case 6:
            title = "F";
            message = shown.subject + TickerText("6a") + shown.detail + TickerText("6b");
            icon = GameNames.TickerStrikeIcon;
            badge = GameNames.BadgeWeaponSprite;
            soundId = 1;
            break;
        default:
            return "";
        }
        SetTickerText(0, TickerTitle(title));
        if (tickerIcons.Length > 1)
        {
            SetSprite(tickerIcons[0], icon);
            SetSprite(tickerIcons[1], badge);
        }
        if (sound != null)
            sound.PlaySound(soundId);
        return message;
    }

    static string TickerText(string key)
    {
        return TextOf("tickerTexts", key);
    }

    static string TickerTitle(string key)
    {
        return TextOf("tickerTitles", key);
    }

    static string TextOf(string table, string key)
    {
        object texts;
        object text = null;
        if (GameTexts.Section("flow").TryGetValue(table, out texts) &&
            texts is System.Collections.Generic.Dictionary<string, object>)
            ((System.Collections.Generic.Dictionary<string, object>)texts).TryGetValue(key, out text);
        return text as string ?? "";
    }

    void SetTickerText(int index, string text)
    {
        if (index < tickerTexts.Length && tickerTexts[index] != null)
        {
            tickerTexts[index].text = text;
            tickerTexts[index].Commit();
        }
    }

    // White at the alpha on the two icons and the two texts.
    void TintTicker(float alpha)
    {
        Color color = new Color(1f, 1f, 1f, alpha);
        for (int i = 0; i < tickerIcons.Length; i++)
        {
            if (tickerIcons[i] != null)
                tickerIcons[i].color = color;
        }
        for (int i = 0; i < tickerTexts.Length; i++)
        {
            if (tickerTexts[i] != null)
            {
                tickerTexts[i].color = color;
                tickerTexts[i].Commit();
            }
        }
    }

    static void PlayClip(Animation animation, string clip)
    {
        if (animation != null)
            animation.Play(clip);
    }

    // One news entry per run: the alliance's picture and a line that it joined or left, fading
    // over 8 game seconds (the picture in the second half, the text in the last quarter).
    public IEnumerator ProcessAllianceNews()
    {
        newsBusy = true;
        if (newsQueue.Count == 0)
            yield break;
        AllianceNewsEntry shown = newsQueue.Peek();
        string name = GameTexts.Get("flow", "newsDefault");
        if (shown.alliance >= 1 && shown.alliance <= AllianceCount)
        {
            SetSprite(newsPicture, AlliancePicture(shown.alliance));
            name = AllianceName(shown.alliance);
        }
        string line = name + GameTexts.Get("flow", shown.joined ? "newsJoined" : "newsLeft");
        if (newsText != null)
            StartCoroutine(TypeText(line, newsText, TitleTyping));
        if (sound != null)
            sound.PlaySound(7);
        SetNewsRenderers(true);
        for (float t = 0f; t < NewsSeconds; t += Time.deltaTime)
        {
            float k = t / NewsSeconds;
            TintNews(2f - 2f * k, 4f - 4f * k, Mathf.Min(0.5f, 4f - 4f * k));
            yield return EndOfFrame;
        }
        TintNews(0f, 0f, 0f);
        SetNewsRenderers(false);
        bool removed = newsQueue.Count > 0 && ReferenceEquals(newsQueue.Peek(), shown);
        if (removed)
            newsQueue.Dequeue();
        if (removed && newsQueue.Count > 0)
            StartCoroutine(ProcessAllianceNews());
    }

    void TintNews(float picture, float text, float back)
    {
        if (newsPicture != null)
            newsPicture.color = new Color(1f, 1f, 1f, picture);
        if (newsText != null)
        {
            newsText.color = new Color(1f, 1f, 1f, text);
            newsText.Commit();
        }
        if (newsBack != null)
            newsBack.color = new Color(1f, 1f, 1f, back);
    }

    void SetNewsRenderers(bool enabled)
    {
        SetRendererEnabled(newsPicture, enabled);
        SetRendererEnabled(newsText, enabled);
        SetRendererEnabled(newsBack, enabled);
    }

    internal static void SetRendererEnabled(Component component, bool enabled)
    {
        if (component == null)
            return;
        Renderer renderer = component.GetComponent<Renderer>();
        if (renderer != null)
            renderer.enabled = enabled;
    }
}
