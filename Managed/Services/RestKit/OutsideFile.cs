using System;
using System.IO;
using System.Text;
using Mono.Unix;
using Mono.Unix.Native;

namespace Tavrix
{
// Files named from outside (a command line, an environment variable), as the engine's own
// ReadRegularFile and WriteFileInFolder take them, for the managed side and the C# tools: a file
// is read only when it is a regular file of bounded size, opened without blocking, so that a FIFO
// or a device in its place is refused at once instead of waited on or read without end; a file a
// tool names in a folder given from outside is written without following a link planted there,
// through a temporary file beside it, so that nothing is left half written. Problems say why, to
// follow the path in a message: "is not a regular file", "is larger than N bytes", "cannot be read
// (<the system's reason>)", "is a symbolic link, which is not followed", "cannot be written (...)".
internal static class OutsideFile
{
    // The file's text (UTF-8, or as its byte order mark says), or null with the problem.
    public static string ReadText(string path, long maxBytes, out string problem)
    {
        byte[] bytes = ReadBytes(path, maxBytes, out problem);
        if (bytes == null)
            return null;
        using (var reader =
                   new StreamReader(new MemoryStream(bytes), Encoding.UTF8, true)) return reader.ReadToEnd();
    }

    static byte[] ReadBytes(string path, long maxBytes, out string problem)
    {
        int fd = Syscall.open(path, OpenFlags.O_RDONLY | OpenFlags.O_NONBLOCK | OpenFlags.O_CLOEXEC);
        if (fd < 0)
        {
            problem = "cannot be read (" + SystemReason() + ")";
            return null;
        }
        try
        {
            Stat info;
            if (Syscall.fstat(fd, out info) != 0 ||
                (info.st_mode & FilePermissions.S_IFMT) != FilePermissions.S_IFREG)
            {
                problem = "is not a regular file";
                return null;
            }
            if (info.st_size > maxBytes)
            {
                problem = "is larger than " + maxBytes + " bytes";
                return null;
            }
            var bytes = new byte[info.st_size];
            using (var stream = new UnixStream(fd, false))
            {
                int done = 0;
                while (done < bytes.Length)
                {
                    int got = stream.Read(bytes, done, bytes.Length - done);
                    if (got <= 0)
                    {
                        problem = "was cut short while it was read";
                        return null;
                    }
                    done += got;
                }
            }
            problem = null;
            return bytes;
        }
        finally
        {
            Syscall.close(fd);
        }
    }

    // Replaces the file with the bytes; a link at the path is refused, not followed. Throws a
    // FormatException naming the file and the problem.
    public static void Write(string path, byte[] bytes)
    {
        Stat info;
        if (Syscall.lstat(path, out info) == 0)
        {
            FilePermissions kind = info.st_mode & FilePermissions.S_IFMT;
            if (kind == FilePermissions.S_IFLNK)
                throw new FormatException(path + " is a symbolic link, which is not followed");
            if (kind != FilePermissions.S_IFREG)
                throw new FormatException(path + " is not a regular file");
        }
        string folder = Path.GetDirectoryName(Path.GetFullPath(path));
        string temporary = Path.Combine(folder, "." + Path.GetFileName(path) + ".tmp" + Syscall.getpid() +
                                                    "-" + Guid.NewGuid().ToString("N"));
        int fd = Syscall.open(temporary,
                              OpenFlags.O_WRONLY | OpenFlags.O_CREAT | OpenFlags.O_EXCL |
                                  OpenFlags.O_NOFOLLOW | OpenFlags.O_CLOEXEC,
                              FilePermissions.DEFFILEMODE);
        if (fd < 0)
            throw new FormatException(path + " cannot be written (" + SystemReason() + ")");
        string failure = null;
        try
        {
            using (var stream = new UnixStream(fd, false)) stream.Write(bytes, 0, bytes.Length);
        }
        catch (IOException error)
        {
            failure = error.Message;
        }
        if (Syscall.close(fd) != 0 && failure == null)
            failure = SystemReason();
        if (failure == null && Syscall.rename(temporary, path) != 0)
            failure = SystemReason();
        if (failure != null)
        {
            Syscall.unlink(temporary);
            throw new FormatException(path + " cannot be written (" + failure + ")");
        }
    }

    public static void WriteText(string path, string text)
    {
        Write(path, new UTF8Encoding(false).GetBytes(text));
    }

    static string SystemReason()
    {
        return UnixMarshal.GetErrorDescription(Stdlib.GetLastError());
    }
}
}
