#!/usr/bin/env python3
"""The gesture demo test levels as bundle texts, one bundle per demo scene.

  demo-levels.py --gui-resources GUIResources.json --shaders SHADER_DIR -o OUTDIR

Writes OUTDIR/<Name>Levels.json for each scene below: the managers and scripts of a scene test,
the GUI's built-in resources (skin, font, shaders) in its default resources file, the lit
and particle shaders the materials use (from the sample's shader folder), and one level
holding the demo, its gesture set-up on scripted fingers, and a DemoProbe (the test) that prints
the demo's state. The shapes scene names its templates by "@gesture-template:" strings, which
gesture-templates.py turns into template assets.
"""
import argparse
import json
import math
import os

FIRSTPASS = "Assembly-CSharp-firstpass.dll"
SCRIPTS = "GesturesTests.Scripts.dll"
# The gesture library's namespaces: its demo scripts (Managed/Gestures/Demos) have one of their
# own.
GESTURES = "Gestures"
DEMO_CLASSES = {
    "BlankDemo", "DemoBase", "DemoMenu", "DemoMenuEntry", "DemoScreenUI", "DirectionalEmitter",
    "DragLineDemo", "FaceCameraBillboard", "FingerTouchDemo", "FingerTrail", "FingerTrailDemo",
    "FrameRateLimiter", "GestureBasicsDemo", "InfoDemo", "LightPulse", "NoteDemo",
    "PinchTwistDemo", "PointCloudGestureRenderer", "SwipeAimDemo", "SwipeBurstEmitter",
    "TemplateShapesDemo", "ToggleDemo"}


def gesture_namespace(class_name):
    return GESTURES + ".Demos" if class_name in DEMO_CLASSES else GESTURES

# Class IDs of the components the levels use.
TRANSFORM, CAMERA, MATERIAL, MESH_RENDERER, MESH_FILTER, RIGIDBODY = 4, 20, 21, 23, 33, 54
BOX_COLLIDER, LIGHT, ANIMATION, MONO_BEHAVIOUR, LINE_RENDERER = 65, 108, 111, 114, 120
ANIMATOR, ELLIPSOID_EMITTER, PARTICLE_RENDERER = 12, 15, 26
CLASS_IDS = {"Transform": TRANSFORM, "Camera": CAMERA, "MeshRenderer": MESH_RENDERER,
             "MeshFilter": MESH_FILTER, "Rigidbody": RIGIDBODY, "BoxCollider": BOX_COLLIDER,
             "Light": LIGHT, "Animation": ANIMATION, "MonoBehaviour": MONO_BEHAVIOUR,
             "LineRenderer": LINE_RENDERER, "ParticleAnimator": ANIMATOR,
             "EllipsoidParticleEmitter": ELLIPSOID_EMITTER, "ParticleRenderer": PARTICLE_RENDERER}

# Script path IDs; the scene's own classes follow from 60.
SCRIPT_IDS = {
    ("VornaTest", "TestRunner", FIRSTPASS): 30,
    ("VornaTest", "TestComponent", FIRSTPASS): 31,
    ("GesturesTests", "ScriptedFingerSource", SCRIPTS): 40,
    ("GesturesTests", "GestureScenario", SCRIPTS): 42,
    (GESTURES, "TBGestureSetup", FIRSTPASS): 45,
    ("GesturesTests", "SourceSelector", SCRIPTS): 46,
    (GESTURES, "PointCloudRegognizer", FIRSTPASS): 47,
    (GESTURES, "PointCloudGestureTemplate", FIRSTPASS): 48,
    ("GesturesTests", "DemoProbe", SCRIPTS): 50,
}


def ref(path_id, file_id=0):
    return {"m_FileID": file_id, "m_PathID": path_id}


def euler(x, y, z):
    """The rotation of Euler angles in degrees (z first, then x, then y) as (x, y, z, w)."""
    def axis(angle, i):
        q = [0.0, 0.0, 0.0, math.cos(math.radians(angle) / 2)]
        q[i] = math.sin(math.radians(angle) / 2)
        return q

    def mul(a, b):
        return [a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]]
    return tuple(round(c, 7) for c in mul(mul(axis(y, 1), axis(x, 0)), axis(z, 2)))


def localise(value):
    """A level's references into sharedassets0 (file 1) as that file's own (file 0)."""
    if isinstance(value, dict):
        if set(value) == {"m_FileID", "m_PathID"}:
            assert value["m_FileID"] == 1, "a prefab refers only to shared assets"
            return ref(value["m_PathID"], 0)
        return {k: localise(v) for k, v in value.items()}
    if isinstance(value, list):
        return [localise(v) for v in value]
    return value


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


