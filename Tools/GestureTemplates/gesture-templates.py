#!/usr/bin/env python3
"""vorna-gesture-templates: point-cloud gesture templates from their text into a bundle text.

  gesture-templates.py <bundle text> --templates DIR -o <bundle text>

Replaces every string "@gesture-template:name=N,pathID=P,script=S" in an objects list by the
template asset made from DIR/N.json ({"name": ..., "points": [[stroke id, x, y], ...]}): an
object of path ID P hosting the script whose MonoScript has path ID S, with the points finished
as the template does it at run time (the bounding box centred on the origin, its larger side 1),
the number of distinct stroke ids and the normalised size. Exit status 1 with a message on any
error: a template without points, without extent or with a point that is not [integer, x, y].
"""
import json
import math
import os
import sys

MARKER = "@gesture-template:"


def fail(message):
    sys.stderr.write("vorna-gesture-templates: " + message + "\n")
    sys.exit(1)


def read_template(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = json.load(f)
    except (OSError, ValueError) as error:
        fail(path + ": " + str(error))
    points = text.get("points") if isinstance(text, dict) else None
    if not isinstance(points, list) or not points:
        fail(path + ": no \"points\" list, or an empty one")
    strokes, xs, ys = [], [], []
    for i, point in enumerate(points):
        if (not isinstance(point, list) or len(point) != 3 or not isinstance(point[0], int)
                or isinstance(point[0], bool)
                or not all(isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)
                           for v in point[1:])):
            fail(path + ": point " + str(i) + " is not [integer stroke id, x, y]")
        strokes.append(point[0])
        xs.append(float(point[1]))
        ys.append(float(point[2]))
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    extent = max(w, h)
    if not extent > 0:
        fail(path + ": the points have no extent")
    k = 1.0 / extent
    size = (w * k, h * k)
    positions = [{"x": round((x - min(xs)) * k - size[0] / 2, 6), "y": round((y - min(ys)) * k - size[1] / 2, 6)}
                 for x, y in zip(xs, ys)]
    name = text.get("name") if isinstance(text.get("name"), str) else os.path.splitext(os.path.basename(path))[0]
    return name, strokes, positions, len(dict.fromkeys(strokes)), size


def asset(marker, folder):
    fields = {}
    for part in marker[len(MARKER):].split(","):
        key, _, value = part.partition("=")
        fields[key] = value
    try:
        name, path_id, script = fields["name"], int(fields["pathID"]), int(fields["script"])
    except (KeyError, ValueError):
        fail("\"" + marker + "\" is not \"" + MARKER + "name=N,pathID=P,script=S\"")
    title, strokes, positions, stroke_count, size = read_template(os.path.join(folder, name + ".json"))
    return {"pathID": path_id, "class": "MonoBehaviour", "fields": {
        "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": script}, "m_Name": title,
        "StrokeIds": strokes, "Positions": positions, "strokeCount": stroke_count,
        "size": {"x": round(size[0], 6), "y": round(size[1], 6)}}}


def main(arguments):
    if len(arguments) != 5 or arguments[1] != "--templates" or arguments[3] != "-o":
        fail("usage: gesture-templates.py <bundle text> --templates DIR -o <bundle text>")
    source, folder, output = arguments[0], arguments[2], arguments[4]
    try:
        with open(source, encoding="utf-8") as f:
            bundle = json.load(f)
    except (OSError, ValueError) as error:
        fail(source + ": " + str(error))
    found = 0
    for content in bundle.get("files", {}).values():
        objects = content.get("objects", [])
        for i, entry in enumerate(objects):
            if isinstance(entry, str) and entry.startswith(MARKER):
                objects[i] = asset(entry, folder)
                found += 1
    if found == 0:
        fail(source + ": no \"" + MARKER + "...\" marker")
    with open(output, "w", encoding="utf-8") as f:
        json.dump(bundle, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
