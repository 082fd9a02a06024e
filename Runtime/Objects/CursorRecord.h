#pragma once

#include <cstdint>
#include <map>

class Object;

// The cursor record kept beside the object statics; the player sets it and never reads it back.
struct CursorRecord
{
    struct Cursor
    {
        int32_t word;
        int32_t textureInstanceID;
        float hotspotX;
        float hotspotY;
    };
    Cursor current = {};
    Cursor defaultCursor = {};
    bool changed = false;
    std::map<int32_t, int32_t> cursors; // stays empty in the player
};

// Created zeroed on first use.
CursorRecord& GetCursorRecord();
// With a texture: current and default cursor become {0, its ID, x, y} and the record is marked
// changed; with null nothing happens.
void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY);
// At shutdown: frees the record; the next use makes a fresh one.
void CleanupCursors();