class Bundle:
    def __init__(self, name):
        self.name = name
        self.objects = []
        self.shared = []
        self.next_id = 200
        self.next_shared = 100
        self.scripts = dict(SCRIPT_IDS)
        self.shared_scripts = {}
        # Further levels, each a bundle of its own scene (and no shared assets), loaded by name.
        self.next_levels = []
        self.next_script = 60

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def script(self, class_name, namespace=None, assembly=FIRSTPASS):
        """The path ID of a class's MonoScript; classes without a namespace are the gesture library's."""
        key = (gesture_namespace(class_name) if namespace is None else namespace, class_name, assembly)
        if key not in self.scripts:
            self.scripts[key] = self.next_script
            self.next_script += 1
        return self.scripts[key]

    def add(self, path_id, class_name, fields, **extra):
        entry = {"pathID": path_id, "class": class_name, "fields": fields}
        entry.update(extra)
        self.objects.append(entry)
        return path_id

    def add_shared(self, path_id, class_name, fields):
        self.shared.append({"pathID": path_id, "class": class_name, "fields": fields})

    def shared_asset(self, class_name, fields, **extra):
        """An asset of sharedassets0.assets (file ID 1 from the level)."""
        path_id = self.next_shared
        self.next_shared += 1
        entry = {"pathID": path_id, "class": class_name, "fields": fields}
        entry.update(extra)
        self.shared.append(entry)
        return ref(path_id, 1)

    def new_shared_id(self):
        self.next_shared += 1
        return self.next_shared - 1

    def shared_script(self, class_name, namespace=None, assembly=FIRSTPASS):
        """A MonoScript in sharedassets0, for the behaviours of its prefabs."""
        namespace = gesture_namespace(class_name) if namespace is None else namespace
        key = (namespace, class_name, assembly)
        if key not in self.shared_scripts:
            fields = {"m_Name": class_name, "m_ClassName": class_name, "m_AssemblyName": assembly}
            if namespace:
                fields["m_Namespace"] = namespace
            self.shared_scripts[key] = self.new_shared_id()
            self.shared.append({"pathID": self.shared_scripts[key], "class": "MonoScript", "fields": fields})
        return self.shared_scripts[key]

    def prefab(self, name, components=(), scale=None):
        """A game object in sharedassets0, never active itself: what the demos clone. Its fields'
        references to shared assets (file 1 from the level) are local there; answers the IDs
        and ref(id) of each as seen from the level."""
        ids = self.game_object(name, [(c, localise(f)) for c, f in components], scale=scale, shared=True)
        return ids

    def game_object(self, name, components=(), position=None, rotation=None, scale=None, parent=None,
                    active=True, tag=None, shared=False):
        """components: (class name, fields) pairs; answers the object's and its components' IDs."""
        new_id = self.new_shared_id if shared else self.new_id
        add = self.add_shared if shared else self.add
        go = new_id()
        transform = new_id()
        ids = {"GameObject": go, "Transform": transform}
        listed = [{"first": TRANSFORM, "second": ref(transform)}]
        made = []
        for class_name, fields in components:
            component = new_id()
            listed.append({"first": CLASS_IDS[class_name], "second": ref(component)})
            made.append((component, class_name, fields))
            ids.setdefault(class_name, component)
            ids.setdefault(class_name + "s", []).append(component)
        fields = {"m_Component": listed, "m_Name": name, "m_IsActive": active}
        if tag is not None:
            fields["m_Tag"] = tag
        add(go, "GameObject", fields)
        transform_fields = {"m_GameObject": ref(go)}
        if position is not None:
            transform_fields["m_LocalPosition"] = vec(*position)
        if rotation is not None:
            transform_fields["m_LocalRotation"] = {"x": rotation[0], "y": rotation[1], "z": rotation[2],
                                                   "w": rotation[3]}
        if scale is not None:
            transform_fields["m_LocalScale"] = vec(*scale)
        if parent is not None:
            transform_fields["m_Father"] = ref(parent)
        add(transform, "Transform", transform_fields)
        for component, class_name, fields in made:
            body = {"m_GameObject": ref(go)}
            # Behaviours keep their flag as a byte, renderers and colliders as a bool.
            if class_name in ("MeshRenderer", "LineRenderer", "BoxCollider", "EllipsoidParticleEmitter",
                              "ParticleRenderer"):
                body["m_Enabled"] = True
            elif class_name not in ("Transform", "MeshFilter", "Rigidbody", "ParticleAnimator"):
                body["m_Enabled"] = 1
            body.update(fields)
            add(component, class_name, body)
        return ids

    def behaviour(self, class_name, namespace=None, assembly=FIRSTPASS, **fields):
        body = {"m_Script": ref(self.script(class_name, namespace, assembly))}
        body.update(fields)
        return ("MonoBehaviour", body)

    def shared_behaviour(self, class_name, namespace=None, assembly=FIRSTPASS, **fields):
        body = {"m_Script": ref(self.shared_script(class_name, namespace, assembly), 1)}
        body.update(fields)
        return ("MonoBehaviour", body)

    def children(self, parent_transform, child_transforms):
        """Lists the children of a transform (the engine reads them from the parent)."""
        for entry in self.objects:
            if entry["pathID"] == parent_transform:
                entry["fields"]["m_Children"] = [ref(c) for c in child_transforms]

    def text(self, gui_resources, shaders):
        main = [
            {"pathID": 1, "class": "PlayerSettings", "fields": {}},
            {"pathID": 2, "class": "InputManager", "fields": {}},
            {"pathID": 3, "class": "TagManager", "fields": {}},
            {"pathID": 4, "class": "GraphicsSettings", "fields": {}},
            {"pathID": 5, "class": "QualitySettings", "fields": {}},
            {"pathID": 6, "class": "BuildSettings",
             "fields": {"levels": ["Assets/Tests/" + level.name + ".vorna" for level in [self] + self.next_levels],
                        "isDebugBuild": True}},
            {"pathID": 7, "class": "TimeManager", "fields": {}},
            {"pathID": 8, "class": "ResourceManager", "fields": {
                "m_Container": [{"first": "integrationtestsbatchrun", "second": ref(9)}]}},
            {"pathID": 9, "class": "TextAsset", "fields": {"m_Name": "IntegrationTestsBatchRun",
                                                            "m_Script": "quit when the tests have run"}},
            {"pathID": 11, "class": "MonoManager", "fields": {"m_AssemblyNames": [
                "VornaEngine.dll", "", "TvxRestKit.dll", FIRSTPASS, SCRIPTS]}},
            {"pathID": 12, "class": "PhysicsManager", "fields": {}},
        ]
        main.extend(self.scene_objects())
        extra = [
            {"pathID": 1, "class": "Shader", "fields": {
                "m_Name": "VertexLit", "m_Script": {"textFile": os.path.join(shaders, "VertexLit.shader")}}},
            {"pathID": 2, "class": "Shader", "fields": {
                "m_Name": "Diffuse", "m_Script": {"textFile": os.path.join(shaders, "Diffuse.shader")},
                "m_Dependencies": [ref(1)]}},
            {"pathID": 3, "class": "Shader", "fields": {"m_Name": "Demo/Flat", "m_Script": FLAT_SHADER}},
            {"pathID": 4, "class": "Shader", "fields": {
                "m_Name": "Particle-AlphaBlended",
                "m_Script": {"textFile": os.path.join(shaders, "Particle-AlphaBlended.shader")}}},
        ]
        files = {
            "mainData": {"externals": ["sharedassets0.assets", "Library/vorna default resources"],
                         "objects": main},
            "sharedassets0.assets": {"externals": ["Resources/vorna_builtin_extra"], "objects": self.shared},
            "Resources/vorna_builtin_extra": {"objects": extra},
            "vorna default resources": {"objectsFrom": [gui_resources], "objects": []},
        }
        for index, level in enumerate(self.next_levels):
            assert not level.shared, "a further level brings no shared assets"
            files["level%d" % index] = {"externals": files["mainData"]["externals"], "objects": level.scene_objects()}
        return {"files": files}

    def scene_objects(self):
        """The level's scripts and scene objects."""
        made = []
        for (namespace, class_name, assembly), path_id in sorted(self.scripts.items(), key=lambda i: i[1]):
            fields = {"m_Name": class_name, "m_ClassName": class_name, "m_AssemblyName": assembly}
            if namespace:
                fields["m_Namespace"] = namespace
            made.append({"pathID": path_id, "class": "MonoScript", "fields": fields})
        return made + self.objects


