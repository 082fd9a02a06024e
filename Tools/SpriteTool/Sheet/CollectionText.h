#pragma once

// The bundle text of a painted collection, one file that vorna-bundle builds:
//
//   pathID 2  Texture2D, the atlas                 pathID 6  its plkSpriteCollectionData
//   pathID 3  Material of the atlas and shader     pathID 7  that behaviour's MonoScript
//   pathID 4  GameObject named as the collection   pathID 8, 9  plkAnimationClipLibrary and its
//   pathID 5  its Transform                                     MonoScript, when the sheet has clips
//
// A level refers to the collection as {"m_FileID": k, "m_PathID": 6}, k its external for the
// file, and builds with the collection's file in the builder's working folder, so that the
// builder can check the reference. The material's shader is the consuming bundle's, by
// default in its built-in resources, which the builder never opens: it cannot compile a shader
// for the device it lacks while it checks a file.
//
// Definitions follow the run-time builder's recipe: one unit is pixelsPerUnit atlas pixels, the
// pivot at the local origin, texture coordinates inset by a thousandth of a pixel across and
// widened by as much up and down, the quad's triangles (0, 3, 1), (2, 3, 0). Script fields give
// every member, booleans as 0 or 1.

#include "Tools/SpriteTool/Sheet/SheetModel.h"
#include "Tools/SpriteTool/Sheet/SheetPacker.h"

#include <string>

constexpr int kCollectionTextCollectionPathID = 6;
constexpr int kCollectionTextLibraryPathID = 8;

std::string MakeCollectionText(const SheetModel& sheet, const SheetImage& atlas,
                               const std::vector<AtlasRegion>& regions);
