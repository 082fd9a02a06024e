#pragma once
// The cloud documents folder: whole files by plain name in a folder of their own. A file joins
// the cloud from the application's local documents folder by a rename; evicting one leaves its
// placeholder ".<name>.icloud" in its place (holding the content, which stands for the copy in
// the cloud) until a download renames it back. Names are plain file names; anything that could
// reach outside the folder is refused. Main thread.
#include <string>

class CloudDocumentStore
{
  public:
    CloudDocumentStore(std::string cloudFolder, std::string localFolder);

    // <cloud folder>/Documents
    static std::string DefaultFolder(const std::string& cloudFolder);
    // Not empty, no '/' or NUL, not "." or "..".
    static bool IsPlainName(const std::string& name);

    const std::string& GetFolder() const { return m_Folder; }

    // The file is in the cloud: present, or evicted.
    bool IsFileInCloud(const std::string& name) const;
    // True when the content is here; an evicted file is downloaded then (it is here at the next
    // call), with downloaded set.
    bool IsFileDownloaded(const std::string& name, bool& downloaded);
    // Moves <local folder>/<name> into the cloud folder; false with the reason when the name is
    // not plain, the local file is missing or the cloud already holds one of the name.
    bool AddFile(const std::string& name, std::string& error);
    // False with the reason when there is no downloaded file of the name.
    bool EvictFile(const std::string& name, std::string& error);
    // [{"filename": "a.txt", "isDownloaded": true, "contentChangedDate": 1700000000.5}, ...] in name
    // order: the documents as the plug-in's folder query reports them.
    std::string DescribeDocumentsJson() const;

  private:
    std::string PathOf(const std::string& name) const;
    std::string PlaceholderOf(const std::string& name) const;

    std::string m_Folder;
    std::string m_LocalFolder;
};
