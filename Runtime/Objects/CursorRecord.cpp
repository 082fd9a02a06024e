/*
 * Keeps one heap-allocated cursor record, made on demand and freed at shutdown; references to it
 * end with CleanupCursors.
 */
#include "Runtime/Objects/CursorRecord.h"

#include "Runtime/Objects/Object.h"

namespace
{
CursorRecord* s_Cursors = nullptr;
}

CursorRecord& GetCursorRecord()
{
    if (!s_Cursors)
        s_Cursors = new CursorRecord();
    return *s_Cursors;
}

void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY)
{
    // Fetched before the null check, so a null texture still creates the record.
    CursorRecord& record = GetCursorRecord();
    if (!texture)
        return;
    record.current = CursorRecord::Cursor{0, texture->GetInstanceID(), hotspotX, hotspotY};
    record.defaultCursor = record.current;
    record.changed = true;
}

void CleanupCursors()
{
    delete s_Cursors;
    s_Cursors = nullptr;
}
