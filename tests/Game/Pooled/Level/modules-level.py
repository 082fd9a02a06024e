#!/usr/bin/env python3
"""The modules level as bundle text.

  modules-level.py --names ModulesLevelNames.cs --module-names ModuleNames.cs \
                   --gui-resources GUIResources.json --engine-shaders SHADER_DIR -o ModulesLevel.json

One level of the rewritten script-language modules on primitives: the 17 effect modules (two
rows at the back, some with overlay materials, with their groups of movers), the material,
texture and light effects (middle row), the motion components (front row), four stick walkers on
character controllers driven by two on-screen sticks, the tap walker with its obstacle-aware
camera dolly behind a wall (top right view), the orbit rig on the main camera, the free-fly
camera (top left view), and the timed spawner with the life-cycle modules. Textures are in the
image text form; the object names the probe and timelines use come from the names file.
"""
import argparse
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = "VornaTests.PooledModules.dll"
MODULES = "Assembly-VornaScript.dll"
FRAMEWORK = "Assembly-VornaScript-firstpass.dll"

CLASS_IDS = {"Transform": 4, "Camera": 20, "MeshRenderer": 23, "MeshFilter": 33, "Rigidbody": 54,
             "BoxCollider": 65, "GUILayer": 92, "Light": 108, "Animation": 111, "MonoBehaviour": 114,
             "GUITexture": 131, "GUIText": 132, "SphereCollider": 135, "CharacterController": 143}
# Behaviours keep their flag as a byte; renderers and colliders as a bool; these have none.
BOOL_ENABLED = {"MeshRenderer", "BoxCollider", "SphereCollider"}
NO_ENABLED = {"MeshFilter", "Rigidbody", "CharacterController"}
MAIN_CAMERA_TAG = 5
FIRST_USER_TAG = 20000
IGNORE_RAYCAST_LAYER = 2


def read_names(path):
    """The constants of the names file: NAME -> text."""
    with open(path, encoding="utf-8") as f:
        return dict(re.findall(r'public const string (\w+) = "([^"]*)";', f.read()))


