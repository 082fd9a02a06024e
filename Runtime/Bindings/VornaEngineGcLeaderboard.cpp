// Native side of the scripts' Game Center leaderboard handle: one leaderboard request per handle,
// kept in the handle's first field.
#include "Runtime/Bindings/GameCenterScriptBridge.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/GameCenter/GameCenterBridge.h"

#include <mono/metadata/object.h>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The leaderboard request behind a managed GcLeaderboard.
GameCenterLeaderboardRequest* GcLeaderboardRequestOf(MonoObject* self)
{
    return static_cast<GameCenterLeaderboardRequest*>(GetScriptingHandleRecord(self));
}

void DisposeGcLeaderboardRequest(MonoObject* self)
{
    if (GameCenterLeaderboardRequest* request = GcLeaderboardRequestOf(self))
    {
        SetScriptingHandleRecord(self, nullptr);
        DeleteWithLabel(request, MemoryLabel::Network);
    }
}

// A second load on the same object replaces its request: loads answer before the call returns,
// so the earlier one is finished and can go.
void LoadGcLeaderboard(MonoObject* self, GameCenterScoreQuery query)
{
    DisposeGcLeaderboardRequest(self);
    auto* request = NewWithLabel<GameCenterLeaderboardRequest>(MemoryLabel::Network);
    request->query = std::move(query);
    SetScriptingHandleRecord(self, request);
    GetScriptGameCenterBridge().LoadLeaderboard(*request, self);
}

void GcLeaderboard_Internal_LoadScores(MonoObject* self, MonoString* category, int from, int count,
                                       int playerScope, int timeScope)
{
    GameCenterScoreQuery query;
    query.category = ScriptingStringToUtf8(category);
    query.rangeFrom = from;
    query.rangeLength = count;
    query.playerScope = playerScope;
    query.timeScope = timeScope;
    LoadGcLeaderboard(self, std::move(query));
}

void GcLeaderboard_Internal_LoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope,
                                                MonoArray* userIDs)
{
    GameCenterScoreQuery query;
    query.category = ScriptingStringToUtf8(category);
    query.timeScope = timeScope;
    query.playerIDs = GameCenterStringArray(userIDs);
    query.playerScope = 0;
    query.rangeFrom = 1;
    query.rangeLength = 10;
    LoadGcLeaderboard(self, std::move(query));
}

MonoBoolean GcLeaderboard_Loading(MonoObject* self)
{
    GameCenterLeaderboardRequest* request = GcLeaderboardRequestOf(self);
    return request != nullptr && request->loading;
}

void GcLeaderboard_Dispose(MonoObject* self)
{
    DisposeGcLeaderboardRequest(self);
}

const InternalCallBindingUnit s_GcLeaderboardBindings(
    "GcLeaderboard", {{"VornaEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores",
                       BindInternalCall<&GcLeaderboard_Internal_LoadScores>()},
                      {"VornaEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",
                       BindInternalCall<&GcLeaderboard_Internal_LoadScoresWithUsers>()},
                      {"VornaEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading",
                       BindInternalCall<&GcLeaderboard_Loading>()},
                      {"VornaEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose",
                       BindInternalCall<&GcLeaderboard_Dispose>()}});
} // namespace
