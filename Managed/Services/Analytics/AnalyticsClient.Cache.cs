using System;
using System.Collections;
using System.Globalization;
using System.IO;
using System.Text;
using VornaEngine;

namespace Services.Analytics
{
// The offline cache and the connectivity monitor.
//
// Cache file: one record a line, appended: "1" TAB <ms since 1970 UTC> TAB <hit> LF. Two counters
// in the preferences count the records written and the records consumed by replay since the
// cache was last cleared. A consumed record gets the marker "0" in place, in the file, as it is
// taken; the file is flushed with every record written. When the counters are first read they
// are reconciled with the file (its records, and how far its marks go), so a killed run, whose
// preferences reach the disk only when they are saved, neither loses nor repeats records. A
// damaged record is skipped and counted consumed; the rest of the cache stays.
//
// The monitor probes the endpoint with a non-interaction screen view (at most one probe per
// ProbeWindow seconds, and none while hits are off) and, once an answer starting with "GIF"
// verified it, replays the cached hits one by one with their queue time. A hit whose answer
// fails goes back into the cache without the queue time and cache buster it was sent with.
public partial class AnalyticsClient
{
    const string RecordMarker = "1\t";
    const byte PendingMarkerByte = (byte)'1';
    const byte ConsumedMarkerByte = (byte)'0';
    const char FieldSeparator = '\t';
    const char LineTerminator = '\n';
    const int ShortestRecord = 20;
    const string WrittenCountKey = "TvxAnalyticsCacheWritten";
    const string SentCountKey = "TvxAnalyticsCacheSent";

    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    static readonly UTF8Encoding CacheEncoding = new UTF8Encoding(false);

    string cachePath = "";
    bool cacheEnabled;
    StreamReader cacheReader;
    // The byte offset in the file of the line the reader gives next.
    long readerOffset;
    StreamWriter cacheWriter;
    int writtenCount = -1;
    int sentCount = -1;
    AnalyticsNetState netState = AnalyticsNetState.Offline;
    int monitorGeneration;
    float lastProbeTime = float.NegativeInfinity;

    float pauseIdle = 5f;
    float pauseBusy = 0.25f;
    float pauseAfterError = 20f;
    float pauseAfterMismatch = 10f;
    float pauseBetweenHits = 1f;

    // The shortest time between two probes: the longer of the two pauses before a new one.
    float ProbeWindow
    {
        get {
            return Math.Max(pauseAfterError, pauseAfterMismatch);
        }
    }

    public int PendingHitCount()
    {
        LoadCounters();
        return writtenCount - sentCount;
    }

    public bool HasCachedHits()
    {
        if (!IsOnline() || disabled)
            return false;
        LoadCounters();
        return writtenCount > sentCount;
    }

    public bool IsBusy()
    {
        return currentHitType != AnalyticsHitType.None || builder.Length > 0;
    }

    public bool WriteToCache(string text)
    {
        CloseReader();
        // Counted from the file as it was, before this record joins it.
        LoadCounters();
        if (cacheWriter == null)
        {
            try
            {
                cacheWriter = new StreamWriter(
                    new FileStream(cachePath, FileMode.Append, FileAccess.Write, FileShare.Read),
                    CacheEncoding);
                cacheWriter.AutoFlush = false;
                cacheWriter.NewLine = LineTerminator.ToString();
            }
            catch (Exception exception)
            {
                cacheWriter = null;
                ResetHit();
                Debug.LogWarning("Analytics: the offline cache " + cachePath + " cannot be written (" +
                                 exception.Message + "); the hit is dropped.");
                return false;
            }
        }
        long now = CurrentMillis();
        try
        {
            cacheWriter.Write(RecordMarker);
            cacheWriter.Write(now.ToString(CultureInfo.InvariantCulture));
            cacheWriter.Write(FieldSeparator);
            cacheWriter.Write(text);
            cacheWriter.Write(LineTerminator);
            cacheWriter.Flush();
        }
        catch (Exception)
        {
            return false;
        }
        CountWritten();
        return true;
    }

    // Replays the next cached record; false when there was none to send (or it was skipped).
    public bool SendNextCachedHit()
    {
        if (!HasCachedHits() || IsBusy())
            return false;
        CloseWriter();
        if (cacheReader == null && !OpenReader())
        {
            ClearCache();
            return false;
        }
        long now = CurrentMillis();
        long lineOffset = readerOffset;
        string line;
        try
        {
            line = cacheReader.ReadLine();
        }
        catch (Exception)
        {
            // Unreadable here: skip the record, read on from a fresh reader next time.
            CloseReader();
            return SkipRecord();
        }
        if (line == null)
        {
            // The file holds fewer records than were counted: nothing is left to send.
            ClearCache();
            return false;
        }
        readerOffset += CacheEncoding.GetByteCount(line) + 1;
        MarkConsumed(lineOffset);
        if (line.Length < ShortestRecord)
            return SkipRecord();
        string[] fields = line.Split(FieldSeparator);
        long written;
        if (fields.Length != 3 || fields[0] + FieldSeparator != RecordMarker ||
            !long.TryParse(fields[1], NumberStyles.Integer, CultureInfo.InvariantCulture, out written))
            return SkipRecord();

        ResetHit();
        builder.Append(fields[2]);
        long waited = now - written;
        if (waited >= 0)
            AppendPair("qt", ((int)Math.Min(waited, int.MaxValue)).ToString(CultureInfo.InvariantCulture));
        CountSent();
        Send(false);
        if (sentCount >= writtenCount)
            ClearCache();
        return true;
    }

