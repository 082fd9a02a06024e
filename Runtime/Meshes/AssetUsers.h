#pragma once

// One-frame users of an asset: renderers that draw a mesh (or a sprite) for the current frame
// only. The asset tells them when it goes away and when its bounds change.

#include "Runtime/Core/Containers/ListNode.h"

class AssetUser
{
  public:
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetChanged() = 0;

  protected:
    ~AssetUser() = default;
};

enum AssetUserEvent : int
{
    kAssetUserEventDeleted = 0,
    kAssetUserEventBoundsChanged = 1,
};

// Front to back; other events do nothing.
void NotifyAssetUsers(List<AssetUser>& users, int event);