def limiter(bundle):
    """The demos' frame-rate limiter: 60 a second, so the player steps every 64 Hz refresh."""
    bundle.game_object("FrameRate", [bundle.behaviour("FrameRateLimiter", targetFrameRate=60)])


def scene_frame(bundle, camera_position=(0, 0, 0), limited=True):
    """The runner, the main camera (60 degrees, 600 x 400), a light and the scripted fingers;
    unless told otherwise, the frame-rate limiter."""
    bundle.game_object("TestRunner", [bundle.behaviour("TestRunner", "VornaTest")])
    if limited:
        limiter(bundle)
    bundle.game_object("Main Camera", [("Camera", {"m_ClearFlags": 2,
                                                   "m_BackGroundColor": {"r": 0.1, "g": 0.12, "b": 0.16, "a": 1}})],
                       position=camera_position, tag=5)
    bundle.game_object("Sun", [("Light", {"m_Type": 1, "m_Intensity": 0.9,
                                          "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}})],
                       rotation=(0.3, -0.2, 0.0, 0.933))
    source = bundle.game_object("FingerSource", [bundle.behaviour("ScriptedFingerSource", "GesturesTests", SCRIPTS,
                                                                  fingers=5)])
    return source["MonoBehaviour"]


# Lines and marks in their own colour, unlit.
FLAT_SHADER = """Shader "Demo/Flat" {
    Properties { _Color ("Color", Color) = (1, 1, 1, 1) _MainTex ("Base (RGB)", 2D) = "white" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { constantColor [_Color] Combine constant } } }
}
"""


def material(bundle, name, colour, flat=False):
    """A vertex-lit material (its colour halved: the shader doubles it), or a flat one. vorna-bundle
    cannot read a script field's material whose shader only falls back to one that can run in
    the builder, so lit materials take the vertex-lit shader itself."""
    if not flat:
        colour = tuple(0.5 * c for c in colour)
    return bundle.shared_asset("Material", {
        "m_Name": name, "m_Shader": ref(3 if flat else 1, 1),
        "m_SavedProperties": {"m_TexEnvs": [], "m_Floats": [],
                              "m_Colors": [{"first": {"name": "_Color"},
                                            "second": {"r": colour[0], "g": colour[1], "b": colour[2], "a": 1}}]}})


def sparks(bundle, colour, energy=(1.5, 2.0), speed=2.0, emission=(28, 28), position=None, rotation=None,
           parent=None, name=None, local_velocity=(0, 0, 0)):
    """A legacy particle burst: an ellipsoid emitter (off, fired by the demos' scripts), its
    animator fading the colour out and its renderer's soft spots. A burst's count is drawn by
    the scripts' Random between the emission bounds, so they are one number: the frames repeat. As a list of components, or,
    given a parent or name, as an object of its own."""
    # Both in sharedassets0: the material names the texture as its own file's.
    texture = bundle.shared_asset("Texture2D", {"m_Name": "Spark"}, image={
        "width": 16, "height": 16, "spots": {"tiles": [1, 1], "colors": [[255, 255, 255, 255], [255, 255, 255, 255]]}})
    spark = bundle.shared_asset("Material", {
        "m_Name": "Spark", "m_Shader": ref(4, 1),
        "m_SavedProperties": {
            "m_TexEnvs": [{"first": {"name": "_MainTex"},
                           "second": {"m_Texture": localise(texture), "m_Scale": {"x": 1, "y": 1},
                                      "m_Offset": {"x": 0, "y": 0}}}],
            "m_Floats": [],
            "m_Colors": [{"first": {"name": "_TintColor"}, "second": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 0.5}}]}})
    r, g, b = (int(255 * c) for c in colour)
    keys = [(255, 255, 255, 255), (r, g, b, 255), (r, g, b, 200), (r, g, b, 110), (r, g, b, 0)]
    components = [
        ("EllipsoidParticleEmitter", {
            "m_Emit": False, "m_MinSize": 0.15, "m_MaxSize": 0.3, "m_MinEnergy": energy[0], "m_MaxEnergy": energy[1],
            "m_MinEmission": emission[0], "m_MaxEmission": emission[1], "m_LocalVelocity": vec(*local_velocity),
            "m_RndVelocity": vec(speed, speed, speed), "m_Ellipsoid": vec(0.3, 0.3, 0.3), "m_RndRotation": True}),
        ("ParticleAnimator", {
            "m_AnimateColor": True, "m_Damping": 0.5,
            "m_ColorAnimation": {"m_Color[%d]" % i: {"rgba": k[0] | k[1] << 8 | k[2] << 16 | k[3] << 24}
                                 for i, k in enumerate(keys)}}),
        ("ParticleRenderer", {"m_Materials": [spark]}),
    ]
    if parent is None and name is None:
        return components
    return bundle.game_object(name or "Sparks", components, position=position, rotation=rotation, parent=parent)


def box_mesh(bundle, name, size):
    """A box of that size, four vertices a face: a shared mesh under non-uniform scales draws
    some of its objects unscaled in this engine yet, so stretched boxes get a mesh of their own."""
    half = [0.5 * c for c in size]
    # Per face: its normal and two axes spanning it, as the builder's cube has them.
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
    return bundle.shared_asset("Mesh", {"m_Name": name},
                               mesh={"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles})


def cube_mesh(bundle):
    return bundle.shared_asset("Mesh", {"m_Name": "Cube"}, mesh={"primitive": "cube", "size": 1})


def test_object(bundle, name, scenario, frames, probe_kind, watched, other=None, timeout=60):
    """The test: its TestComponent, the scenario playing the tracks, and the probe."""
    probe = {"kind": probe_kind, "frames": frames, "watched": ref(watched)}
    if other is not None:
        probe["other"] = ref(other)
    components = [bundle.behaviour("TestComponent", "VornaTest", timeout=timeout)]
    if scenario:
        components.append(bundle.behaviour("GestureScenario", "GesturesTests", SCRIPTS, scenario=scenario,
                                           frames=frames))
    components.append(bundle.behaviour("DemoProbe", "GesturesTests", SCRIPTS, **probe))
    bundle.game_object(name, components, active=False)


def gesture_setup(bundle, source, on):
    """The gesture set-up on the scripted fingers, sending its messages to an object."""
    bundle.game_object("Setup", [bundle.behaviour("SourceSelector", "GesturesTests", SCRIPTS, source=ref(source)),
                                 bundle.behaviour("TBGestureSetup", messageTarget=ref(on))])


def menu_bundle():
    b = Bundle("DemoMenu")
    scene_frame(b, limited=False)
    root = b.game_object("Demos", [])
    gestures = b.game_object("Gestures", [], parent=root["Transform"])
    pinch = b.game_object("Pinch and twist", [b.behaviour("DemoMenuEntry", sceneName="")],
                          parent=gestures["Transform"])
    shapes = b.game_object("Shapes", [], parent=gestures["Transform"])
    empty = b.game_object("Empty", [], parent=root["Transform"])
    b.children(root["Transform"], [gestures["Transform"], empty["Transform"]])
    b.children(gestures["Transform"], [pinch["Transform"], shapes["Transform"]])
    title = {"m_Name": "Title", "m_Alignment": 4, "m_FontSize": 0,
             "m_Normal": {"m_TextColor": {"r": 1, "g": 1, "b": 1, "a": 1}}, "m_FixedHeight": 30}
    menu = b.game_object("Menu", [b.behaviour("DemoMenu", titleStyle=title, rootNode=ref(root["Transform"]))])
    test_object(b, "MenuTaps", "", 90, "menu", menu["GameObject"])
    return b


def overlay(b, help_text=""):
    return b.behaviour("DemoScreenUI", helpText=help_text)


def pinch_twist_bundle():
    b = Bundle("PinchTwist")
    source = scene_frame(b)
    cube = cube_mesh(b)
    plain = material(b, "Plain", (0.8, 0.8, 0.8))
    target = b.game_object("Target", [("MeshFilter", {"m_Mesh": cube}),
                                      ("MeshRenderer", {"m_Materials": [plain]})],
                           position=(0, 0, 6), rotation=euler(20, 25, 0), scale=(1.5, 1.5, 1.5))
    demo = b.game_object("Pinch and Twist", [
        overlay(b),
        b.behaviour("PinchTwistDemo", target=ref(target["Transform"]),
                    rotationMaterial=material(b, "Turning", (0.2, 0.4, 0.9)),
                    pinchMaterial=material(b, "Pinching", (0.9, 0.6, 0.1)),
                    pinchAndRotationMaterial=material(b, "Both", (0.2, 0.8, 0.3)))])
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "PinchTwistScene", "PinchTwist", 70, "pinchtwist", demo["GameObject"])
    return b


def shapes_bundle():
    b = Bundle("Shapes")
    source = scene_frame(b)
    line = material(b, "Line", (1.0, 0.9, 0.3), flat=True)
    blink = b.shared_asset("AnimationClip", {"m_Name": "Blink", "m_WrapMode": 1},
                           clip={"scale": [{"path": "", "keys": [[0, 1, 1, 1], [0.25, 1.3, 1.3, 1.3],
                                                                 [0.5, 1, 1, 1]]}]})
    prefab = b.prefab("ShapeRenderer", [
        ("LineRenderer", {"m_Materials": [line], "m_Parameters": {"startWidth": 0.04, "endWidth": 0.04},
                          "m_UseWorldSpace": False}),
        ("Animation", {"m_Animation": blink, "m_Animations": [blink], "m_PlayAutomatically": False}),
        b.shared_behaviour("PointCloudGestureRenderer")])
    templates = ["@gesture-template:name=%s,pathID=%d,script=48" % (name, 300 + i)
                 for i, name in enumerate(["circle", "check", "zigzag", "square", "cross"])]
    demo = b.game_object("Template Shapes", [
        overlay(b),
        ("MonoBehaviour", {"m_Script": ref(47), "Templates": [ref(300 + i) for i in range(5)]}),
        b.behaviour("TemplateShapesDemo", rendererPrefab=ref(prefab["MonoBehaviour"], 1), templateScale=1.3,
                    spacing={"x": 1.6, "y": 1.3})],
        position=(0, -0.9, 8))
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "ShapesScene", "Circle", 140, "shapes", demo["GameObject"])
    b.objects.extend(templates)
    return b


def trail_bundle():
    b = Bundle("FingerTrail")
    source = scene_frame(b, camera_position=(0, 0, -10))
    cube = cube_mesh(b)
    line_material = material(b, "Trail", (0.3, 0.9, 1.0), flat=True)
    prefab = b.prefab("Trail", [("LineRenderer", {"m_Materials": [line_material], "m_Positions": [],
                                                  "m_Parameters": {"startWidth": 0.1, "endWidth": 0.1}})])
    markers = {}
    for name, colour in [("Down", (0.2, 0.9, 0.2)), ("MoveBegin", (0.9, 0.9, 0.2)),
                         ("MoveEnd", (0.9, 0.5, 0.1)), ("Up", (0.9, 0.2, 0.2))]:
        markers[name] = b.prefab(name, [("MeshFilter", {"m_Mesh": cube}),
                                        ("MeshRenderer", {"m_Materials": [material(b, name, colour)]})],
                                 scale=(0.3, 0.3, 0.3))
    demo = b.game_object("Finger Trails", [
        overlay(b),
        b.behaviour("FingerTrailDemo", lineRendererPrefab=ref(prefab["LineRenderer"], 1),
                    fingerDownMarker=ref(markers["Down"]["GameObject"], 1),
                    moveBeginMarker=ref(markers["MoveBegin"]["GameObject"], 1),
                    moveEndMarker=ref(markers["MoveEnd"]["GameObject"], 1),
                    fingerUpMarker=ref(markers["Up"]["GameObject"], 1))])
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "TrailScene", "Trail", 60, "trail", demo["GameObject"])
    return b


def box(bundle, name, mesh, colour, position, scale=(1, 1, 1), extra=(), size=(1, 1, 1)):
    """A box with its collider (so the picker finds it) and a material of its own."""
    return bundle.game_object(name, [("MeshFilter", {"m_Mesh": mesh}),
                                     ("MeshRenderer", {"m_Materials": [material(bundle, name, colour)]}),
                                     ("BoxCollider", {"m_Size": vec(*size)})] + list(extra),
                              position=position, scale=scale)


def finger_touch_bundle():
    b = Bundle("FingerTouch")
    source = scene_frame(b)
    cube = cube_mesh(b)
    objects = {}
    for name, x, colour in [("Down", -3, (0.3, 0.8, 0.3)), ("Hover", -1, (0.3, 0.5, 0.9)),
                            ("Rest", 1, (0.8, 0.4, 0.8)), ("Up", 3, (0.9, 0.3, 0.3))]:
        emitter = [] if name == "Hover" else sparks(b, colour)
        objects[name] = box(b, name, cube, colour, (x, 0, 8), scale=(1.2, 1.2, 1.2), extra=emitter)
    demo = b.game_object("Finger Touch", [
        overlay(b),
        b.behaviour("FingerTouchDemo", fingerDownObject=ref(objects["Down"]["GameObject"]),
                    hoverObject=ref(objects["Hover"]["GameObject"]),
                    stationaryObject=ref(objects["Rest"]["GameObject"]),
                    fingerUpObject=ref(objects["Up"]["GameObject"]),
                    highlightMaterial=material(b, "Highlight", (1.0, 0.95, 0.4)))])
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "TouchScene", "Touch", 180, "touch", demo["GameObject"])
    return b