def read_placer_tags(path):
    """The prefab placer's tags from the modules' own names: (first high tag, low tag)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    high = re.search(r'HighTags = \{ "([^"]+)"', text).group(1)
    return high, read_names(path)["LowTag"]


def ref(path_id, file_id=0):
    return {"m_FileID": file_id, "m_PathID": path_id}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def euler_x(degrees):
    """The rotation about x as (x, y, z, w)."""
    half = math.radians(degrees) / 2
    return (round(math.sin(half), 7), 0.0, 0.0, round(math.cos(half), 7))


def euler_y(degrees):
    """The rotation about y as (x, y, z, w)."""
    half = math.radians(degrees) / 2
    return (0.0, round(math.sin(half), 7), 0.0, round(math.cos(half), 7))


def local(value):
    """Shared assets' references to each other (file 1 from the level) as that file's own (0)."""
    if isinstance(value, dict):
        if set(value) == {"m_FileID", "m_PathID"}:
            assert value["m_FileID"] == 1, "a shared asset refers only to shared assets"
            return ref(value["m_PathID"])
        return {k: local(v) for k, v in value.items()}
    if isinstance(value, list):
        return [local(v) for v in value]
    return value


class Level:
    def __init__(self):
        self.scene = []
        self.shared = []
        self.scripts = {}
        self.next_id = 100
        self.next_shared = 1

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def asset(self, class_name, fields, **extra):
        """An asset of sharedassets0.assets, as the level refers to it (file 1)."""
        path_id = self.next_shared
        self.next_shared += 1
        entry = {"pathID": path_id, "class": class_name, "fields": local(fields)}
        entry.update(extra)
        self.shared.append(entry)
        return ref(path_id, 1)

    def script(self, class_name, assembly):
        if class_name not in self.scripts:
            self.scripts[class_name] = (self.new_id(), assembly)
        return ref(self.scripts[class_name][0])

    def behaviour(self, class_name, assembly=MODULES, **fields):
        body = {"m_Script": self.script(class_name, assembly)}
        # Script fields keep their flags as bytes.
        body.update({k: int(v) if isinstance(v, bool) else v for k, v in fields.items()})
        return ("MonoBehaviour", body)

    def object(self, name, components=(), position=None, rotation=None, scale=None, parent=None,
               active=True, layer=None, tag=None):
        """components: (class name, fields) pairs; answers the IDs of the object, its transform and
        each component class (the first of each, and "<class>s" for all)."""
        go, transform = self.new_id(), self.new_id()
        ids = {"GameObject": go, "Transform": transform}
        listed = [{"first": 4, "second": ref(transform)}]
        made = []
        for class_name, fields in components:
            component = self.new_id()
            listed.append({"first": CLASS_IDS[class_name], "second": ref(component)})
            made.append((component, class_name, fields))
            ids.setdefault(class_name, component)
            ids.setdefault(class_name + "s", []).append(component)
        fields = {"m_Component": listed, "m_Name": name, "m_IsActive": active}
        if layer is not None:
            fields["m_Layer"] = layer
        if tag is not None:
            fields["m_Tag"] = tag
        self.scene.append({"pathID": go, "class": "GameObject", "fields": fields})
        t = {"m_GameObject": ref(go)}
        if position is not None:
            t["m_LocalPosition"] = vec(*position)
        if rotation is not None:
            t["m_LocalRotation"] = {"x": rotation[0], "y": rotation[1], "z": rotation[2], "w": rotation[3]}
        if scale is not None:
            t["m_LocalScale"] = vec(*scale)
        if parent is not None:
            t["m_Father"] = ref(parent)
            for entry in self.scene:
                if entry["pathID"] == parent:
                    entry["fields"].setdefault("m_Children", []).append(ref(transform))
        self.scene.append({"pathID": transform, "class": "Transform", "fields": t})
        for component, class_name, body in made:
            entry = {"m_GameObject": ref(go)}
            if class_name in BOOL_ENABLED:
                entry["m_Enabled"] = True
            elif class_name not in NO_ENABLED:
                entry["m_Enabled"] = 1
            entry.update(body)
            self.scene.append({"pathID": component, "class": class_name, "fields": entry})
        return ids

    def prefab(self, name, components, scale=None, tag=None):
        """A game object in sharedassets0 that the level's spawners copy; its own references are to
        shared assets (file 1 from the level, 0 there)."""
        go = self.next_shared
        transform = go + 1
        self.next_shared += 2
        listed = [{"first": 4, "second": ref(transform)}]
        made = []
        for class_name, fields in components:
            component = self.next_shared
            self.next_shared += 1
            listed.append({"first": CLASS_IDS[class_name], "second": ref(component)})
            made.append((component, class_name, local(fields)))
        fields = {"m_Component": listed, "m_Name": name, "m_IsActive": True}
        if tag is not None:
            fields["m_Tag"] = tag
        self.shared.append({"pathID": go, "class": "GameObject", "fields": fields})
        t = {"m_GameObject": ref(go)}
        if scale is not None:
            t["m_LocalScale"] = vec(*scale)
        self.shared.append({"pathID": transform, "class": "Transform", "fields": t})
        for component, class_name, body in made:
            entry = {"m_GameObject": ref(go)}
            if class_name in BOOL_ENABLED:
                entry["m_Enabled"] = True
            elif class_name not in NO_ENABLED:
                entry["m_Enabled"] = 1
            entry.update(body)
            self.shared.append({"pathID": component, "class": class_name, "fields": entry})
        return ref(go, 1)

    def add_component(self, ids, component):
        """Adds a component to an object made already (one that refers to the object's own parts)."""
        class_name, body = component
        path_id = self.new_id()
        for entry in self.scene:
            if entry["pathID"] == ids["GameObject"]:
                entry["fields"]["m_Component"].append({"first": CLASS_IDS[class_name], "second": ref(path_id)})
        fields = {"m_GameObject": ref(ids["GameObject"]), "m_Enabled": 1}
        fields.update(body)
        self.scene.append({"pathID": path_id, "class": class_name, "fields": fields})
        ids.setdefault(class_name, path_id)

    def scene_object_of(self, name):
        return next(e["pathID"] for e in self.scene if e["class"] == "GameObject" and e["fields"]["m_Name"] == name)

    def scene_transform_of(self, name):
        go = self.scene_object_of(name)
        return next(e["pathID"] for e in self.scene
                    if e["class"] == "Transform" and e["fields"]["m_GameObject"] == ref(go))

    def shared_script(self, class_name, assembly=MODULES):
        key = "shared:" + class_name
        if key not in self.scripts:
            self.scripts[key] = self.asset("MonoScript", {"m_Name": class_name, "m_ClassName": class_name,
                                                          "m_AssemblyName": assembly})
        return self.scripts[key]

    def scene_scripts(self):
        made = []
        for class_name, (path_id, assembly) in ((k, v) for k, v in self.scripts.items() if not k.startswith("shared:")):
            made.append({"pathID": path_id, "class": "MonoScript",
                         "fields": {"m_Name": class_name, "m_ClassName": class_name, "m_AssemblyName": assembly}})
        return made


# --- Assets ---

def image(level, name, picture):
    """A point-filtered, repeating texture of the image text form."""
    return level.asset("Texture2D", {"m_Name": name, "m_TextureSettings": {"m_FilterMode": 0, "m_WrapMode": 0}},
                       image=picture)


def sheet_pixels(columns, rows, size, colours):
    """A sheet of columns x rows cells of size pixels, each cell its colour with a dark corner mark."""
    pixels = []
    for y in range(rows * size):
        for x in range(columns * size):
            cell = (y // size) * columns + x // size
            c = colours[cell % len(colours)]
            mark = (x % size) < size // 3 and (y % size) < size // 3
            pixels.append([c[0] // 3, c[1] // 3, c[2] // 3, 255] if mark else list(c) + [255])
    return pixels


def quad(level, name, width=1.0, height=1.0):
    """A quad facing -z (towards the cameras), its own mesh, UVs from the bottom left."""
    w, h = width / 2, height / 2
    return level.asset("Mesh", {"m_Name": name, "m_IsReadable": True}, mesh={
        "vertices": [[-w, -h, 0], [w, -h, 0], [w, h, 0], [-w, h, 0]],
        "normals": [[0, 0, -1]] * 4, "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
        "triangles": [0, 2, 1, 0, 3, 2]})


def box(level, name, size):
    """A box of that size, four vertices a face, its own mesh."""
    half = [0.5 * c for c in size]
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    vertices, normals, uv, triangles = [], [], [], []
    for n, u, v in faces:
        first = len(vertices)
        for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            vertices.append([(n[i] + u[i] * cu + v[i] * cv) * half[i] for i in range(3)])
            normals.append(list(n))
            uv.append([(cu + 1) / 2, (cv + 1) / 2])
        triangles += [first, first + 1, first + 2, first, first + 2, first + 3]
    return level.asset("Mesh", {"m_Name": name, "m_IsReadable": True},
                       mesh={"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles})


class Materials:
    def __init__(self, level):
        self.level = level
        shader = lambda name, file: level.asset("Shader", {"m_Name": name, "m_Script": {
            "textFile": os.path.join(HERE, "Shaders", file)}})
        self.effect = shader("Modules/Effect", "ModulesEffect.shader")
        self.shell = shader("Modules/OverlayShell", "ModulesOverlayShell.shader")
        self.glaze = shader("Modules/OverlayGlaze", "ModulesOverlayGlaze.shader")
        self.checker = image(level, "Checker", {"width": 16, "height": 16, "checker": {
            "colors": [[235, 235, 225, 255], [60, 90, 140, 255]], "cell": 4}})
        self.ground = image(level, "GroundTiles", {"width": 16, "height": 16, "checker": {
            "colors": [[120, 130, 110, 255], [95, 105, 90, 255]], "cell": 8}})
        self.stripes = image(level, "Stripes", {"width": 32, "height": 32, "gradient": {
            "from": [250, 200, 40, 255], "to": [160, 30, 120, 255], "direction": "horizontal"}})
        self.frame = image(level, "Frame", {"width": 16, "height": 16, "frame": {
            "border": [250, 250, 250, 255], "fill": [70, 160, 90, 255], "width": 2}})
        palette = [(230, 70, 60), (240, 170, 40), (240, 230, 60), (110, 200, 70), (60, 190, 170),
                   (60, 130, 230), (120, 80, 220), (210, 80, 190), (250, 250, 250), (150, 150, 150),
                   (90, 60, 40), (30, 30, 30), (200, 120, 90), (90, 160, 110), (120, 150, 200), (230, 200, 160)]
        self.sheet = image(level, "SpriteSheet", {"width": 32, "height": 32,
                                                  "pixels": sheet_pixels(4, 4, 8, palette)})
        # Four cells told apart by colour: the random frames show the cell they picked.
        self.cells = image(level, "Cells", {"width": 16, "height": 16, "pixels": sheet_pixels(
            2, 2, 8, [(220, 110, 50), (70, 160, 220), (240, 220, 80), (140, 90, 200)])})
        self.knob = image(level, "Knob", {"width": 16, "height": 16, "frame": {
            "border": [255, 255, 255, 255], "fill": [90, 120, 200, 160], "width": 2}})

    def make(self, name, rgb=(1, 1, 1), texture=None, detail=None, shader=None, extra_colours=()):
        shader = shader or self.effect
        envs = []
        if texture is not None:
            envs.append({"first": {"name": "_MainTex"}, "second": {
                "m_Texture": texture, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}})
        if detail is not None:
            envs.append({"first": {"name": "_DetailTex"}, "second": {
                "m_Texture": detail, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}})
        colours = [{"first": {"name": "_Color"}, "second": colour(*rgb)}]
        colours += [{"first": {"name": n}, "second": c} for n, c in extra_colours]
        return self.level.asset("Material", {"m_Name": name, "m_Shader": shader, "m_SavedProperties": {
            "m_TexEnvs": envs, "m_Floats": [], "m_Colors": colours}})

    def overlay_a(self):
        return self.make("OverlayShell", (1, 1, 1), shader=self.shell,
                         extra_colours=[("_OverlayColor", colour(1, 0.9, 0.2))])

    def overlay_b(self):
        return self.make("OverlayGlaze", (1, 1, 1), shader=self.glaze,
                         extra_colours=[("_OverlayColor", colour(1, 1, 1, 0.5))])


def renderable(mesh, material):
    """The mesh filter and renderer of a primitive."""
    materials = material if isinstance(material, list) else [material]
    return [("MeshFilter", {"m_Mesh": mesh}), ("MeshRenderer", {"m_Materials": materials})]


# --- The scene ---

def effect_modules(level, names, m):
    """The 17 effect modules at the back: two rows of quads and cubes."""
    slots = [(-7.2 + 1.8 * (i % 9) + (0.9 if i >= 9 else 0), 3.4 if i < 9 else 2.0, 5) for i in range(17)]
    cube = lambda n: box(level, n, (1, 1, 1))
    face = lambda n: quad(level, n, 1.2, 1.2)
    orvo = lambda cls, **f: level.behaviour(cls, **f)

    level.object("ScrollingSurface", renderable(face("ScrollQuad"), m.make("Scroll", texture=m.checker))
                 + [orvo("OrvoScrollingSurface")], position=slots[0])
    level.object("RandomFrames", renderable(face("FramesQuad"), m.make("Frames", texture=m.cells))
                 + [orvo("OrvoRandomFrames")], position=slots[1])
    # The grid spaces its copies 70 units apart: a small holder takes them, and the cell has the
    # holder's scale, which a copy keeps as its size in the world when it joins the holder.
    small = (0.0018, 0.0018, 0.0018)
    grid = level.object("Grid", position=slots[2], scale=small)
    cell = level.object("GridCell", renderable(quad(level, "GridCellQuad", 60, 56), m.make("GridCell", (0.4, 0.9, 0.6))),
                        parent=grid["Transform"], scale=small, active=False)
    level.object("GridDemo", [orvo("OrvoGridDemo", prefab=ref(cell["GameObject"]))], position=slots[2])
    level.object("SpriteLoop", renderable(face("SpriteQuad"), m.make("Sprite", texture=m.sheet))
                 + [orvo("OrvoSpriteLoop")], position=slots[3])
    level.object("MaterialPulse", renderable(cube("PulseCube"), m.make("PulseBase", (0.9, 0.5, 0.3)))
                 + [orvo("OrvoMaterialPulse", alternateMaterials=[m.make("PulseAlternate", texture=m.frame)])],
                 position=slots[4])
    level.object("SpinningScroller", renderable(cube("SpinnerCube"), m.make("Spinner", texture=m.stripes))
                 + [orvo("OrvoSpinningScroller")], position=slots[5])
    # The launcher's movers fly from near the camera to the launch target, one a second.
    level.object("OrvoLaunchTarget", renderable(box(level, "LaunchTargetBox", (0.5, 0.5, 0.5)),
                                                m.make("LaunchTarget", (0.9, 0.9, 0.2))), position=slots[6])
    homing = level.prefab("HomingMover", [
        ("MeshFilter", {"m_Mesh": box(level, "HomingBox", (0.3, 0.3, 0.3))}),
        ("MeshRenderer", {"m_Materials": [m.make("Homing", (0.9, 0.3, 0.3))]}),
        ("MonoBehaviour", {"m_Script": level.shared_script("OrvoHomingMover"), "speed": 2.0})])
    level.object("MoverLauncher", [orvo("OrvoMoverLauncher", prefab=homing, count=3, launchSpeed=4.0)],
                 position=slots[6])
    level.object(names["Hover"], renderable(cube("HoverCube"), m.make("Hover", (0.5, 0.6, 0.9)))
                 + [orvo("OrvoHoverHighlight", overlayMaterialA=m.overlay_a(), overlayMaterialB=m.overlay_b())],
                 position=slots[7])
    level.object(names["Attacher"], renderable(cube("AttacherCube"), m.make("Attacher", (0.6, 0.9, 0.5)))
                 + [orvo("OrvoHighlightAttacher", overlayA=m.overlay_a(), overlayB=m.overlay_b(),
                         colorA=colour(0.2, 1, 1), colorB=colour(1, 0.3, 0.3, 0.6))], position=slots[8])
    # The spawner's fast movers go towards its one target (fewer than two: it draws from those it has).
    target = level.object("SpawnerTarget", renderable(box(level, "SpawnTargetBox", (0.4, 0.4, 0.4)),
                                                      m.make("SpawnTarget", (0.3, 0.9, 0.9))),
                          position=(slots[9][0], slots[9][1] + 0.6, slots[9][2] + 2))
    fast = level.prefab("FastMover", [
        ("MeshFilter", {"m_Mesh": box(level, "FastBox", (0.2, 0.2, 0.2))}),
        ("MeshRenderer", {"m_Materials": [m.make("Fast", (0.3, 0.9, 0.9))]}),
        ("MonoBehaviour", {"m_Script": level.shared_script("OrvoFastHomingMover"), "speed": 1.0})])
    level.object("MoverSpawner", [orvo("OrvoMoverSpawner", prefab=fast, count=4, speed=1.0,
                                       targets=[ref(target["Transform"])])], position=slots[9])
    level.object(names["Shield"], renderable(box(level, "ShieldBox", (1.2, 0.3, 1.2)), m.make("Shield", (0.4, 0.5, 1)))
                 + [("BoxCollider", {"m_Size": vec(1.2, 0.3, 1.2)}), orvo("OrvoShieldHits")],
                 position=(slots[10][0], slots[10][1] - 0.5, slots[10][2]))
    # Ten balls over the shield, each landing on it in its own frame from 0.7 s on (after the
    # golden frame: the glows and the flicker draw at random): ten hits cycle the glow slots and
    # the tenth brings the strength just below 0, which starts the flicker that ends the shield.
    ball = m.make("Ball", (0.9, 0.9, 0.9))
    for i in range(10):
        x = slots[10][0] - 0.48 + 0.24 * (i % 5)
        z = slots[10][2] - 0.3 + 0.6 * (i // 5)
        level.object(names["Ball"], renderable(level.sphere, ball)
                     + [("SphereCollider", {"m_Radius": 0.5}), ("Rigidbody", {"m_Mass": 0.1, "m_UseGravity": True})],
                     position=(x, slots[10][1] + 2.2 + 0.25 * i, z), scale=(0.2, 0.2, 0.2))
    level.object(names["Shake"], renderable(cube("ShakeCube"), m.make("Shake", (0.9, 0.8, 0.4)))
                 + [orvo("OrvoShakeOnHit")], position=slots[11])
    level.object("FrameStrip", renderable(face("StripQuad"), m.make("Strip", texture=m.stripes))
                 + [orvo("OrvoFrameStrip")], position=slots[12])
    level.object("ReverseFrameStrip", renderable(face("ReverseQuad"), m.make("Reverse", texture=m.stripes))
                 + [orvo("OrvoReverseFrameStrip")], position=slots[13])
    level.object("SwingingFrameStrip", renderable(face("SwingQuad"), m.make("Swing", texture=m.sheet))
                 + [orvo("OrvoSwingingFrameStrip")], position=slots[14])
    # Two framework objects with nothing of their own: one with its overlay on from the start.
    level.object("OverlayAtStart", renderable(cube("OverlayCube"), m.make("OverlayBase", (0.8, 0.4, 0.8)))
                 + [orvo("OrvoHoverHighlight", overlayMaterialA=m.overlay_a(), overlayAtStart=True)],
                 position=slots[15])
    level.object("SpawnerMarker", renderable(box(level, "SpawnerMarkerBox", (0.3, 0.3, 0.3)),
                                             m.make("SpawnerMarker", (0.3, 0.6, 0.6))), position=slots[9])
    level.object("LauncherMarker", renderable(box(level, "LauncherMarkerBox", (0.3, 0.3, 0.3)),
                                              m.make("LauncherMarker", (0.9, 0.3, 0.3))), position=slots[16])


def material_effects(level, names, m):
    """The 11 material, texture and light effects: the middle row of cubes."""
    slot = lambda i: (-7.5 + 1.5 * i, 0.75, 2)
    cube = lambda n: box(level, n, (0.9, 0.9, 0.9))
    fx = lambda cls, **f: level.behaviour(cls, **f)
    level.object("TimeScroll", renderable(cube("TimeScrollCube"), [
        m.make("TimeScrollA", texture=m.checker, detail=m.stripes), m.make("TimeScrollB", texture=m.frame, detail=m.checker)])
        + [fx("TimeScrollTexture")], position=slot(0))
    level.object("Mirror", renderable(cube("MirrorCube"), m.make("Mirror", texture=m.frame, detail=m.sheet))
                 + [fx("MirrorTexture")], position=slot(1))
    level.object("SlotScroll", renderable(cube("SlotScrollCube"), m.make("SlotScroll", texture=m.frame, detail=m.checker))
                 + [fx("SlotScrollTexture", vRate=0.5)], position=slot(2))
    level.object("Envelope", renderable(cube("EnvelopeCube"), m.make("Envelope", (0.5, 0.5, 0.9)))
                 + [fx("PropertyEnvelope")], position=slot(3))
    level.object("EnvelopeAlt", renderable(cube("EnvelopeAltCube"), m.make("EnvelopeAlt", (0.9, 0.5, 0.5)))
                 + [fx("PropertyEnvelopeAlt")], position=slot(4))
    level.object("Ramp", renderable(cube("RampCube"), m.make("Ramp", (0.5, 0.9, 0.5)))
                 + [fx("PropertyRamp", startValue=1.0, rate=0.25)], position=slot(5))
    level.object("Pulse", renderable(cube("PulseQCube"), m.make("PulseQ", (0.9, 0.9, 0.5)))
                 + [fx("PropertyPulse", lowerBound=0.5, upperBound=1.5, minRate=1.0, maxRate=1.0)], position=slot(6))
    level.object("TintFade", renderable(cube("TintFadeCube"), m.make("TintFade", (0.6, 0.6, 0.6), texture=m.checker))
                 + [fx("TintFadeOut", fadeRate=0.25, alpha=1.0)], position=slot(7))
    envelope = level.object("TintEnvelope", renderable(cube("TintEnvelopeCube"),
                                                       m.make("TintEnvelope", (0.6, 0.6, 0.6), texture=m.checker)),
                            position=slot(8))
    level.add_component(envelope, fx("TintEnvelope", target=ref(envelope["MeshRenderer"]), holdTime=2.0))
    # One draw a frame for all channels, somewhere between the two colours.
    level.object("RandomColor", renderable(cube("RandomColorCube"), m.make("RandomColor"))
                 + [fx("RandomMainColor", colorA=colour(0.7, 0.3, 0.6), colorB=colour(0.9, 0.5, 0.2))], position=slot(9))
    flare_a = level.asset("Flare", {"m_Name": "FlareA"})
    flare_b = level.asset("Flare", {"m_Name": "FlareB"})
    lamp = level.object(names["Lamp"], [("Light", {"m_Type": 2, "m_Range": 3, "m_Intensity": 1, "m_Color": colour(1, 0.8, 0.5),
                                                   "m_Flare": flare_a})], position=slot(10))
    level.add_component(lamp, fx("FlareSwitch", flareA=flare_a, flareB=flare_b, targetLight=ref(lamp["Light"])))
    level.object("LampMarker", renderable(level.sphere, m.make("LampMarker", (1, 0.8, 0.5))),
                 position=slot(10), scale=(0.5, 0.5, 0.5))


def motion(level, names, m):
    """The 10 motion components: the front row. The player runs the level seeded, so the random
    turn, scale and clip repeat; the flier flies without turn accelerations (straight, whichever
    way each turn would go) and the clip speeds are fixed, since neither shows its draw."""
    slot = lambda i: (-7.2 + 1.6 * i, 0.6, -0.5)
    cube = lambda n, s=0.7: box(level, n, (s, s, s))
    mv = lambda cls, **f: level.behaviour(cls, **f)
    level.object("Wander", renderable(cube("WanderCube", 0.5), m.make("Wander", (0.9, 0.6, 0.2)))
                 + [mv("WanderFlight", turnAccelBase=0.0, turnAccelSpread=0.0, turnPeriodMin=1.0, turnPeriodMax=1.0,
                       travelSpeedMin=0.3, travelSpeedMax=0.3, speedPeriodMin=1.0, speedPeriodMax=1.0)],
                 position=slot(0))
    holder = level.object("BounceBox", position=slot(1))
    level.object("Bouncer", renderable(cube("BouncerCube", 0.3), m.make("Bouncer", (0.3, 0.8, 0.9)))
                 + [mv("BoxBouncer")], parent=holder["Transform"])
    level.object("Roller", renderable(level.sphere, m.make("Roller", texture=m.checker))
                 + [("SphereCollider", {"m_Radius": 0.5}), ("Rigidbody", {"m_Mass": 1, "m_UseGravity": True}),
                    mv("TiltRoller", pushScale=600.0)], position=(slot(2)[0], 0.35, slot(2)[2]), scale=(0.7, 0.7, 0.7))
    level.object("Translate", renderable(cube("TranslateCube"), m.make("Translate", (0.5, 0.5, 0.9)))
                 + [mv("SteadyTranslate", stepY=0.002)], position=slot(3))
    level.object("Rotate", renderable(cube("RotateCube"), m.make("Rotate", texture=m.frame))
                 + [mv("SteadyRotate", degreesY=1.0, inSelfSpace=True)], position=slot(4))
    level.object("SpinUp", renderable(cube("SpinUpCube"), m.make("SpinUp", texture=m.checker))
                 + [mv("SpinAroundUp", degreesPerSecond=90)], position=slot(5))
    # A turn about y only, on a sphere: the same frame whatever the draw.
    level.object("Turn", renderable(level.sphere, m.make("Turn", (0.8, 0.8, 0.8)))
                 + [mv("RandomTurn", turnRangeY=360.0)], position=slot(6), scale=(0.7, 0.7, 0.7))
    level.object("Scale", renderable(cube("ScaleCube"), m.make("Scale", (0.6, 0.9, 0.3)))
                 + [mv("RandomUniformScale", minScale=0.4, maxScale=0.8)], position=slot(7))
    bob = level.asset("AnimationClip", {"m_Name": "Bob", "m_WrapMode": 2}, clip={
        "position": [{"path": "", "keys": [[0, 0, 0, 0], [1, 0, 0.6, 0], [2, 0, 0, 0]]}]})
    sway = level.asset("AnimationClip", {"m_Name": "Sway", "m_WrapMode": 2}, clip={
        "rotation": [{"path": "", "keys": [[0, 0, 0, 0, 1], [1, 0, 0, 0.3827, 0.9239], [2, 0, 0, 0, 1]]}]})
    # The clip moves the player about its holder.
    clip_holder = level.object("ClipHolder", position=slot(8))
    level.object("ClipPlayer", renderable(cube("ClipPlayerCube"), m.make("ClipPlayer", (0.9, 0.4, 0.6)))
                               + [("Animation", {"m_Animation": bob, "m_Animations": [bob, sway], "m_PlayAutomatically": False}),
                                  mv("RandomClipPlayer", clips=[bob, sway], minSpeed=1.25, maxSpeed=1.25)],
                 parent=clip_holder["Transform"])
    level.object("ClipSpeed", renderable(cube("ClipSpeedCube"), m.make("ClipSpeed", (0.4, 0.6, 0.9)))
                 + [("Animation", {"m_Animation": sway, "m_Animations": [sway], "m_PlayAutomatically": True}),
                    mv("RandomClipSpeed", minSpeed=0.5, maxSpeed=0.5)], position=slot(9))


def life_cycle(level, names, m):
    """The timed spawner (its copies rise and expire), a destroyer and a delayed detacher."""
    spawned = level.prefab(names["Spawned"], [
        ("MeshFilter", {"m_Mesh": box(level, "SpawnedBox", (0.3, 0.3, 0.3))}),
        ("MeshRenderer", {"m_Materials": [m.make("Spawned", (1, 0.6, 0.2))]}),
        ("MonoBehaviour", {"m_Script": level.shared_script("SteadyTranslate"), "stepY": 0.02}),
        ("MonoBehaviour", {"m_Script": level.shared_script("LifetimeDestroy"), "lifetime": 3.0})])
    level.object(names["Spawner"], [level.behaviour("TimedSpawner", prefabs=[spawned], spawnCount=3, spawnSpan=1.0,
                                                    areaX=1.2, areaZ=1.2)], position=(2.2, 0.3, -3))
    level.object(names["Expiring"], renderable(box(level, "ExpiringBox", (0.4, 0.4, 0.4)), m.make("Expiring", (1, 1, 1)))
                 + [level.behaviour("LifetimeDestroy", lifetime=2.0)], position=(3.2, 2.2, -3))
    detacher = level.object(names["Detacher"], renderable(box(level, "DetacherBox", (0.5, 0.5, 0.5)),
                                                          m.make("Detacher", (0.5, 0.2, 0.2)))
                            + [level.behaviour("DelayedDetachDestroy", delay=1.5, releaseChildren=True)],
                            position=(3.2, 1.2, -3))
    # The placer drops the selected prefab where the pointer's ray meets the ground while the first
    # button (a touch) is held; its marker is on the layer rays ignore.
    crate = level.prefab("Crate", [("MeshFilter", {"m_Mesh": box(level, "CrateBox", (0.4, 0.4, 0.4))}),
                                   ("MeshRenderer", {"m_Materials": [m.make("Crate", (0.8, 0.6, 0.3))]})],
                         tag=FIRST_USER_TAG + 1)
    tower = level.prefab("Tower", [("MeshFilter", {"m_Mesh": box(level, "TowerBox", (0.3, 1, 0.3))}),
                                   ("MeshRenderer", {"m_Materials": [m.make("Tower", (0.5, 0.5, 0.6))]})],
                         tag=FIRST_USER_TAG)
    marker = level.object(names["PlaceMarker"], renderable(level.sphere, m.make("PlaceMarker", (1, 1, 0.3))),
                          scale=(0.2, 0.2, 0.2), layer=IGNORE_RAYCAST_LAYER)
    caption = level.object(names["PlacerCaption"], [("GUIText", {"m_Text": "", "m_FontSize": 14, "m_LineSpacing": 1,
                                                                  "m_TabSize": 4, "m_PixelCorrect": True})],
                           position=(0.4, 0.1, 0))
    level.object(names["Placer"], [level.behaviour("PrefabPlacer", marker=ref(marker["GameObject"]), prefabs=[crate, tower],
                                                   caption=ref(caption["GUIText"]))])
    level.object(names["DetachedChild"], renderable(box(level, "DetachedBox", (0.3, 0.3, 0.3)), m.make("Detached", (0.2, 0.8, 0.2))),
                 position=(0.6, 0, 0), parent=detacher["Transform"])


def walkers(level, names, m):
    """Two knob sticks (move bottom left, look bottom right) driving four walkers side by side; their
    jump speeds are above the constant gravity of 9.81 the step adds every frame. A GUI
    texture's size is its pixel inset plus its scale times the screen: the sticks have scale 0."""
    stick = lambda name, x: level.object(name, [
        ("GUITexture", {"m_Texture": m.knob, "m_Color": colour(0.5, 0.5, 0.5, 0.5),
                        "m_PixelInset": {"x": x, "y": 30, "width": 64, "height": 64}}),
        level.behaviour("StickPad", deadZone={"x": 0.1, "y": 0.1})], scale=(0, 0, 0))
    move = stick(names["MoveStick"], 30)["MonoBehaviour"]
    look = stick(names["LookStick"], 506)["MonoBehaviour"]
    body_mesh = box(level, "WalkerBody", (0.6, 2, 0.6))
    visor = box(level, "WalkerVisor", (0.4, 0.2, 0.2))

    def walker(name, cls, x, tint, **fields):
        ids = level.object(name, renderable(body_mesh, m.make(name, tint))
                           + [("CharacterController", {"m_Height": 2, "m_Radius": 0.3})], position=(x, 1.05, -4))
        pivot = level.object(name + "Pivot", renderable(visor, m.make(name + "Visor", (0.1, 0.1, 0.1))),
                             position=(0, 0.6, 0.35), parent=ids["Transform"])
        fields = {k: (ref(pivot["Transform"]) if v == "pivot" else v) for k, v in fields.items()}
        level.add_component(ids, level.behaviour(cls, moveStick=ref(move), **fields))
        return ids
    frame = level.object("MoveFrame", position=(0, 0, 0))
    walker(names["TwinWalker"], "TwinStickWalker", -6, (0.9, 0.4, 0.4), lookStick=ref(look), lookPivot="pivot",
           moveFrame=ref(frame["Transform"]), jumpSpeed=16.0)
    # Without a look stick the tilt walker turns by the device's tilt and jumps on its move stick.
    walker(names["TiltWalker"], "TiltStickWalker", -4, (0.4, 0.9, 0.4), lookPivot="pivot", jumpSpeed=16.0)
    walker(names["PivotWalker"], "PivotStickWalker", -2, (0.4, 0.4, 0.9), lookStick=ref(look), lookPivot="pivot",
           jumpSpeed=16.0)
    lane = walker(names["LaneWalker"], "LaneWalker", 0, (0.9, 0.9, 0.4), jumpStick=ref(look))
    # A badge pinned on the twin walker's head, a shadow following the lane walker in x and y
    # (z kept), and the tilt walker's pivot held within 5 degrees of pitch either way.
    badge_target = level.scene_transform_of(names["TwinWalker"] + "Pivot")
    level.object(names["PinnedBadge"], renderable(box(level, "BadgeBox", (0.2, 0.2, 0.5)), m.make("Badge", (1, 1, 1)))
                 + [level.behaviour("PinnedFollower", target=ref(badge_target), copyFacing=True)])
    level.object(names["LaneShadow"], renderable(box(level, "ShadowBox", (0.5, 0.5, 0.1)), m.make("Shadow", (0.2, 0.2, 0.2)))
                 + [level.behaviour("PlanarDampFollower", target=ref(lane["Transform"]))], position=(0, 1, -5.2))
    level.add_component({"GameObject": level.scene_object_of(names["TiltWalker"] + "Pivot")},
                        level.behaviour("AxisAngleLimiter", axis=0, minAngle=-5.0, maxAngle=5.0))


def tap_walker(level, names, m):
    """The tap walker facing -x, its camera on a pivot behind it (to +x), dollied in front of the
    wall between them."""
    walker = level.object(names["TapWalker"], renderable(box(level, "TapBody", (0.6, 2, 0.6)), m.make("TapWalker", (0.9, 0.5, 0.9)))
                          + [("CharacterController", {"m_Height": 2, "m_Radius": 0.3})], position=(5, 1.05, -4),
                          rotation=euler_y(-90))
    pivot = level.object(names["TapPivot"], position=(0, 1, 0), parent=walker["Transform"])
    camera = level.object(names["TapCamera"], [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": colour(0.1, 0.2, 0.15),
                    "m_NormalizedViewPortRect": {"x": 0.7, "y": 0.64, "width": 0.29, "height": 0.34}, "m_Depth": 2})],
        position=(0, 1.5, -5), rotation=euler_x(12), parent=pivot["Transform"])
    level.add_component(camera, level.behaviour("ObstacleAwareDolly", origin=ref(walker["Transform"])))
    level.object(names["Wall"], renderable(box(level, "WallBox", (3, 3, 0.3)), m.make("Wall", (0.7, 0.4, 0.3), texture=m.checker))
                 + [("BoxCollider", {"m_Size": vec(3, 3, 0.3)})], position=(8, 1.5, -4), rotation=euler_y(90))
    button = level.object(names["JumpButton"], [
        ("GUITexture", {"m_Texture": m.frame, "m_Color": colour(0.5, 0.5, 0.5, 0.5),
                        "m_PixelInset": {"x": 552, "y": 262, "width": 36, "height": 36}})], scale=(0, 0, 0))
    level.add_component(walker, level.behaviour("TapWalker", cameraObject=ref(camera["GameObject"]),
                                                cameraPivot=ref(pivot["Transform"]),
                                                jumpButton=ref(button["GUITexture"]), walkSpeed=3.0, jumpSpeed=16.0,
                                                pinchZoom=True, zoomRate=0.01, twistTurn=True))


def ground(level, m):
    level.object("Ground", renderable(box(level, "GroundBox", (20, 1, 16)), m.make("Ground", texture=m.ground))
                 + [("BoxCollider", {"m_Size": vec(20, 1, 16)})], position=(0, -0.5, 0))


def build(names, placer_tags, gui_resources, engine_shaders):
    level = Level()
    m = Materials(level)
    level.sphere = level.asset("Mesh", {"m_Name": "Sphere"}, mesh={"primitive": "sphere", "radius": 0.5,
                                                                   "segments": 16, "rings": 8})
    # The probe first: it makes the effect pool in Awake, before any module starts a job.
    level.object(names["Probe"], [level.behaviour("ModulesLevelProbe", SCRIPTS)])
    ids = level.object(names["OrbitTarget"], position=(0, 1, 1))
    # The orbit rig starts from the camera's angles (yaw 0, pitch 23) at its distance.
    level.object(names["MainCamera"], [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": colour(0.12, 0.14, 0.2),
                    "m_Depth": 0}),
        ("GUILayer", {}),
        level.behaviour("OrbitRig", target=ref(ids["Transform"]), distance=15.2)],
        position=(0, 6.99, -12.98), rotation=euler_x(23), tag=MAIN_CAMERA_TAG)
    level.object(names["FlyCamera"], [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": colour(0.2, 0.12, 0.12),
                    "m_NormalizedViewPortRect": {"x": 0.01, "y": 0.74, "width": 0.22, "height": 0.24}, "m_Depth": 1}),
        level.behaviour("FreeFlyCamera", lookSpeed=2.0, moveSpeed=0.2)], position=(0, 3, -6))
    ground(level, m)
    effect_modules(level, names, m)
    material_effects(level, names, m)
    motion(level, names, m)
    life_cycle(level, names, m)
    walkers(level, names, m)
    tap_walker(level, names, m)

    main = [
        {"pathID": 1, "class": "PlayerSettings", "fields": {"iPhoneBundleIdentifier": "com.vorna.moduleslevel"}},
        {"pathID": 2, "class": "InputManager", "fields": {}},
        # The placer's tags: the first user tag lifts a placed copy high, the second low.
        {"pathID": 3, "class": "TagManager", "fields": {"tags": list(placer_tags) + [""]}},
        {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
        {"pathID": 5, "class": "QualitySettings", "fields": {}},
        {"pathID": 6, "class": "BuildSettings", "fields": {"levels": ["Assets/Modules/ModulesLevel.vorna"]}},
        {"pathID": 7, "class": "TimeManager", "fields": {}},
        {"pathID": 8, "class": "PhysicsManager", "fields": {}},
        {"pathID": 9, "class": "MonoManager", "fields": {"m_AssemblyNames": [
            "VornaEngine.dll", "", "Assembly-CSharp-firstpass.dll", FRAMEWORK, MODULES, SCRIPTS]}},
    ]
    main += level.scene_scripts() + level.scene
    return {"files": {
        "mainData": {"externals": ["sharedassets0.assets", "Library/vorna default resources"], "objects": main},
        "sharedassets0.assets": {"objects": level.shared},
        # The engine's error shader beside the GUI's resources: what a material falls back to.
        "vorna default resources": {"objectsFrom": [gui_resources], "objects": [
            {"pathID": 17, "class": "Shader", "fields": {"m_Name": "Internal-ErrorShader", "m_Script": {
                "textFile": os.path.join(engine_shaders, "Internal-ErrorShader.shader")}}}]},
    }}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--names", required=True)
    parser.add_argument("--module-names", required=True, help="the modules' ModuleNames.cs")
    parser.add_argument("--gui-resources", required=True)
    parser.add_argument("--engine-shaders", required=True, help="the sample's shader folder")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    text = build(read_names(args.names), read_placer_tags(args.module_names), args.gui_resources,
                 args.engine_shaders)
    with open(args.output, "w", encoding="utf-8") as f:
        json.dump(text, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
