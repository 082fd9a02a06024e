// The cloud plug-in's stand-in over the stand-in's cloud stores: the key-value store in its file
// (outside edits reported by the worker as "keyValueStoreDidChange"), and the documents folder,
// whose query reports "documentStoreUpdated" when it is first asked for and after every change
// made through the plug-in. Without the document store ("VORNA_CLOUD=unavailable") the documents
// answer as a device signed out of the cloud does; the key-value store keeps working.
#include "Platform/Plugins/PluginCall.h"
#include "Platform/Plugins/PluginSettings.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Platform/Plugins/PluginTexts.h"
#include "Platform/Store/CloudDocumentStore.h"
#include "Platform/Store/CloudKeyValueStore.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>

namespace
{
constexpr const char* kCloudManagerName = "iCloudManager";
constexpr const char* kDefaultCloudIdentity = "5f1d0c2e9a7b4c83a1e6d2f04b9c7a15";

CloudKeyValueStore& CloudValues()
{
    return GetPluginStandIn().GetCloudValues();
}

void ReportCloudDocuments(const CloudDocumentStore& documents)
{
    GetPluginStandIn().Answer(kCloudManagerName, "documentStoreUpdated", documents.DescribeDocumentsJson());
}

// The folder query starts when the documents are first asked for.
CloudDocumentStore* CloudDocuments()
{
    static std::atomic<bool> queried{false};
    CloudDocumentStore* documents = GetPluginStandIn().GetCloudDocuments();
    if (documents && !queried.exchange(true))
    {
        std::error_code ec;
        std::filesystem::create_directories(documents->GetFolder(), ec);
        ReportCloudDocuments(*documents);
    }
    return documents;
}

int32_t CloudIntOf(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

PluginBool _iCloudSynchronize()
{
    PluginCall("_iCloudSynchronize");
    return GetPluginStandIn().SynchronizeCloud() ? 1 : 0;
}

char* _iCloudUbiquityIdentityToken()
{
    PluginCall("_iCloudUbiquityIdentityToken");
    if (!GetPluginStandIn().IsCloudAvailable())
        return nullptr;
    return NewPluginText(GetPluginSetting(PluginSetting::kCloudIdentity, kDefaultCloudIdentity));
}

void _iCloudRemoveObjectForKey(PluginText key)
{
    PluginCall("_iCloudRemoveObjectForKey").Text(key);
    if (key)
        CloudValues().Remove(key);
}

PluginBool _iCloudHasKey(PluginText key)
{
    PluginCall("_iCloudHasKey").Text(key);
    return key && CloudValues().HasKey(key) ? 1 : 0;
}

char* _iCloudStringForKey(PluginText key)
{
    PluginCall("_iCloudStringForKey").Text(key);
    std::string value;
    if (!key || !CloudValues().GetString(key, value))
        return nullptr;
    return NewPluginText(value);
}

char* _iCloudAllKeys()
{
    PluginCall("_iCloudAllKeys");
    return NewPluginText(PluginTextListJson(CloudValues().AllKeys()));
}

void _iCloudRemoveAll()
{
    PluginCall("_iCloudRemoveAll");
    CloudValues().RemoveAll();
    GetPluginStandIn().SynchronizeCloud();
}

void _iCloudSetString(PluginText value, PluginText key)
{
    PluginCall("_iCloudSetString").Text(value).Text(key);
    if (!key)
        return;
    if (value)
        CloudValues().SetString(key, value);
    else
        CloudValues().Remove(key);
}

char* _iCloudDictionaryForKey(PluginText key)
{
    PluginCall("_iCloudDictionaryForKey").Text(key);
    std::string json;
    if (!key || !CloudValues().GetDictionaryJson(key, json))
        return nullptr;
    return NewPluginText(json);
}

void _iCloudSetDictionary(PluginText json, PluginText key)
{
    PluginCall("_iCloudSetDictionary").Json(json).Text(key);
    if (key && json && !CloudValues().SetDictionaryJson(key, json))
        WarningString(
            ("The cloud stores nothing under '" + std::string(key) + "': the value is no JSON object")
                .c_str());
}

float _iCloudDoubleForKey(PluginText key)
{
    PluginCall("_iCloudDoubleForKey").Text(key);
    double value = 0.0;
    if (!key || !CloudValues().GetDouble(key, value))
        return 0.0f;
    return static_cast<float>(value);
}

void _iCloudSetDouble(double value, PluginText key)
{
    PluginCall("_iCloudSetDouble").Double(value).Text(key);
    if (key)
        CloudValues().SetDouble(key, value);
}

int32_t _iCloudIntForKey(PluginText key)
{
    PluginCall("_iCloudIntForKey").Text(key);
    double value = 0.0;
    if (!key || !CloudValues().GetDouble(key, value))
        return 0;
    return CloudIntOf(value);
}

void _iCloudSetInt(int32_t value, PluginText key)
{
    PluginCall("_iCloudSetInt").Int(value).Text(key);
    if (key)
        CloudValues().SetInt(key, value);
}

PluginBool _iCloudBoolForKey(PluginText key)
{
    PluginCall("_iCloudBoolForKey").Text(key);
    bool value = false;
    return key && CloudValues().GetBool(key, value) && value ? 1 : 0;
}

void _iCloudSetBool(PluginBool value, PluginText key)
{
    PluginCall("_iCloudSetBool").Bool(value).Text(key);
    if (key)
        CloudValues().SetBool(key, value != 0);
}

PluginBool _iCloudDocumentStoreAvailable()
{
    PluginCall("_iCloudDocumentStoreAvailable");
    return CloudDocuments() ? 1 : 0;
}

char* _iCloudDocumentsDirectory()
{
    PluginCall("_iCloudDocumentsDirectory");
    CloudDocumentStore* documents = CloudDocuments();
    return NewPluginText(documents ? documents->GetFolder() : std::string());
}

PluginBool _iCloudIsFileInCloud(PluginText fileName)
{
    PluginCall("_iCloudIsFileInCloud").Text(fileName);
    CloudDocumentStore* documents = CloudDocuments();
    return documents && fileName && documents->IsFileInCloud(fileName) ? 1 : 0;
}

PluginBool _iCloudIsFileDownloaded(PluginText fileName)
{
    PluginCall("_iCloudIsFileDownloaded").Text(fileName);
    CloudDocumentStore* documents = CloudDocuments();
    if (!documents || !fileName)
        return 0;
    bool downloaded = false;
    const bool here = documents->IsFileDownloaded(fileName, downloaded);
    if (downloaded)
        ReportCloudDocuments(*documents);
    return here ? 1 : 0;
}

PluginBool _iCloudAddFile(PluginText fileName)
{
    PluginCall("_iCloudAddFile").Text(fileName);
    CloudDocumentStore* documents = CloudDocuments();
    if (!documents || !fileName)
        return 0;
    std::string error;
    if (!documents->AddFile(fileName, error))
    {
        WarningString(("The file is not moved into the cloud: " + error).c_str());
        return 0;
    }
    ReportCloudDocuments(*documents);
    return 1;
}

void _iCloudEvictFile(PluginText fileName)
{
    PluginCall("_iCloudEvictFile").Text(fileName);
    CloudDocumentStore* documents = CloudDocuments();
    std::string error;
    if (documents && fileName && documents->EvictFile(fileName, error))
        ReportCloudDocuments(*documents);
}
