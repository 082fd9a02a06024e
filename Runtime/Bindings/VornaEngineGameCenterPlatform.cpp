// Native side of the scripts' Game Center platform: the internal calls, and the calls back into
// the platform's static entry points with integers, records and arrays of records.
#include "Runtime/Bindings/GameCenterScriptBridge.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStaticCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/GameCenter/GameCenterBridge.h"
#include "Runtime/Services/GameCenter/GameCenterScripts.h"
#include "Runtime/Services/GameCenter/IGameCenterService.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>
#include <memory>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>
#include <string>
#include <vector>

namespace
{
constexpr const char* kGameCenterNamespace = "VornaEngine.SocialPlatforms.GameCenter";

MonoClass* GameCenterClass(const char* name)
{
    MonoImage* image = GetScriptingEngineImage();
    return image != nullptr ? mono_class_from_name(image, kGameCenterNamespace, name) : nullptr;
}

MonoString* GameCenterString(const std::string& text)
{
    return CreateScriptingStringFromStdString(text);
}

// The 76 x 76 blank image that stands for a photo the service does not have.
MonoObject* NewGameCenterImage()
{
    Texture2D* texture = CreateTexture2DFromCode(4, MemoryLabel::Texture);
    texture->InitTexture(76, 76, kTexFormatARGB32, 0, 1);
    MonoObject* wrapper = GetOrCreateScriptingObject(texture);
    if (wrapper == nullptr)
        DeleteObjectAndUnpersist(texture); // no managed texture class: the record carries none
    return wrapper;
}

// Writes fields of a value-type record by name into its unboxed bytes.
class GameCenterRecordWriter
{
  public:
    GameCenterRecordWriter(MonoClass* klass, void* data) : m_Class(klass), m_Data(static_cast<char*>(data)) {}

    void Reference(const char* name, void* value) { Store(name, &value, sizeof(value)); }
    void Int(const char* name, int32_t value) { Store(name, &value, sizeof(value)); }
    void Double(const char* name, double value) { Store(name, &value, sizeof(value)); }

  private:
    void Store(const char* name, const void* value, size_t size)
    {
        MonoClassField* field = mono_class_get_field_from_name(m_Class, name);
        if (field == nullptr)
            return;
        // Field offsets of a value type count the object header an unboxed value lacks.
        const int offset = mono_field_get_offset(field) - static_cast<int>(sizeof(MonoObject));
        std::memcpy(m_Data + offset, value, size);
    }

    MonoClass* m_Class;
    char* m_Data;
};

int32_t SecondsSince1970(int64_t seconds)
{
    // The records carry 32-bit dates.
    return static_cast<int32_t>(seconds);
}

void FillScoreRecord(MonoClass* klass, void* data, const GameCenterScore& score)
{
    GameCenterRecordWriter record(klass, data);
    record.Reference("category", GameCenterString(score.category));
    record.Int("valueLow", static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score.value))));
    record.Int("valueHigh", static_cast<int32_t>(static_cast<uint64_t>(score.value) >> 32));
    record.Int("date", SecondsSince1970(score.date));
    record.Reference("formattedValue", GameCenterString(score.formattedValue));
    record.Reference("playerID", GameCenterString(score.playerID));
    record.Int("rank", score.rank);
}

MonoArray* NewScoreArray(const std::vector<GameCenterScore>& scores)
{
    MonoClass* klass = GameCenterClass("GcScoreData");
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewScriptingArray(klass, scores.size());
    const int size = mono_class_value_size(klass, nullptr);
    for (size_t i = 0; i < scores.size(); ++i)
        FillScoreRecord(klass, GetScriptingArrayElementAddress(array, i, size), scores[i]);
    return array;
}

// Records live on the stack while they are passed, where the collector sees their references.
constexpr int kGameCenterRecordBytes = 128;

