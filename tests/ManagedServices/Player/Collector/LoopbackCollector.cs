using System;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Reflection;
using System.Text;
using System.Threading;

// An analytics collection endpoint for the player tests, on 127.0.0.1 at an ephemeral port,
// which it prints as "PORT <n>" on its first line. It answers at most --max requests, the i-th
// by the i-th of --modes (the last one repeats) and logs each as one line to --log:
//   <index> TAB <mode> TAB <method> TAB <path> TAB <user agent> TAB <body>
// Modes: gif (a 43-byte GIF), gif3 (exactly "GIF"), 500 (a server error), reset (the connection
// is reset unanswered), delay:<ms> (a GIF after the pause). It ends after its last request,
// when its standard input closes (the test is gone) or after --lifetime seconds.
static class LoopbackCollector
{
    static readonly byte[] Gif = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
        0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
    };

    static int Main(string[] args)
    {
        string logPath = null;
        string[] modes = { "gif" };
        int max = 100;
        double lifetime = 120;
        for (int i = 0; i + 1 < args.Length; i += 2)
        {
            if (args[i] == "--log")
                logPath = args[i + 1];
            else if (args[i] == "--modes")
                modes = args[i + 1].Split(',');
            else if (args[i] == "--max")
                max = int.Parse(args[i + 1]);
            else if (args[i] == "--lifetime")
                lifetime = double.Parse(args[i + 1], System.Globalization.CultureInfo.InvariantCulture);
        }
        if (logPath == null)
            return 2;

        HttpListener listener = null;
        int port = 0;
        for (int attempt = 0; attempt < 20 && listener == null; attempt++)
        {
            port = FreePort();
            listener = new HttpListener();
            listener.Prefixes.Add("http://127.0.0.1:" + port + "/");
            try
            {
                listener.Start();
            }
            catch (HttpListenerException)
            {
                listener.Close();
                listener = null;
            }
        }
        if (listener == null)
            return 1;
        Console.Out.WriteLine("PORT " + port);
        Console.Out.Flush();

        Thread watcher = new Thread(() =>
        {
            try
            {
                while (Console.In.Read() >= 0)
                {
                }
            }
            catch (Exception)
            {
            }
            Stop(listener);
    });
    watcher.IsBackground = true;
    watcher.Start();
    Timer deadline = new Timer(state => Stop(listener), null, (int)(lifetime * 1000), Timeout.Infinite);
    try
    {
        for (int i = 0; i < max; i++)
        {
            HttpListenerContext context;
            try
            {
                context = listener.GetContext();
            }
            catch (Exception)
            {
                break;
            }
            Answer(context, i, modes[Math.Min(i, modes.Length - 1)], logPath);
        }
    }
    finally
    {
        deadline.Dispose();
        Stop(listener);
    }
    return 0;
}

static int FreePort()
{
    TcpListener probe = new TcpListener(IPAddress.Loopback, 0);
    probe.Start();
    int port = ((IPEndPoint)probe.LocalEndpoint).Port;
    probe.Stop();
    return port;
}

static void Stop(HttpListener listener)
{
    lock (listener)
    {
        try
        {
            if (listener.IsListening)
                listener.Stop();
            listener.Close();
        }
        catch (Exception)
        {
        }
    }
}

static void Answer(HttpListenerContext context, int index, string mode, string logPath)
{
    HttpListenerRequest request = context.Request;
    string body;
    using (StreamReader reader = new StreamReader(request.InputStream, Encoding.UTF8)) body =
        reader.ReadToEnd();
    string line = index + "\t" + mode + "\t" + request.HttpMethod + "\t" + request.RawUrl + "\t" +
                  Clean(request.UserAgent) + "\t" + Clean(body) + "\n";
    File.AppendAllText(logPath, line);
    HttpListenerResponse response = context.Response;
    try
    {
        if (mode == "reset")
        {
            Reset(context);
            return;
        }
        if (mode.StartsWith("delay:", StringComparison.Ordinal))
            Thread.Sleep(int.Parse(mode.Substring(6)));
        byte[] answer = Gif;
        if (mode == "gif3")
            answer = Encoding.ASCII.GetBytes("GIF");
        else if (mode == "500")
        {
            response.StatusCode = 500;
            answer = Encoding.ASCII.GetBytes("collector error");
        }
        response.ContentType = mode == "500" ? "text/plain" : "image/gif";
        response.ContentLength64 = answer.Length;
        response.OutputStream.Write(answer, 0, answer.Length);
        response.Close();
    }
    catch (Exception)
    {
        // The client went away.
    }
}

// Closes the connection with a reset. The listener's own Abort still answers (an empty 200),
// so the reset goes through the connection's socket.
static void Reset(HttpListenerContext context)
{
    const BindingFlags inside = BindingFlags.NonPublic | BindingFlags.Instance;
    FieldInfo connectionField = typeof(HttpListenerContext).GetField("cnc", inside);
    object connection = connectionField != null ? connectionField.GetValue(context) : null;
    if (connection != null)
    {
        foreach (FieldInfo field in connection.GetType().GetFields(inside))
        {
            Socket socket =
                typeof(Socket).IsAssignableFrom(field.FieldType) ? (Socket)field.GetValue(connection) : null;
            if (socket == null)
                continue;
            socket.LingerState = new LingerOption(true, 0);
            socket.Close();
            return;
        }
    }
    context.Response.Abort();
}

static string Clean(string text)
{
    return (text ?? "").Replace('\t', ' ').Replace('\n', ' ').Replace('\r', ' ');
}
}