def gesture_basics_bundle():
    b = Bundle("GestureBasics")
    source = scene_frame(b, camera_position=(0, 0, -10))
    cube = cube_mesh(b)
    objects = {}
    for name, x, colour in [("Tap", -4, (0.3, 0.8, 0.3)), ("DoubleTap", -2, (0.3, 0.5, 0.9)),
                            ("LongPress", 0, (0.8, 0.4, 0.8)), ("Swipe", 2, (0.9, 0.6, 0.2)),
                            ("Drag", 4, (0.9, 0.3, 0.3))]:
        emitter = [] if name == "Swipe" else sparks(b, colour, energy=(2.5, 3.5))
        objects[name] = box(b, name, cube, colour, (x, 0, 0), extra=emitter)
    swipe = objects["Swipe"]
    burst = sparks(b, (0.9, 0.6, 0.2), energy=(2.5, 3.5), speed=0.4, parent=swipe["Transform"], name="SwipeSparks")
    b.children(swipe["Transform"], [burst["Transform"]])
    for entry in b.objects:
        if entry["pathID"] == swipe["GameObject"]:
            component = b.new_id()
            entry["fields"]["m_Component"].append({"first": MONO_BEHAVIOUR, "second": ref(component)})
            b.add(component, "MonoBehaviour", {"m_GameObject": ref(swipe["GameObject"]), "m_Enabled": 1,
                                               "m_Script": ref(b.script("SwipeBurstEmitter")),
                                               "emitter": ref(burst["EllipsoidParticleEmitter"])})
    fields = {key + "Object": ref(objects[name]["GameObject"])
              for key, name in [("tap", "Tap"), ("doubleTap", "DoubleTap"), ("longPress", "LongPress"),
                                ("swipe", "Swipe"), ("drag", "Drag")]}
    demo = b.game_object("Gesture Basics", [overlay(b), b.behaviour("GestureBasicsDemo", **fields)])
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "BasicsScene", "Basics", 200, "basics", demo["GameObject"])
    return b