    bool SkipRecord()
    {
        CountSent();
        if (sentCount >= writtenCount)
            ClearCache();
        return false;
    }

    bool OpenReader()
    {
        try
        {
            cacheReader = new StreamReader(
                new FileStream(cachePath, FileMode.Open, FileAccess.Read, FileShare.ReadWrite), CacheEncoding,
                false);
            readerOffset = 0;
            for (int i = 0; i < sentCount; i++)
            {
                string skipped = cacheReader.ReadLine();
                if (skipped == null)
                    return false;
                readerOffset += CacheEncoding.GetByteCount(skipped) + 1;
            }
            return true;
        }
        catch (Exception)
        {
            CloseReader();
            return false;
        }
    }

    // Turns the pending marker of the record at the offset into the consumed one; a record whose
    // first byte is not the pending marker (damaged, or the offset lost its way) is left alone.
    void MarkConsumed(long offset)
    {
        try
        {
            using (FileStream file =
                       new FileStream(cachePath, FileMode.Open, FileAccess.ReadWrite, FileShare.ReadWrite))
            {
                file.Position = offset;
                if (file.ReadByte() != PendingMarkerByte)
                    return;
                file.Position = offset;
                file.WriteByte(ConsumedMarkerByte);
            }
        }
        catch (Exception)
        {
            // The counter still counts it; only a kill before the next save would repeat it.
        }
    }

    public void ClearCache()
    {
        CloseReader();
        CloseWriter();
        bool deleted;
        try
        {
            if (cachePath.Length > 0)
                File.Delete(cachePath);
            deleted = true;
        }
        catch (Exception)
        {
            deleted = false;
        }
        if (deleted)
        {
            PlayerPrefs.DeleteKey(WrittenCountKey);
            PlayerPrefs.DeleteKey(SentCountKey);
            PlayerPrefs.Save();
            writtenCount = 0;
            sentCount = 0;
        }
        else
        {
            // Later records go after the consumed ones.
            LoadCounters();
            sentCount = writtenCount;
            PlayerPrefs.SetInt(SentCountKey, sentCount);
            PlayerPrefs.Save();
        }
    }

    public void CloseFiles()
    {
        CloseReader();
        CloseWriter();
        PlayerPrefs.Save();
    }

    public void CloseReader()
    {
        if (cacheReader != null)
            cacheReader.Dispose();
        cacheReader = null;
    }

    public void CloseWriter()
    {
        if (cacheWriter != null)
        {
            try
            {
                cacheWriter.Dispose();
            }
            catch (Exception)
            {
            }
        }
        cacheWriter = null;
    }

    // The counters as stored, raised to what the file shows: its records, and the records up to its
    // last consumed mark.
    void LoadCounters()
    {
        if (writtenCount >= 0 && sentCount >= 0)
            return;
        int written = PlayerPrefs.GetInt(WrittenCountKey, 0);
        int sent = PlayerPrefs.GetInt(SentCountKey, 0);
        int records;
        int consumed;
        if (CountRecords(out records, out consumed))
        {
            written = Math.Max(written, records);
            sent = Math.Max(sent, consumed);
        }
        writtenCount = written;
        sentCount = Math.Min(sent, written);
    }

    bool CountRecords(out int records, out int consumed)
    {
        records = 0;
        consumed = 0;
        if (cachePath.Length == 0 || !File.Exists(cachePath))
            return false;
        try
        {
            using (StreamReader reader = new StreamReader(
                       new FileStream(cachePath, FileMode.Open, FileAccess.Read, FileShare.ReadWrite),
                       CacheEncoding, false))
            {
                string line;
                while ((line = reader.ReadLine()) != null)
                {
                    records++;
                    if (line.Length > 0 && line[0] == (char)ConsumedMarkerByte)
                        consumed = records;
                }
            }
            return true;
        }
        catch (Exception)
        {
            return false;
        }
    }

    public void CountWritten()
    {
        LoadCounters();
        writtenCount++;
        PlayerPrefs.SetInt(WrittenCountKey, writtenCount);
    }

    public void CountSent()
    {
        LoadCounters();
        sentCount++;
        PlayerPrefs.SetInt(SentCountKey, sentCount);
    }