class MonoGameCenterScripts final : public GameCenterScripts
{
  public:
    void Call(const char* method, int argument) override
    {
        MonoMethod* target = Find(method);
        if (target == nullptr)
            return;
        MonoMethodSignature* signature = mono_method_signature(target);
        if (argument == kNoArgument || mono_signature_get_param_count(signature) == 0)
        {
            Invoke(target, nullptr, nullptr);
            return;
        }
        void* iterator = nullptr;
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        MonoBoolean flag = argument != 0;
        int32_t value = argument;
        void* arguments[1] = {parameter && mono_type_get_type(parameter) == MONO_TYPE_BOOLEAN
                                  ? static_cast<void*>(&flag)
                                  : static_cast<void*>(&value)};
        Invoke(target, nullptr, arguments);
    }

    void CallWithPlayer(const char* method, const GameCenterPlayer& player, int index) override
    {
        MonoClass* klass = GameCenterClass("GcUserProfileData");
        alignas(16) unsigned char data[kGameCenterRecordBytes] = {};
        if (klass == nullptr || mono_class_value_size(klass, nullptr) > kGameCenterRecordBytes)
            return;
        GameCenterRecordWriter record(klass, data);
        record.Reference("userName", GameCenterString(player.alias));
        record.Reference("userID", GameCenterString(player.playerID));
        record.Int("isFriend", player.isFriend ? 1 : 0);
        int32_t number = index;
        void* arguments[2] = {data, &number};
        CallByName(method, arguments);
    }

    void CallWithPlaceholderImage(const char* method, int index) override
    {
        MonoObject* image = NewGameCenterImage();
        int32_t number = index;
        void* arguments[2] = {image, &number};
        CallByName(method, arguments);
    }

    void CallWithDescription(const char* method, const GameCenterAchievementDescription& d,
                             int index) override
    {
        MonoClass* klass = GameCenterClass("GcAchievementDescriptionData");
        alignas(16) unsigned char data[kGameCenterRecordBytes] = {};
        if (klass == nullptr || mono_class_value_size(klass, nullptr) > kGameCenterRecordBytes)
            return;
        GameCenterRecordWriter record(klass, data);
        record.Reference("identifier", GameCenterString(d.identifier));
        record.Reference("title", GameCenterString(d.title));
        record.Reference("achievedDescription", GameCenterString(d.achievedDescription));
        record.Reference("unachievedDescription", GameCenterString(d.unachievedDescription));
        record.Int("hidden", d.hidden ? 1 : 0);
        record.Int("points", d.maximumPoints);
        int32_t number = index;
        void* arguments[2] = {data, &number};
        CallByName(method, arguments);
    }

    void CallWithAchievements(const char* method,
                              const std::vector<GameCenterAchievement>& achievements) override
    {
        MonoClass* klass = GameCenterClass("GcAchievementData");
        if (klass == nullptr)
            return;
        MonoArray* array = NewScriptingArray(klass, achievements.size());
        const int size = mono_class_value_size(klass, nullptr);
        for (size_t i = 0; i < achievements.size(); ++i)
        {
            GameCenterRecordWriter record(klass, GetScriptingArrayElementAddress(array, i, size));
            record.Reference("identifier", GameCenterString(achievements[i].identifier));
            record.Double("percentCompleted", achievements[i].percentComplete);
            record.Int("completed", achievements[i].completed ? 1 : 0);
            record.Int("hidden", achievements[i].hidden ? 1 : 0);
            record.Int("lastReportedDate", SecondsSince1970(achievements[i].lastReportedDate));
        }
        void* arguments[1] = {array};
        CallByName(method, arguments);
    }

    void CallWithScores(const char* method, const std::vector<GameCenterScore>& scores) override
    {
        MonoArray* array = NewScoreArray(scores);
        if (array == nullptr)
            return;
        void* arguments[1] = {array};
        CallByName(method, arguments);
    }

    void SetLeaderboardScores(void* leaderboard, const std::vector<GameCenterScore>& scores) override
    {
        MonoArray* array = NewScoreArray(scores);
        void* arguments[1] = {array};
        CallOnLeaderboard(leaderboard, "SetScores", arguments);
    }