def crate_bundle():
    """The toolbox's object drag on a rigid body resting on a floor, with the drag line."""
    b = Bundle("DragCrate")
    source = scene_frame(b, camera_position=(0, 0, -10))
    cube = cube_mesh(b)
    box(b, "Floor", box_mesh(b, "Floor", (12, 0.5, 4)), (0.5, 0.5, 0.55), (0, -1.95, 0), size=(12, 0.5, 4))
    line = b.prefab("DragLine", [("LineRenderer", {"m_Materials": [material(b, "DragLine", (1.0, 0.9, 0.3), flat=True)],
                                                   "m_Positions": [],
                                                   "m_Parameters": {"startWidth": 0.05, "endWidth": 0.05}})])
    crate = box(b, "Crate", cube, (0.9, 0.6, 0.2), (0, -1.2, 0), extra=[
        ("Rigidbody", {"m_Mass": 1, "m_UseGravity": True}),
        b.behaviour("TBDragObject"),
        b.behaviour("DragLineDemo", lineRendererPrefab=ref(line["LineRenderer"], 1))])
    gesture_setup(b, source, crate["GameObject"])
    test_object(b, "CrateScene", "Crate", 210, "crate", crate["GameObject"])
    return b


def look_bundle():
    """Tap-look-at and drag-look on the main camera, with their recognizers beside them."""
    b = Bundle("TapLook")
    b.game_object("TestRunner", [b.behaviour("TestRunner", "VornaTest")])
    limiter(b)
    camera = b.game_object("Main Camera", [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.1, "g": 0.12, "b": 0.16, "a": 1}}),
        b.behaviour("DragRecognizer"), b.behaviour("TapRecognizer"),
        b.behaviour("TBDragLook"), b.behaviour("TBTapLookAt")], tag=5)
    b.game_object("Sun", [("Light", {"m_Type": 1, "m_Intensity": 0.9, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}})],
                  rotation=(0.3, -0.2, 0.0, 0.933))
    source = b.game_object("FingerSource", [b.behaviour("ScriptedFingerSource", "GesturesTests", SCRIPTS, fingers=5)])
    panel = box_mesh(b, "Panel", (2, 2, 1))
    for name, x, colour in [("Left", -4, (0.3, 0.8, 0.3)), ("Middle", 0, (0.3, 0.5, 0.9)), ("Right", 4, (0.9, 0.3, 0.3))]:
        box(b, name, panel, colour, (x, 0, 10), size=(2, 2, 1))
    # Tap-look-at alone: the pointer faces the tapped point at once.
    b.game_object("Pointer", [b.behaviour("TapRecognizer"), b.behaviour("TBTapLookAt")])
    sink = b.game_object("Messages", [])
    gesture_setup(b, source["MonoBehaviour"], sink["GameObject"])
    test_object(b, "LookScene", "Look", 150, "look", camera["GameObject"])
    return b


