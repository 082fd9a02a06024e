/*
 * Packs rectangles into an atlas by splitting free cells in two. Insert tries the first child by
 * recursion and the second by looping, until an unused leaf fits closely enough to be taken or has
 * to be split. A split cell is known by its first child and never holds a texture itself.
 */
#include "Runtime/Textures/Sprites/AtlasNode.h"

void AtlasNode::Reset(float inX, float inY, float inWidth, float inHeight)
{
    first.reset();
    second.reset();
    used = false;
    x = inX;
    y = inY;
    width = inWidth;
    height = inHeight;
}

AtlasNode* AtlasNode::Insert(float w, float h, float p, bool align)
{
    AtlasNode* node = this;
    for (;;)
    {
        if (node->first)
        {
            if (AtlasNode* leaf = node->first->Insert(w, h, p, align))
                return leaf;
            node = node->second.get();
            continue;
        }
        if (node->used)
            return nullptr;
        // Half a pixel of slack absorbs float rounding in the cell sizes.
        if (node->width - p + 0.5f < w || node->height - p + 0.5f < h)
            return nullptr;
        const float spareWidth = node->width - w, spareHeight = node->height - h;
        if ((spareWidth <= 2.0f * p && spareHeight <= 2.0f * p) ||
            (align && spareWidth < 4.0f && spareHeight < 4.0f))
        {
            node->used = true;
            return node;
        }
        // With align, a width of 33 and padding 2 make 35, and the second cell starts at offset
        // 36.
        int paddedWidth = (int)(w + p), paddedHeight = (int)(h + p);
        if (align)
        {
            paddedWidth = (paddedWidth + 3) & ~3;
            paddedHeight = (paddedHeight + 3) & ~3;
        }
        node->first = std::make_unique<AtlasNode>();
        node->second = std::make_unique<AtlasNode>();
        // Cutting along the axis with more room to spare leaves the larger remainder in one piece.
        if (spareWidth > spareHeight)
        {
            const float splitX = node->x + (float)paddedWidth;
            node->first->Reset(node->x, node->y, w + p, node->height);
            node->second->Reset(splitX, node->y, node->x + node->width - splitX, node->height);
        }
        else
        {
            const float splitY = node->y + (float)paddedHeight;
            node->first->Reset(node->x, node->y, node->width, h + p);
            node->second->Reset(node->x, splitY, node->width, node->y + node->height - splitY);
        }
        // The first child was sized for this texture, so the loop goes on there and at most cuts
        // the other axis.
        node = node->first.get();
    }
}
