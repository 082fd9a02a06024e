// Native side of the scripts' PlayerPrefs class, over the installed preferences store. Keys and
// values arrive as UTF-8 (a null string is empty); the store rewrites "@" in keys to "_".
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/PlayerPrefs.h"

namespace
{
// Returns the store's result to the script, so a refused value can be reported there. Because of
// the rewriting of "@", the keys "a@b" and "a_b" name the same entry, and setting one replaces the
// other.
MonoBoolean PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    return PlayerPrefs::SetInt(ScriptingStringArgumentToString(key), value);
}

MonoBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    return PlayerPrefs::SetFloat(ScriptingStringArgumentToString(key), value);
}

// The doubled "Set" is part of the registered name, so it has to stay the same in the table and in
// the managed declaration.
MonoBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    return PlayerPrefs::SetString(ScriptingStringArgumentToString(key),
                                  ScriptingStringArgumentToString(value));
}

// The default goes down to the store, which picks between it and the saved value. A result equal
// to the default therefore does not show whether the key exists; HasKey does.
int PlayerPrefs_GetInt(MonoString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringArgumentToString(key), defaultValue);
}

float PlayerPrefs_GetFloat(MonoString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringArgumentToString(key), defaultValue);
}

// The default is converted to UTF-8 and the result back to a new managed string. A null default is
// indistinguishable from "" after that conversion, so a script cannot use null to detect a missing
// key.
MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    return CreateScriptingStringFromStdString(PlayerPrefs::GetString(
        ScriptingStringArgumentToString(key), ScriptingStringArgumentToString(defaultValue)));
}

MonoBoolean PlayerPrefs_HasKey(MonoString* key)
{
    return PlayerPrefs::HasKey(ScriptingStringArgumentToString(key));
}

void PlayerPrefs_DeleteKey(MonoString* key)
{
    // The key takes the same conversion as in the setters, so it reaches the entry that they
    // wrote.
    PlayerPrefs::DeleteKey(ScriptingStringArgumentToString(key));
}

// Takes no key and clears the whole store, not just the entries set by the calling script.
void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

// A failed write is logged by the store; the values stay in memory for the next attempt.
void PlayerPrefs_Save()
{
    PlayerPrefs::Sync();
}

const InternalCallBindingUnit s_PlayerPrefsBindings(
    "PlayerPrefs",
    {
        {"VornaEngine.PlayerPrefs::TrySetInt", BindInternalCall<&PlayerPrefs_TrySetInt>()},
        {"VornaEngine.PlayerPrefs::TrySetFloat", BindInternalCall<&PlayerPrefs_TrySetFloat>()},
        {"VornaEngine.PlayerPrefs::TrySetSetString", BindInternalCall<&PlayerPrefs_TrySetSetString>()},
        {"VornaEngine.PlayerPrefs::GetInt", BindInternalCall<&PlayerPrefs_GetInt>()},
        {"VornaEngine.PlayerPrefs::GetFloat", BindInternalCall<&PlayerPrefs_GetFloat>()},
        {"VornaEngine.PlayerPrefs::GetString", BindInternalCall<&PlayerPrefs_GetString>()},
        {"VornaEngine.PlayerPrefs::HasKey", BindInternalCall<&PlayerPrefs_HasKey>()},
        {"VornaEngine.PlayerPrefs::DeleteKey", BindInternalCall<&PlayerPrefs_DeleteKey>()},
        {"VornaEngine.PlayerPrefs::DeleteAll", BindInternalCall<&PlayerPrefs_DeleteAll>()},
        {"VornaEngine.PlayerPrefs::Save", BindInternalCall<&PlayerPrefs_Save>()},
    });
} // namespace