def pan_bundle():
    """The pan camera kept inside a box: a drag slides it until the box stops it."""
    b = Bundle("PanArea")
    b.game_object("TestRunner", [b.behaviour("TestRunner", "VornaTest")])
    limiter(b)
    area = b.game_object("PanArea", [("BoxCollider", {"m_Size": vec(4, 2, 2), "m_IsTrigger": True})])
    camera = b.game_object("Main Camera", [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.1, "g": 0.12, "b": 0.16, "a": 1}}),
        b.behaviour("DragRecognizer"),
        b.behaviour("TBPan", moveArea=ref(area["BoxCollider"]), sensitivity=0.05)], tag=5)
    b.game_object("Sun", [("Light", {"m_Type": 1, "m_Intensity": 0.9, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}})],
                  rotation=(0.3, -0.2, 0.0, 0.933))
    source = b.game_object("FingerSource", [b.behaviour("ScriptedFingerSource", "GesturesTests", SCRIPTS, fingers=5)])
    cube = cube_mesh(b)
    shared = material(b, "Tile", (0.6, 0.6, 0.7))
    for i in range(5):
        for j in range(3):
            b.game_object("Tile %d %d" % (i, j), [("MeshFilter", {"m_Mesh": cube}),
                                                  ("MeshRenderer", {"m_Materials": [shared]})],
                          position=(-4 + 2 * i, -2 + 2 * j, 10), scale=(0.8, 0.8, 0.8))
    sink = b.game_object("Messages", [])
    gesture_setup(b, source["MonoBehaviour"], sink["GameObject"])
    test_object(b, "PanScene", "Pan", 110, "pan", camera["GameObject"])
    return b