    public static long CurrentMillis()
    {
        return (long)(DateTime.UtcNow - Epoch).TotalMilliseconds;
    }

    public IEnumerator MonitorConnection()
    {
        return new MonitorConnectionTask(this);
    }

    // The monitor's steps; the task keeps the reachability it last saw.
    internal IEnumerator MonitorConnectionSteps(MonitorConnectionTask task)
    {
        int generation = monitorGeneration;
        task.seen = Application.internetReachability;
        netState = task.seen != NetworkReachability.NotReachable ? AnalyticsNetState.Unverified
                                                                 : AnalyticsNetState.Offline;
        // The caller of Initialize finishes first (the tracker restores the opt-out after it).
        yield return null;
        while (cacheEnabled && generation == monitorGeneration)
        {
            if (netState == AnalyticsNetState.ProbeFailed)
            {
                yield return new WaitForSeconds(pauseAfterError);
                netState = AnalyticsNetState.Unverified;
            }
            else if (netState == AnalyticsNetState.ProbeMismatch)
            {
                yield return new WaitForSeconds(pauseAfterMismatch);
                netState = AnalyticsNetState.Unverified;
            }
            if (generation != monitorGeneration)
                yield break;
            NetworkReachability now = Application.internetReachability;
            if (now != task.seen)
            {
                netState = now != NetworkReachability.NotReachable ? AnalyticsNetState.Unverified
                                                                   : AnalyticsNetState.Offline;
                task.seen = now;
            }
            if (netState == AnalyticsNetState.Unverified)
            {
                if (IsBusy())
                {
                    yield return new WaitForSeconds(pauseBusy);
                    continue;
                }
                // No probe leaves for a user who switched hits off, or without an endpoint.
                if (disabled || !HasEndpoint())
                {
                    yield return new WaitForSeconds(pauseIdle);
                    continue;
                }
                float sinceProbe = Time.time - lastProbeTime;
                if (sinceProbe < ProbeWindow)
                {
                    yield return new WaitForSeconds(ProbeWindow - sinceProbe);
                    continue;
                }
                lastProbeTime = Time.time;
                StartHit(AnalyticsHitType.ScreenView);
                AddNonInteraction();
                AppendStandingParameters();
                WWW probe = Send(true);
                if (probe == null)
                {
                    netState = AnalyticsNetState.ProbeFailed;
                    continue;
                }
                yield return probe;
                string error = probe.error;
                byte[] answer = probe.bytes;
                probe.Dispose();
                if (generation != monitorGeneration)
                    yield break;
                if (!string.IsNullOrEmpty(error))
                {
                    netState = AnalyticsNetState.ProbeFailed;
                    continue;
                }
                if (!IsGifAnswer(answer))
                {
                    netState = AnalyticsNetState.ProbeMismatch;
                    continue;
                }
                netState = AnalyticsNetState.Verified;
            }
            if (HasCachedHits() && netState == AnalyticsNetState.Verified)
            {
                if (IsBusy())
                    yield return new WaitForSeconds(pauseBusy);
                else
                {
                    SendNextCachedHit();
                    yield return new WaitForSeconds(pauseBetweenHits);
                }
            }
            else
                yield return new WaitForSeconds(pauseIdle);
        }
    }

    public IEnumerator SendAndVerify(string text)
    {
        return new SendAndVerifyTask(this, text);
    }

    internal IEnumerator SendAndVerifySteps(string text)
    {
        WWW request = MakeRequest(text);
        bool failed = true;
        if (request != null)
        {
            yield return request;
            if (!string.IsNullOrEmpty(request.error))
                netState = AnalyticsNetState.ProbeFailed;
            else if (IsGifAnswer(request.bytes))
                failed = false;
            else
                netState = AnalyticsNetState.ProbeMismatch;
            request.Dispose();
        }
        // Hits of a user who switched them off meanwhile are not kept.
        if (failed && !disabled && cacheEnabled)
            WriteToCache(WithoutReplayParameters(text));
    }

    // More than three bytes, the first three "GIF".
    static bool IsGifAnswer(byte[] answer)
    {
        return answer != null && answer.Length > 3 && answer[0] == 'G' && answer[1] == 'I' &&
               answer[2] == 'F';
    }

    // The hit as TryFlush cached it: a replay adds its queue time and a new cache buster again.
    internal static string WithoutReplayParameters(string text)
    {
        string[] pieces = text.Split('&');
        StringBuilder kept = new StringBuilder(text.Length);
        foreach (string piece in pieces)
        {
            if (piece.StartsWith("qt=", StringComparison.Ordinal) ||
                piece.StartsWith("z=", StringComparison.Ordinal))
                continue;
            if (kept.Length > 0)
                kept.Append('&');
            kept.Append(piece);
        }
        return kept.ToString();
    }
}
}