    void SetLeaderboardLocalScore(void* leaderboard, const GameCenterScore& score) override
    {
        MonoClass* klass = GameCenterClass("GcScoreData");
        alignas(16) unsigned char data[kGameCenterRecordBytes] = {};
        if (klass == nullptr || mono_class_value_size(klass, nullptr) > kGameCenterRecordBytes)
            return;
        FillScoreRecord(klass, data, score);
        void* arguments[1] = {data};
        CallOnLeaderboard(leaderboard, "SetLocalScore", arguments);
    }

    void SetLeaderboardMaxRange(void* leaderboard, uint32_t maxRange) override
    {
        void* arguments[1] = {&maxRange};
        CallOnLeaderboard(leaderboard, "SetMaxRange", arguments);
    }

    void SetLeaderboardTitle(void* leaderboard, const char* title) override
    {
        void* arguments[1] = {GameCenterString(title ? title : "")};
        CallOnLeaderboard(leaderboard, "SetTitle", arguments);
    }

  private:
    MonoMethod* Find(const char* method)
    {
        MonoClass* klass = GameCenterClass("GameCenterPlatform");
        MonoMethod* found = klass ? mono_class_get_method_from_name(klass, method, -1) : nullptr;
        if (found == nullptr)
            LogScriptingError(std::string("Couldn't call method ") + method +
                              " in class GameCenterPlatform because it wasn't found.");
        return found;
    }

    void CallByName(const char* method, void** arguments)
    {
        if (MonoMethod* target = Find(method))
            Invoke(target, nullptr, arguments);
    }

    void CallOnLeaderboard(void* leaderboard, const char* method, void** arguments)
    {
        MonoObject* target = static_cast<MonoObject*>(leaderboard);
        if (target == nullptr)
            return;
        MonoMethod* found = mono_class_get_method_from_name(mono_object_get_class(target), method, 1);
        if (found == nullptr)
        {
            LogScriptingError(std::string("Couldn't call method ") + method +
                              " in class GcLeaderboard because it wasn't found.");
            return;
        }
        Invoke(found, target, arguments);
    }

    static void Invoke(MonoMethod* method, MonoObject* target, void** arguments)
    {
        if (target == nullptr)
        {
            ScriptingExceptionPtr thrown = nullptr;
            InvokeStaticMethod(method, arguments, thrown);
            return;
        }
        MonoObject* thrown = nullptr;
        mono_runtime_invoke(method, target, arguments, &thrown);
        if (thrown != nullptr)
            LogScriptingError("An exception was thrown by a Game Center leaderboard callback.");
    }
};

MonoGameCenterScripts s_MonoGameCenterScripts;
std::unique_ptr<GameCenterBridge> s_ScriptGameCenterBridge;

} // namespace

std::vector<std::string> GameCenterStringArray(ScriptingArrayPtr array)
{
    std::vector<std::string> out;
    if (array == nullptr)
        return out;
    const uintptr_t length = mono_array_length(array);
    for (uintptr_t i = 0; i < length; ++i)
        out.push_back(ScriptingStringToUtf8(mono_array_get(array, MonoString*, i)));
    return out;
}

namespace
{

void GameCenterPlatform_Internal_Authenticate()
{
    GetScriptGameCenterBridge().Authenticate();
}

MonoBoolean GameCenterPlatform_Internal_Authenticated()
{
    return GetScriptGameCenterBridge().IsAuthenticated();
}

MonoString* GameCenterPlatform_Internal_UserName()
{
    return GameCenterString(GetScriptGameCenterBridge().GetUserName());
}

MonoString* GameCenterPlatform_Internal_UserID()
{
    return GameCenterString(GetScriptGameCenterBridge().GetUserID());
}

MonoBoolean GameCenterPlatform_Internal_Underage()
{
    return GetScriptGameCenterBridge().IsUnderage();
}

// The service keeps no photos, so the local player's image is always the blank one, made anew
// on each call as for a player not authenticated yet.
MonoObject* GameCenterPlatform_Internal_UserImage()
{
    GetScriptGameCenterBridge();
    return NewGameCenterImage();
}

void GameCenterPlatform_Internal_LoadFriends()
{
    GetScriptGameCenterBridge().LoadFriends();
}

void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    GetScriptGameCenterBridge().LoadAchievementDescriptions();
}