def orbit_bundle():
    """The orbit camera about a cube: it installs its own recognizers on the camera."""
    b = Bundle("OrbitCamera")
    b.game_object("TestRunner", [b.behaviour("TestRunner", "VornaTest")])
    limiter(b)
    cube = cube_mesh(b)
    target = box(b, "Target", cube, (0.9, 0.6, 0.2), (0, 0, 0))
    for i, (x, z) in enumerate([(3, 0), (-3, 0), (0, 3), (0, -3)]):
        box(b, "Marker %d" % i, cube, (0.4, 0.6, 0.9), (x, -0.5, z), scale=(0.5, 0.5, 0.5))
    camera = b.game_object("Main Camera", [
        ("Camera", {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.1, "g": 0.12, "b": 0.16, "a": 1}}),
        b.behaviour("TBOrbitCamera", target=ref(target["Transform"]), pinchZoomSensitivity=0.05)],
        rotation=euler(20, 0, 0), tag=5)
    b.game_object("Sun", [("Light", {"m_Type": 1, "m_Intensity": 0.9, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}})],
                  rotation=(0.3, -0.2, 0.0, 0.933))
    source = b.game_object("FingerSource", [b.behaviour("ScriptedFingerSource", "GesturesTests", SCRIPTS, fingers=5)])
    sink = b.game_object("Messages", [])
    gesture_setup(b, source["MonoBehaviour"], sink["GameObject"])
    test_object(b, "OrbitScene", "Orbit", 130, "orbit", camera["GameObject"])
    return b


