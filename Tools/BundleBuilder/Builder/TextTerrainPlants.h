#pragma once
// The plants of a terrain description (TextTerrain.h), laid into the detail database's fields.

#include <nlohmann/json.hpp>

#include <string>

class Heightmap;

// Tree prototypes and instances scattered by height and slope. False with the error.
bool AddTerrainTrees(const nlohmann::ordered_json& text, const Heightmap& map,
                     nlohmann::ordered_json& detailFields, std::string& error);
// Detail layers: each a prototype and a count of objects a cell where its ground suits it.
bool AddTerrainDetails(const nlohmann::ordered_json& text, const Heightmap& map,
                       nlohmann::ordered_json& detailFields, std::string& error);
