/*
 * Turns an asset event into the matching callback on each listed user, and returns before walking
 * the list for unknown values.
 */
#include "Runtime/Meshes/AssetUsers.h"

void NotifyAssetUsers(List<AssetUser>& users, int event)
{
    if (event != kAssetUserEventDeleted && event != kAssetUserEventBoundsChanged)
        return;
    users.ForEach(
        [event](ListNode<AssetUser>& node)
        {
            if (event == kAssetUserEventDeleted)
                node.GetOwner()->OnAssetDeleted();
            else
                node.GetOwner()->OnAssetChanged();
        });
}