def swipe_aim_bundle(by_direction):
    """The swipe aim on its directional emitter, with the four reference transforms shown as
    pointers: each swipe turns the spray the way it went and fires a burst of sparks."""
    b = Bundle("SwipeAimCompass" if by_direction else "SwipeAim")
    source = scene_frame(b, camera_position=(0, 0, -10))
    cube = cube_mesh(b)
    pointer = box_mesh(b, "Pointer", (0.3, 0.3, 0.9))
    references = {}
    for name, position, rotation, colour in [("Left", (-2.5, 0, 0), euler(0, -90, 0), (0.3, 0.8, 0.3)),
                                             ("Right", (2.5, 0, 0), euler(0, 90, 0), (0.9, 0.3, 0.3)),
                                             ("Up", (0, 1.6, 0), euler(-90, 0, 0), (0.3, 0.5, 0.9)),
                                             ("Down", (0, -1.6, 0), euler(90, 0, 0), (0.9, 0.6, 0.2))]:
        references[name] = b.game_object(name, [("MeshFilter", {"m_Mesh": pointer}),
                                                ("MeshRenderer", {"m_Materials": [material(b, name, colour)]})],
                                         position=position, rotation=rotation)
    fields = {key + "Reference": ref(references[name]["Transform"])
              for key, name in [("left", "Left"), ("right", "Right"), ("up", "Up"), ("down", "Down")]}
    spray = sparks(b, (1.0, 0.85, 0.3), speed=0.5, local_velocity=(0, 0, 3.5), name="Spray")
    fields["emitter"] = ref(spray["EllipsoidParticleEmitter"])
    demo = b.game_object("Swipe Aim", [("MeshFilter", {"m_Mesh": cube}),
                                       ("MeshRenderer", {"m_Materials": [material(b, "Nozzle", (0.8, 0.8, 0.8))]}),
                                       b.behaviour("DirectionalEmitter", **fields),
                                       b.behaviour("SwipeAimDemo", useSwipeDirection=int(by_direction)),
                                       b.behaviour("SwipeRecorder", "GesturesTests", SCRIPTS)],
                         rotation=euler(20, 25, 0), scale=(0.8, 0.8, 0.8))
    gesture_setup(b, source, demo["GameObject"])
    test_object(b, "SwipeAimCompassScene" if by_direction else "SwipeAimScene", "SwipeAim", 100, "swipeaim",
                demo["GameObject"])
    return b


def tour_bundle():
    """The menu linking a demo level: its button loads the blank demo by name. The menu's test
    never passes by itself, so it fails by its timeout unless the button leaves its level."""
    b = Bundle("DemoTour")
    scene_frame(b, limited=False)
    root = b.game_object("Demos", [])
    blank_entry = b.game_object("Blank demo", [b.behaviour("DemoMenuEntry", sceneName="Blank")],
                                parent=root["Transform"])
    b.children(root["Transform"], [blank_entry["Transform"]])
    title = {"m_Name": "Title", "m_Alignment": 4, "m_FontSize": 0,
             "m_Normal": {"m_TextColor": {"r": 1, "g": 1, "b": 1, "a": 1}}, "m_FixedHeight": 30}
    menu = b.game_object("Menu", [b.behaviour("DemoMenu", titleStyle=title, rootNode=ref(root["Transform"]))])
    test_object(b, "TourMenu", "", 100000, "menu", menu["GameObject"], timeout=8)
    blank = Bundle("Blank")
    scene_frame(blank, limited=False)
    demo = blank.game_object("Blank", [overlay(blank), blank.behaviour("BlankDemo")])
    test_object(blank, "BlankScene", "", 20, "blank", demo["GameObject"])
    b.next_levels.append(blank)
    return b


BUNDLES = [menu_bundle, pinch_twist_bundle, shapes_bundle, trail_bundle, finger_touch_bundle, gesture_basics_bundle,
           crate_bundle, look_bundle, pan_bundle, orbit_bundle, tour_bundle, lambda: swipe_aim_bundle(False),
           lambda: swipe_aim_bundle(True)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gui-resources", required=True)
    parser.add_argument("--shaders", required=True)
    parser.add_argument("-o", dest="out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for make in BUNDLES:
        bundle = make()
        path = os.path.join(args.out, bundle.name + "Levels.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(bundle.text(os.path.abspath(args.gui_resources), os.path.abspath(args.shaders)), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