void GameCenterPlatform_Internal_LoadAchievements()
{
    GetScriptGameCenterBridge().LoadAchievements();
}

void GameCenterPlatform_Internal_ReportProgress(MonoString* id, double progress)
{
    GetScriptGameCenterBridge().ReportProgress(ScriptingStringToUtf8(id), progress);
}

void GameCenterPlatform_Internal_ReportScore(int64_t score, MonoString* category)
{
    GetScriptGameCenterBridge().ReportScore(score, ScriptingStringToUtf8(category));
}

void GameCenterPlatform_Internal_LoadScores(MonoString* category)
{
    GetScriptGameCenterBridge().LoadScores(ScriptingStringToUtf8(category));
}

void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    GetScriptGameCenterBridge().ShowAchievementsUI();
}

void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    GetScriptGameCenterBridge().ShowLeaderboardUI();
}

void GameCenterPlatform_Internal_LoadUsers(MonoArray* userIDs)
{
    GetScriptGameCenterBridge().LoadUsers(GameCenterStringArray(userIDs));
}

void GameCenterPlatform_Internal_ResetAllAchievements()
{
    GetScriptGameCenterBridge().ResetAllAchievements();
}

void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(MonoBoolean value)
{
    GetScriptGameCenterBridge().SetShowDefaultAchievementBanner(value != 0);
}

void GameCenterPlatform_Internal_ShowSpecificLeaderboardUI(MonoString* category, int timeScope)
{
    GetScriptGameCenterBridge().ShowSpecificLeaderboardUI(ScriptingStringToUtf8(category), timeScope);
}

#define VORNA_GAMECENTER_CALL(NAME)                                                                          \
    {                                                                                                        \
        "VornaEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #NAME,                                 \
            BindInternalCall<&GameCenterPlatform_##NAME>()                                                   \
    }

const InternalCallBindingUnit s_GameCenterPlatformBindings(
    "GameCenterPlatform",
    {VORNA_GAMECENTER_CALL(Internal_Authenticate), VORNA_GAMECENTER_CALL(Internal_Authenticated),
     VORNA_GAMECENTER_CALL(Internal_UserName), VORNA_GAMECENTER_CALL(Internal_UserID),
     VORNA_GAMECENTER_CALL(Internal_Underage), VORNA_GAMECENTER_CALL(Internal_UserImage),
     VORNA_GAMECENTER_CALL(Internal_LoadFriends), VORNA_GAMECENTER_CALL(Internal_LoadAchievementDescriptions),
     VORNA_GAMECENTER_CALL(Internal_LoadAchievements), VORNA_GAMECENTER_CALL(Internal_ReportProgress),
     VORNA_GAMECENTER_CALL(Internal_ReportScore), VORNA_GAMECENTER_CALL(Internal_LoadScores),
     VORNA_GAMECENTER_CALL(Internal_ShowAchievementsUI), VORNA_GAMECENTER_CALL(Internal_ShowLeaderboardUI),
     VORNA_GAMECENTER_CALL(Internal_LoadUsers), VORNA_GAMECENTER_CALL(Internal_ResetAllAchievements),
     VORNA_GAMECENTER_CALL(Internal_ShowDefaultAchievementBanner),
     VORNA_GAMECENTER_CALL(Internal_ShowSpecificLeaderboardUI)});
#undef VORNA_GAMECENTER_CALL

} // namespace

GameCenterBridge& GetScriptGameCenterBridge()
{
    if (!s_ScriptGameCenterBridge)
        s_ScriptGameCenterBridge =
            std::make_unique<GameCenterBridge>(GetGameCenterService(), s_MonoGameCenterScripts);
    return *s_ScriptGameCenterBridge;
}

void DeliverGameCenterCallbackToScripts()
{
    // Nothing was asked of Game Center yet: nothing can be queued.
    if (s_ScriptGameCenterBridge)
        s_ScriptGameCenterBridge->DeliverCallback();
}

void ResetScriptGameCenterBridge()
{
    s_ScriptGameCenterBridge.reset();
}
