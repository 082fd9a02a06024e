#pragma once
// Depth-first walks of a transform's subtree on a stack of their own, so a hierarchy as deep as
// data makes it never runs the thread's stack out.
//
// enter(transform) runs before the transform's children and answers a tag, or a negative value
// to leave the children out (and not call leave); leave(transform, tag) runs after the children.
// Each child is read from its parent's list when the walk reaches it, as a recursive loop over
// the list would: a change enter or leave makes to a list ahead of the walk is seen.
#include "Runtime/Objects/Transform.h"

#include <vector>

template <class Enter, class Leave> void WalkTransformTree(Transform& root, Enter&& enter, Leave&& leave)
{
    struct Frame
    {
        Transform* transform;
        int next;
        int tag;
    };
    const int rootTag = enter(root);
    if (rootTag < 0)
        return;
    std::vector<Frame> stack;
    stack.push_back({&root, 0, rootTag});
    while (!stack.empty())
    {
        Frame& top = stack.back();
        if (top.next >= top.transform->GetChildrenCount())
        {
            const Frame done = top;
            stack.pop_back();
            leave(*done.transform, done.tag);
            continue;
        }
        Transform* child = top.transform->GetChild(top.next++);
        if (child == nullptr)
            continue;
        const int tag = enter(*child);
        if (tag >= 0)
            stack.push_back({child, 0, tag});
    }
}

// The same walk with nothing to do after the children.
template <class Enter> void WalkTransformTree(Transform& root, Enter&& enter)
{
    WalkTransformTree(root, enter, [](Transform&, int) {});
}
