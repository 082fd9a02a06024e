#!/usr/bin/env python3
"""Writes the text of a renderer benchmark bundle: one level of COUNT lit cubes (1,000 by
default: a grid of 40 x 25; other counts keep its shape, rows of about sqrt(1.6 COUNT) cubes,
the last row maybe short), four materials of the built-in Diffuse shader in turn, a camera that
sees them all (further back as the grid grows, so the cubes fill the same part of the screen) and
a directional light. vorna-bundle makes it into a bundle.

make-renderers-bundle.py SHADER_FOLDER OUTPUT [COUNT]"""
import json
import math
import sys

shaders, output = sys.argv[1], sys.argv[2]
COUNT = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
COLUMNS = max(1, round(math.sqrt(COUNT * 1.6)))
ROWS = (COUNT + COLUMNS - 1) // COLUMNS
DISTANCE = 30 * math.sqrt(COUNT / 1000)


def ref(path_id, file_id=0):
    return {"m_FileID": file_id, "m_PathID": path_id}


objects = [
    {"pathID": 1, "class": "PlayerSettings", "fields": {"productName": "Renderers", "targetGlesGraphics": 2}},
    {"pathID": 2, "class": "InputManager", "fields": {}},
    {"pathID": 3, "class": "TagManager", "fields": {}},
    {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
    {"pathID": 5, "class": "QualitySettings", "fields": {}},
    {"pathID": 6, "class": "BuildSettings", "fields": {"levels": ["Assets/Scenes/Renderers.vorna"]}},
    {"pathID": 7, "class": "TimeManager", "fields": {}},
    {"pathID": 8, "class": "RenderSettings", "fields": {"m_AmbientLight": {"r": 0.25, "g": 0.26, "b": 0.3, "a": 1}}},
    {"pathID": 10, "class": "Mesh", "fields": {"m_Name": "RendererCube"}, "mesh": {"primitive": "cube", "size": 0.8}},
]
colours = [(0.9, 0.3, 0.2), (0.3, 0.8, 0.3), (0.25, 0.45, 0.95), (0.95, 0.8, 0.3)]
for index, (r, g, b) in enumerate(colours):
    objects.append({"pathID": 11 + index, "class": "Material", "fields": {
        "m_Name": "Renderer%d" % index, "m_Shader": ref(2, 1),
        "m_SavedProperties": {"m_TexEnvs": [], "m_Floats": [],
                              "m_Colors": [{"first": {"name": "_Color"}, "second": {"r": r, "g": g, "b": b, "a": 1}}]}}})
objects += [
    {"pathID": 20, "class": "GameObject", "fields": {"m_Component": [{"first": 4, "second": ref(21)}, {"first": 20, "second": ref(22)}],
                                                        "m_Name": "Main Camera", "m_IsActive": True}},
    {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": ref(20), "m_LocalPosition": {"x": 0, "y": 0, "z": -DISTANCE}}},
    {"pathID": 22, "class": "Camera", "fields": {"m_GameObject": ref(20), "m_Enabled": 1, "m_ClearFlags": 2,
                                                  "m_BackGroundColor": {"r": 0.1, "g": 0.12, "b": 0.18, "a": 1},
                                                  "m_RenderingPath": 1}},
    {"pathID": 23, "class": "GameObject", "fields": {"m_Component": [{"first": 4, "second": ref(24)}, {"first": 108, "second": ref(25)}],
                                                        "m_Name": "Sun", "m_IsActive": True}},
    {"pathID": 24, "class": "Transform", "fields": {"m_GameObject": ref(23),
                                                     "m_LocalRotation": {"x": 0.408218, "y": -0.23457, "z": 0.109382, "w": 0.875426}}},
    {"pathID": 25, "class": "Light", "fields": {"m_GameObject": ref(23), "m_Enabled": 1, "m_Type": 1,
                                                 "m_Color": {"r": 1, "g": 0.95, "b": 0.85, "a": 1}, "m_Intensity": 0.8}},
]
path_id = 100
for index in range(COUNT):
    row, column = divmod(index, COLUMNS)
    game_object, transform, filter_, renderer = path_id, path_id + 1, path_id + 2, path_id + 3
    path_id += 4
    objects += [
        {"pathID": game_object, "class": "GameObject", "fields": {
            "m_Component": [{"first": 4, "second": ref(transform)}, {"first": 33, "second": ref(filter_)},
                            {"first": 23, "second": ref(renderer)}],
            "m_Name": "Cube %d %d" % (column, row), "m_IsActive": True}},
        {"pathID": transform, "class": "Transform", "fields": {"m_GameObject": ref(game_object), "m_LocalPosition": {
            "x": (column - (COLUMNS - 1) / 2) * 1.0, "y": (row - (ROWS - 1) / 2) * 1.0, "z": 0},
            "m_LocalRotation": {"x": 0.2, "y": 0.3, "z": 0, "w": 0.932738}}},
        {"pathID": filter_, "class": "MeshFilter", "fields": {"m_GameObject": ref(game_object), "m_Mesh": ref(10)}},
        {"pathID": renderer, "class": "MeshRenderer", "fields": {"m_GameObject": ref(game_object),
                                                                  "m_Materials": [ref(11 + index % 4)]}},
    ]

bundle = {"files": {
    "mainData": {"externals": ["Resources/vorna_builtin_extra"], "objects": objects},
    "Resources/vorna_builtin_extra": {"objects": [
        {"pathID": 1, "class": "Shader", "fields": {"m_Name": "VertexLit", "m_Script": {"textFile": shaders + "/VertexLit.shader"}}},
        {"pathID": 2, "class": "Shader", "fields": {"m_Name": "Diffuse", "m_Script": {"textFile": shaders + "/Diffuse.shader"},
                                                     "m_Dependencies": [ref(1)]}},
    ]},
}}
with open(output, "w") as out:
    json.dump(bundle, out, indent=0)
