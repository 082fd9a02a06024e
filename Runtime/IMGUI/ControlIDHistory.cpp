/*
 * Hands out control IDs by walking a remembered list forward from a read position, so requests
 * made in the same order find the same entries in each pass. Reset has to come before the requests
 * of a pass; both kinds of request go through Take, which finds or appends the entry and, on a
 * key-down event, records the neighbours of the keyboard control.
 */
#include "Runtime/IMGUI/ControlIDHistory.h"

#include "Runtime/IMGUI/GUIState.h"

#include <algorithm>

void ControlIDHistory::Reset()
{
    m_ReadPosition = 0;
    m_TabState = kLookingForKeyboardControl;
    m_FirstID = m_LastID = m_BeforeID = m_AfterID = -1;
    m_HoldsKeyboardControl = false;
    ++m_Pass;
    if (m_Pass % kPruneAfterPasses == 0)
        Prune();
}

void ControlIDHistory::Prune()
{
    const uint32_t pass = m_Pass;
    // The unsigned difference stays right when the pass counter wraps. At pass 32 an entry last
    // taken in pass 15 goes (17 > 16), one from pass 16 stays.
    auto stale = [pass](const ControlIDEntry& entry) { return pass - entry.lastPass > kPruneAfterPasses; };
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), stale), m_Entries.end());
}

ControlIDEntry* ControlIDHistory::Take(GUIState& state, int hint, int focusType)
{
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type == kInputEventUsed)
        return nullptr;
    ControlIDEntry* taken = nullptr;
    for (size_t i = m_ReadPosition; i < m_Entries.size(); ++i)
        if (m_Entries[i].hint == hint)
        {
            m_ReadPosition = i + 1;
            if (m_Entries[i].id != 0)
                taken = &m_Entries[i];
            break;
        }
    const bool focusable = focusType != kGUIFocusNameable && focusType != kGUIFocusPassive;
    if (taken == nullptr)
    {
        ControlIDEntry entry;
        entry.hint = hint;
        entry.id = GetPermanentControlID();
        entry.focusable = focusable;
        // Appending may move the array, so a pointer from an earlier Take must not be kept. The
        // read position then skips the old entries not yet reached until the next Reset.
        m_Entries.push_back(entry);
        m_ReadPosition = m_Entries.size();
        taken = &m_Entries.back();
    }
    taken->lastPass = m_Pass;
    if (event.type == kInputEventKeyDown && state.enabled && focusable)
    {
        const int id = taken->id;
        // With focusable IDs 5, 6, 7 and keyboard control 6, this leaves first 5, before 5, after
        // 7 and last 7.
        if (m_TabState == kJustPassedKeyboardControl)
        {
            m_AfterID = id;
            m_TabState = kFoundNextControl;
        }
        else if (m_TabState == kLookingForKeyboardControl)
        {
            if (m_FirstID == -1)
                m_FirstID = id;
            if (id == state.keyboardControl)
            {
                m_TabState = kJustPassedKeyboardControl;
                m_HoldsKeyboardControl = true;
            }
            else
                m_BeforeID = id;
        }
        m_LastID = id;
    }
    return taken;
}

int ControlIDHistory::GetNext(GUIState& state, int hint, int focusType)
{
    const ControlIDEntry* entry = Take(state, hint, focusType);
    return entry != nullptr ? entry->id : -1;
}

int ControlIDHistory::GetNextWithRect(GUIState& state, int hint, int focusType, const Rectf& rect)
{
    ControlIDEntry* entry = Take(state, hint, focusType);
    if (entry == nullptr)
        return -1;
    const uint32_t type = state.GetCurrentEvent().type;
    if (type != kInputEventLayout && type != kInputEventUsed && focusType != kGUIFocusNameable &&
        focusType != kGUIFocusPassive)
        entry->rect = rect;
    return entry->id;
}
