#pragma once
// Starts LoopbackWebServer.py on 127.0.0.1 with an ephemeral port for one test and stops it
// again. The server ends by itself if this process goes away (its standard input closes).
#include <string>
#include <vector>

class LoopbackWebServer
{
  public:
    // root: the folder /files/ serves. With a certificate and key (PEM files) it speaks HTTPS.
    explicit LoopbackWebServer(const std::string& root, const std::string& certificate = std::string(),
                               const std::string& key = std::string());
    ~LoopbackWebServer();
    LoopbackWebServer(const LoopbackWebServer&) = delete;
    LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

    bool IsRunning() const { return m_Port > 0; }
    int GetPort() const { return m_Port; }
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string URL(const std::string& path) const;
    // The requests served so far, one JSON text each.
    std::vector<std::string> GetRequestLog() const;

  private:
    int m_Pid = -1;
    int m_Input = -1;
    int m_Port = 0;
    bool m_Secure = false;
    std::string m_LogPath;
};

// A fresh folder under /tmp, removed with everything in it when the holder goes.
class ScopedTempFolder
{
  public:
    explicit ScopedTempFolder(const char* prefix = "vorna-web");
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;

  private:
    std::string m_Path;
};

// Runs a program (looked up on PATH) with arguments, waits at most the given seconds; its exit
// status, or -1 when it could not start or did not end in time (then it is killed).
int RunLoopbackProgram(const std::vector<std::string>& arguments, double seconds = 60.0);

// Starts a program with its standard output (and errors) going to a file; its process id, or -1.
int StartLoopbackProgram(const std::vector<std::string>& arguments, const std::string& outputPath);
// Waits at most the given seconds for a started program; its exit status, -1 when it did not
// end in time (then it is killed) or ended by a signal.
int WaitForLoopbackProgram(int pid, double seconds);

// Test certificates made with the openssl program in a folder: a certificate authority
// ("ca.pem"), a server certificate it signed for 127.0.0.1 ("server.pem", "server.key"), and a
// self-signed one for 127.0.0.1 ("self.pem", "self.key"). False when openssl failed.
bool MakeLoopbackCertificates(const std::string& folder);
