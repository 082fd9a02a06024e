#pragma once

// The collection source records as a bundle text stores them: each plkSpriteCollectionSource
// behaviour (found by its script's class name) with its sprite records, read, brought up to the
// current format version as the toolkit's upgrade does, and turned into the sheet of a collection:
// each sprite's pixels cut from its texture (the Texture2D of the same file that its record
// names, from its image text), its pivot, size, 2D collider paths and attach points.
//
// Of a record the build reads: assetName (else the object's name), sizeSettings (a pixel's
// world size), globalScale, padAmount, maxTextureWidth/Height; of each sprite: name, texture,
// scale, anchor (0 lower left .. 8 upper right) or customAnchor with anchorX/anchorY, hasRegion
// with regionX/Y/W/H, colliderPaths (closed ones become polygons, open ones edges) and
// attachPoints. Pixel positions count from the image's bottom left, y up, as texture
// coordinates do. Platform variants are collections of their own, built from their own records.

#include "Tools/SpriteTool/Sheet/SheetModel.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct CollectionSourceSizeSettings
{
    int sizeRule = 1; // 0 by ortho size, 1 by pixels per unit
    float orthoSize = 10.0f;
    float pixelsPerUnit = 100.0f;
    float width = 960.0f;
    float height = 640.0f;

    // One texture pixel in world units.
    double TexelSize() const;
};

struct CollectionSource
{
    std::string file; // the bundle file holding the behaviour and its textures
    std::string objectName;
    nlohmann::ordered_json fields; // the behaviour's stored fields
    int version = 0;
};

// Every collection source behaviour of the bundle text's files.
bool FindCollectionSources(const nlohmann::ordered_json& bundle, std::vector<CollectionSource>& sources,
                           std::string& error);
// The upgrade to format version 4; the lines it logs go to log.
void UpgradeCollectionSource(CollectionSource& source, std::vector<std::string>& log);
// The sheet and the sprites' pixels of an upgraded source; false with the reason (a missing or
// unreadable texture, a region outside it, a bad path).
bool MakeCollectionSheet(const nlohmann::ordered_json& bundle, const CollectionSource& source,
                         SheetModel& sheet, std::vector<SheetImage>& images, std::string& error);
