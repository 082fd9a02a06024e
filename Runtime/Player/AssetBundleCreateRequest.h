#pragma once

// The operation of making an asset bundle from a web-stream file held in memory. The bytes are
// fed at once to a web stream of the request's own, whose thread unpacks them; once a frame (a
// delayed call of the delayed-call manager) the request looks whether the stream has finished and
// then makes the bundle on the main thread and resumes a coroutine waiting for it. Without a
// delayed-call manager the request waits for the stream and is done when it is created.
// Main thread.

#include "Runtime/Objects/AsyncOperation.h"

#include <cstddef>
#include <cstdint>

class AssetBundle;
class Object;
class WebStream;

class AssetBundleCreateRequest : public AsyncOperation
{
  public:
    // A request with one reference for the caller. Bytes that are not a web-stream file make a
    // request that is done at once, without a bundle (the reason is logged).
    static AssetBundleCreateRequest* Create(const uint8_t* bytes, size_t length);

    bool IsDone() const override { return m_Done; }
    float GetProgress() const override;

    // The bundle the request made, or null (none yet, none made, or unloaded since).
    AssetBundle* GetAssetBundle() const;
    // On by default: a stream written by another engine version is refused.
    bool GetCompatibilityChecks() const { return m_CompatibilityChecks; }
    void SetCompatibilityChecks(bool enabled) { m_CompatibilityChecks = enabled; }

  protected:
    ~AssetBundleCreateRequest() override;

  private:
    AssetBundleCreateRequest() = default;
    // Makes the bundle once the stream has finished (or waits for it when asked); true when the
    // request is done.
    bool Update(bool wait);
    static void Step(Object* object, void* userData);
    static void ReleaseStep(void* userData);

    WebStream* m_Stream = nullptr;
    int32_t m_AssetBundleID = 0;
    bool m_CompatibilityChecks = true;
    bool m_Done = false;
};
