#!/usr/bin/python3
"""An independent reference of the human body chains, for the golden tables of
tests/Animator/HumanGoldenTests.cpp: retargeting (pose to skeleton, centre of mass, body
rotation, twist distribution) and the IK (aim, limb stretch, the two-bone solve, goal rotation,
the whole solve with a look-at) on a synthetic humanoid whose bones carry axes of types 1, 2
and 3.

Written from the rules of the human body in double precision (numpy); every input the engine
keeps as float32 is rounded to float32 first and written with nine digits, so both sides read
the same numbers. It writes two files:

    tests/Animator/Tables/human-figure.txt   the humanoid (nodes, axes, masses, settings)
    tests/Animator/Tables/human-chains.txt   the cases and their results

Each line is a key and its numbers. Regenerate with

    /usr/bin/python3 Tools/AnimTool/Reference/human_reference.py [tests/Animator/Tables]
"""

import math
import os
import sys

import numpy as np

# ---- numbers -----------------------------------------------------------------------------------


def f32(v):
    return np.asarray(v, dtype=np.float32).astype(np.float64)


def unit(v):
    v = np.asarray(v, dtype=np.float64)
    return v / math.sqrt(float(np.dot(v, v)))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return np.array([aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
                     aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz])


def conj(q):
    return np.array([-q[0], -q[1], -q[2], q[3]])


def rotate(q, v):
    p = qmul(qmul(q, np.array([v[0], v[1], v[2], 0.0])), conj(q))
    return np.array([p[0], p[1], p[2], 0.0])


def axis_angle(axis, angle):
    a = unit(axis)
    s = math.sin(angle / 2)
    return np.array([a[0] * s, a[1] * s, a[2] * s, math.cos(angle / 2)])


def nlerp(a, b, t):
    if np.dot(a, b) < 0:
        b = -b
    return unit(a + t * (b - a))


def shortest_arc(a, b):
    a3, b3 = a[:3], b[:3]
    lengths = np.dot(a3, a3) * np.dot(b3, b3)
    if lengths == 0:
        return np.array([0.0, 0.0, 0.0, 1.0])
    c = np.cross(a3, b3)
    return unit(np.array([c[0], c[1], c[2], np.dot(a3, b3) + math.sqrt(lengths)]))


class X:
    """An xform: translation, rotation, scale (four lanes each)."""

    def __init__(self, t=(0, 0, 0, 0), q=(0, 0, 0, 1), s=(1, 1, 1, 1)):
        self.t, self.q, self.s = (np.array(v, dtype=np.float64) for v in (t, q, s))

    def copy(self):
        return X(self.t, self.q, self.s)


def compose(a, b):
    t = a.t + rotate(a.q, a.s * b.t)
    t[3] = a.t[3] + b.t[3] * a.s[3]
    return X(t, unit(qmul(a.q, b.q)), a.s * b.s)


def relative(p, g):
    """g expressed under the global parent p."""
    inv = 1.0 / p.s
    t = rotate(conj(p.q), g.t - p.t) * inv
    return X(t, unit(qmul(conj(p.q), g.q)), g.s * inv)


# ---- the humanoid ------------------------------------------------------------------------------

BONES = ["Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot",
         "Spine", "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
         "LeftLowerArm", "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye",
         "RightEye", "Jaw"]
B = {name: i for i, name in enumerate(BONES)}

# bone: (x, y, z) muscle indices, None for a lane without a muscle.
BONE_MUSCLES = {
    1: (20, 19, 18), 2: (28, 27, 26), 3: (22, None, 21), 4: (30, None, 29), 5: (None, 24, 23),
    6: (None, 32, 31), 7: (2, 1, 0), 8: (5, 4, 3), 9: (8, 7, 6), 10: (11, 10, 9), 11: (None, 35, 34),
    12: (None, 44, 43), 13: (38, 37, 36), 14: (47, 46, 45), 15: (40, None, 39), 16: (49, None, 48),
    17: (None, 42, 41), 18: (None, 51, 50), 19: (None, None, 25), 20: (None, None, 33), 21: (None, 13, 12),
    22: (None, 15, 14), 23: (None, 17, 16),
}
GOAL_CHAINS = [(1, 3, 5), (2, 4, 6), (13, 15, 17), (14, 16, 18)]

# name, parent node, position in the parent, human bone (-1 for the root)
LAYOUT = [
    ("", -1, (0, 0, 0), -1),
    ("Hips", 0, (0, 1.0, 0), B["Hips"]),
    ("Spine", 1, (0, 0.15, 0.01), B["Spine"]),
    ("Chest", 2, (0, 0.2, -0.01), B["Chest"]),
    ("Neck", 3, (0, 0.25, 0), B["Neck"]),
    ("Head", 4, (0, 0.1, 0.02), B["Head"]),
    ("LeftShoulder", 3, (-0.05, 0.2, 0), B["LeftShoulder"]),
    ("LeftUpperArm", 6, (-0.15, 0, 0), B["LeftUpperArm"]),
    ("LeftLowerArm", 7, (-0.3, 0, -0.02), B["LeftLowerArm"]),
    ("LeftHand", 8, (-0.25, 0, 0.01), B["LeftHand"]),
    ("RightShoulder", 3, (0.05, 0.2, 0), B["RightShoulder"]),
    ("RightUpperArm", 10, (0.15, 0, 0), B["RightUpperArm"]),
    ("RightLowerArm", 11, (0.3, 0, -0.02), B["RightLowerArm"]),
    ("RightHand", 12, (0.25, 0, 0.01), B["RightHand"]),
    ("LeftUpperLeg", 1, (-0.1, -0.05, 0), B["LeftUpperLeg"]),
    ("LeftLowerLeg", 14, (0, -0.45, 0.02), B["LeftLowerLeg"]),
    ("LeftFoot", 15, (0, -0.45, -0.02), B["LeftFoot"]),
    ("LeftToes", 16, (0, -0.05, 0.15), B["LeftToes"]),
    ("RightUpperLeg", 1, (0.1, -0.05, 0), B["RightUpperLeg"]),
    ("RightLowerLeg", 18, (0, -0.45, 0.02), B["RightLowerLeg"]),
    ("RightFoot", 19, (0, -0.45, -0.02), B["RightFoot"]),
    ("RightToes", 20, (0, -0.05, 0.15), B["RightToes"]),
    ("LeftEye", 5, (-0.03, 0.05, 0.08), B["LeftEye"]),
    ("RightEye", 5, (0.03, 0.05, 0.08), B["RightEye"]),
    ("Jaw", 5, (0, -0.02, 0.05), B["Jaw"]),
]

MASSES = [0.145, 0.12, 0.12, 0.05, 0.05, 0.01, 0.01, 0.1, 0.1, 0.01, 0.06, 0.005, 0.005, 0.025, 0.025,
          0.015, 0.015, 0.006, 0.006, 0.002, 0.002, 0.0, 0.0, 0.0]


class Axes:
    def __init__(self, kind, pre, post, sgn, lo, hi, length):
        self.kind, self.length = kind, float(f32(length))
        self.pre, self.post = f32(unit(pre)), f32(unit(post))
        self.sgn, self.lo, self.hi = f32(list(sgn) + [1]), f32(list(lo) + [0]), f32(list(hi) + [0])


class Figure:
    """The human skeleton with its reference pose and settings (all float32 values)."""

    def __init__(self, missing=()):
        """missing: bones the avatar lacks; their children hang from their parent."""
        self.parent, self.bone_node, self.axes, self.ref = [], [-1] * 24, [], []
        self.layout, node_of = [], {}
        for i, (name, parent, pos, bone) in enumerate(LAYOUT):
            while parent >= 0 and LAYOUT[parent][0] in missing:
                pos = tuple(a + b for a, b in zip(pos, LAYOUT[parent][2]))
                parent = LAYOUT[parent][1]
            if name not in missing:
                node_of[i] = len(self.layout)
                self.layout.append((name, node_of.get(parent, -1), pos, bone, i))
        for node, (name, parent, pos, bone, i) in enumerate(self.layout):
            self.parent.append(parent)
            # Rest rotations: small turns so no chain lies in a plane.
            q = axis_angle((math.sin(i), 1.0, math.cos(2 * i)), 0.05 * ((i % 5) - 2)) if i > 0 else [0, 0, 0, 1]
            self.ref.append(X(f32(list(pos) + [0]), f32(unit(q)), (1, 1, 1, 1)))
            if bone >= 0:
                self.bone_node[bone] = node
            if bone >= 1:
                kind = 1 + bone % 3
                pre = axis_angle((1, math.cos(bone), math.sin(bone)), 0.3 * math.sin(1.7 * bone))
                post = axis_angle((math.cos(bone), 1, -0.5), 0.25 * math.cos(1.3 * bone))
                sgn = (1 if bone % 2 else -1, -1 if bone % 4 == 1 else 1, 1 if bone % 3 else -1)
                lo = (-0.4 - 0.03 * bone, -0.5 - 0.02 * (bone % 7), -0.9 + 0.02 * bone)
                hi = (0.5 + 0.01 * bone, 0.7 - 0.02 * (bone % 5), 1.1 - 0.01 * bone)
                length = 0.12 if bone in (5, 6) else 0.1 + 0.01 * bone
                self.axes.append((node, Axes(kind, pre, post, sgn, lo, hi, length)))
        self.axes_of = {node: a for node, a in self.axes}
        self.mass = [float(f32(m)) for m in MASSES]
        self.scale = float(f32(1.1))
        self.arm_twist, self.forearm_twist, self.upper_leg_twist, self.leg_twist = (float(f32(v)) for v in (1.0, 0.3, 0.8, 0.0))
        self.arm_stretch, self.leg_stretch = float(f32(0.05)), float(f32(0.1))
        # The body frame of the reference pose.
        glob = pose_to_global(self, self.ref)
        self.root = X()
        self.root = X(f32(centre_of_mass(self, glob)), f32(body_frame(self, glob)))

    def node(self, bone):
        return self.bone_node[bone]


# ---- muscle space ------------------------------------------------------------------------------

C1, C2, C3 = 0.0097099366, -0.42911619, -0.095782302


def muscle_to_angle(m, lo, hi):
    if m < 0:
        return -m * lo if lo < 0 else (m if lo > 0 else 0.0)
    return m * hi if hi > 0 else (m if hi < 0 else 0.0)


def angle_to_muscle(a, lo, hi):
    if a < 0:
        return -a / lo if lo < 0 else (a if lo > 0 else 0.0)
    return a / hi if hi > 0 else (a if hi < 0 else 0.0)


def rational_tan(h):
    h = min(max(h, -1.5707954), 1.5707973)
    return (h + C3 * h ** 3) / (1 + C2 * h * h + C1 * h ** 4)


def muscles_to_rotation(fig, local, node, v):
    a = fig.axes_of.get(node)
    if a is None:
        return
    if a.kind in (1, 2):
        t = [rational_tan(muscle_to_angle(v[k], a.lo[k], a.hi[k]) / 2) * (1 if a.sgn[k] > 0 else -1) for k in range(3)]
        tx, ty, tz = t
        r = (tx, ty + tx * tz, tz - tx * ty, 1.0) if a.kind == 1 else (tx, ty - tx * tz, tz + tx * ty, 1.0)
        r = unit(r)
    else:
        sx, sy, sz = (math.sin(c / 2) for c in v[:3])
        cx, cy, cz = (math.cos(c / 2) for c in v[:3])
        r = np.array([sx * cy * cz - cx * sy * sz, sx * cy * sz + cx * sy * cz, cx * cy * sz - sx * sy * cz,
                      cx * cy * cz + sx * sy * sz])
    local[node].q = unit(qmul(qmul(a.pre, r), conj(a.post)))


def rotation_to_muscles(fig, local, node):
    a = fig.axes_of.get(node)
    if a is None:
        return np.zeros(4)
    r = unit(qmul(qmul(conj(a.pre), local[node].q), a.post))
    if a.kind == 3:
        # Euler angles of r = qz qy qx, away from the pitch of +-90 degrees.
        x, y, z, w = r
        return np.array([math.atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)), math.asin(2 * (w * y - z * x)),
                         math.atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)), 0.0])
    w = r[3] if r[3] != 0 else 0.000001
    x, y, z = r[0] / w, r[1] / w, r[2] / w
    tx, d = x, 1 + x * x
    if a.kind == 2:
        ty, tz = (y + tx * z) / d, (z - tx * y) / d
    else:
        ty, tz = (y - tx * z) / d, (z + tx * y) / d
    t = [c * (1 if a.sgn[k] > 0 else -1) for k, c in enumerate((tx, ty, tz))]
    return np.array([angle_to_muscle(2 * math.atan(t[k]), a.lo[k], a.hi[k]) for k in range(3)] + [0.0])


def muscle_frame(fig, node, q):
    a = fig.axes_of.get(node)
    return q if a is None else unit(qmul(q, a.post))


def node_frame(fig, node, m):
    a = fig.axes_of.get(node)
    return m if a is None else unit(qmul(m, conj(a.post)))


def x_axis(q):
    x, y, z, w = q
    return np.array([2 * (x * x + w * w) - 1, 2 * (x * y + z * w), 2 * (x * z - y * w)])


def align_bone_axis(fig, o, q, node):
    a = fig.axes_of.get(node)
    if a is None:
        return q
    xa, xb = x_axis(unit(qmul(o, a.post))), x_axis(unit(qmul(q, a.post)))
    c = np.cross(xb, xa)
    r = unit(np.array([c[0], c[1], c[2], np.dot(xb, xa) + np.linalg.norm(xb) * np.linalg.norm(xa)]))
    return unit(qmul(r, q))


def apply_body_muscles(fig, pose, local):
    for bone in range(1, 24):
        node = fig.node(bone)
        if node < 0:
            continue
        lanes = BONE_MUSCLES[bone]
        v = [pose.muscles[i] if i is not None else 0.0 for i in lanes] + [0.0]
        muscles_to_rotation(fig, local, node, v)


# ---- skeleton poses ----------------------------------------------------------------------------

def pose_to_global(fig, local):
    glob = [local[0].copy()]
    for i in range(1, len(local)):
        glob.append(compose(glob[fig.parent[i]], local[i]))
    return glob


def node_to_global(fig, local, glob, i, stop):
    p = fig.parent[i]
    if p < 0:
        glob[i] = local[i].copy()
        return
    if i != stop:
        node_to_global(fig, local, glob, p, stop)
    glob[i] = compose(glob[p], local[i])


def rotation_to_global(fig, local, glob, i, stop):
    p = fig.parent[i]
    if p < 0:
        glob[i].q = local[i].q.copy()
        return
    if i != stop:
        rotation_to_global(fig, local, glob, p, stop)
    glob[i].q = unit(qmul(glob[p].q, local[i].q))


def node_to_local(fig, glob, local, i, stop):
    n = i
    while True:
        p = fig.parent[n]
        if p < 0:
            local[n] = glob[n].copy()
            return
        local[n] = relative(glob[p], glob[n])
        if n == stop:
            return
        n = p


def rotation_to_local(fig, glob, local, i, stop):
    n = i
    while True:
        p = fig.parent[n]
        if p < 0:
            local[n].q = glob[n].q.copy()
            return
        local[n].q = unit(qmul(conj(glob[p].q), glob[n].q))
        if n == stop:
            return
        n = p


# ---- the body ----------------------------------------------------------------------------------

def bone_centre(fig, glob, b):
    def at(name):
        return glob[fig.node(B[name])].t

    def has(name):
        return fig.node(B[name]) >= 0

    mid = lambda u, v: (at(u) + at(v)) * 0.5
    if b == 0:
        return (at("LeftUpperLeg") + at("RightUpperLeg") + at("Spine")) * 0.33333334
    pairs = {1: ("LeftUpperLeg", "LeftLowerLeg"), 2: ("RightUpperLeg", "RightLowerLeg"),
             3: ("LeftLowerLeg", "LeftFoot"), 4: ("RightLowerLeg", "RightFoot"), 9: ("Neck", "Head"),
             11: ("LeftShoulder", "LeftUpperArm"), 12: ("RightShoulder", "RightUpperArm"),
             13: ("LeftUpperArm", "LeftLowerArm"), 14: ("RightUpperArm", "RightLowerArm"),
             15: ("LeftUpperArm", "LeftHand"), 16: ("RightLowerArm", "RightHand")}
    if b in pairs:
        return mid(*pairs[b])
    if b == 7:
        if has("Chest"):
            return mid("Spine", "Chest")
        return 0.1 * at("Spine") + 0.45 * (at("LeftUpperArm") + at("RightUpperArm"))
    if b == 8:
        if has("Neck") and has("LeftShoulder") and has("RightShoulder"):
            return (at("Neck") + at("Chest") + at("LeftShoulder") + at("RightShoulder")) * 0.25
        return (at("Chest") + at("LeftUpperArm") + at("RightUpperArm")) * 0.33333334
    return glob[fig.node(b)].t


def centre_of_mass(fig, glob):
    total, weight = np.zeros(4), 0.0
    for b in range(24):
        if fig.node(b) >= 0:
            total += fig.mass[b] * bone_centre(fig, glob, b)
            weight += fig.mass[b]
    return total / weight


def matrix_to_quat(m):
    tr = m[0, 0] + m[1, 1] + m[2, 2]
    if tr > 0:
        s = math.sqrt(tr + 1) * 2
        q = [(m[2, 1] - m[1, 2]) / s, (m[0, 2] - m[2, 0]) / s, (m[1, 0] - m[0, 1]) / s, 0.25 * s]
    elif m[0, 0] > m[1, 1] and m[0, 0] > m[2, 2]:
        s = math.sqrt(1 + m[0, 0] - m[1, 1] - m[2, 2]) * 2
        q = [0.25 * s, (m[0, 1] + m[1, 0]) / s, (m[0, 2] + m[2, 0]) / s, (m[2, 1] - m[1, 2]) / s]
    elif m[1, 1] > m[2, 2]:
        s = math.sqrt(1 + m[1, 1] - m[0, 0] - m[2, 2]) * 2
        q = [(m[0, 1] + m[1, 0]) / s, 0.25 * s, (m[1, 2] + m[2, 1]) / s, (m[0, 2] - m[2, 0]) / s]
    else:
        s = math.sqrt(1 + m[2, 2] - m[0, 0] - m[1, 1]) * 2
        q = [(m[0, 2] + m[2, 0]) / s, (m[1, 2] + m[2, 1]) / s, 0.25 * s, (m[1, 0] - m[0, 1]) / s]
    return unit(q)


def body_frame(fig, glob):
    at = lambda name: glob[fig.node(B[name])].t[:3]
    x = unit((at("RightUpperLeg") - at("LeftUpperLeg")) + (at("RightUpperArm") - at("LeftUpperArm")))
    y = unit((at("LeftUpperArm") + at("RightUpperArm")) / 2 - (at("LeftUpperLeg") + at("RightUpperLeg")) / 2)
    z = unit(np.cross(x, y))
    x = np.cross(y, z)
    return matrix_to_quat(np.column_stack([x, y, z]))


def body_rotation(fig, glob):
    return unit(qmul(body_frame(fig, glob), conj(fig.root.q)))


# ---- human poses -------------------------------------------------------------------------------

class Pose:
    def __init__(self):
        self.root = X()
        self.goals = [X() for _ in range(4)]
        self.weight_t, self.weight_r = [0.0] * 4, [0.0] * 4
        self.look_position, self.look_weight = np.zeros(4), np.zeros(4)
        self.muscles = [0.0] * 52

    def copy_body(self, other):
        self.root = other.root.copy()
        self.goals = [g.copy() for g in other.goals]
        self.muscles = list(other.muscles)


def fold_missing(fig, pose):
    m = pose.muscles
    if fig.node(B["Neck"]) < 0:
        for k in range(3):
            m[9 + k] += m[6 + k]
            m[6 + k] = 0.0
    if fig.node(B["Chest"]) < 0:
        for k in range(3):
            m[k] += m[3 + k]
            m[3 + k] = 0.0
    for shoulder, base in (("LeftShoulder", 34), ("RightShoulder", 43)):
        if fig.node(B[shoulder]) < 0:
            m[base + 2] += 0.15 * m[base]
            m[base] = 0.0
            m[base + 3] += 0.28125 * m[base + 1]
            m[base + 1] = 0.0


def pose_to_skeleton(fig, inp, reference, x):
    """Returns the output pose, the local pose and the global pose of step 6."""
    out = Pose()
    out.copy_body(inp)
    out.root.t = out.root.t * fig.scale
    out.root = compose(x, out.root)
    source = reference if reference is not None else inp
    for g in range(4):
        goal = source.goals[g].copy()
        goal.t = goal.t * fig.scale
        goal = compose(x, goal)
        if g < 2:
            length = fig.axes_of[fig.node(5 + g)].length
            goal.t = goal.t + rotate(goal.q, goal.s * np.array([-length, 0, 0, 0]))
        out.goals[g] = goal
    local = [r.copy() for r in fig.ref]
    fold_missing(fig, out)
    apply_body_muscles(fig, out, local)
    glob = pose_to_global(fig, local)
    p, r = centre_of_mass(fig, glob), body_rotation(fig, glob)
    h = fig.node(0)
    local[h] = X(rotate(conj(r), glob[h].t - p), unit(qmul(conj(r), glob[h].q)), glob[h].s)
    if reference is not None:
        out.muscles = list(reference.muscles)
        fold_missing(fig, out)
        apply_body_muscles(fig, out, local)
    local[0] = out.root.copy()
    return out, local, glob


TWISTS = [(15, 17, "forearm_twist"), (13, 15, "arm_twist"), (16, 18, "forearm_twist"), (14, 16, "arm_twist"),
          (3, 5, "leg_twist"), (1, 3, "upper_leg_twist"), (4, 6, "leg_twist"), (2, 4, "upper_leg_twist")]


def distribute_twist(fig, local):
    work = [r.copy() for r in local]
    for bone, child, factor in TWISTS:
        bn, cn = fig.node(bone), fig.node(child)
        work[fig.parent[bn]].q = np.array([0.0, 0, 0, 1])
        rotation_to_global(fig, local, work, cn, bn)
        kept = work[cn].q.copy()
        m = rotation_to_muscles(fig, local, bn)
        previous = local[bn].q.copy()
        muscles_to_rotation(fig, local, bn, [getattr(fig, factor) * m[0], m[1], m[2], m[3]])
        local[bn].q = align_bone_axis(fig, previous, local[bn].q, bn)
        rotation_to_global(fig, local, work, cn, bn)
        work[cn].q = kept
        rotation_to_local(fig, work, local, cn, cn)


# ---- IK ----------------------------------------------------------------------------------------

def aim_rotation(b, c, d, e, f, w):
    dist = np.linalg.norm((f - c)[:3])
    a = (c - rotate(d, dist * e)) - b
    r = shortest_arc(a, f - b)
    return unit(np.array([w[2] * r[0], w[2] * r[1], w[2] * r[2], r[3]]))


def stretch_limb(top, middle, end, goal, s, local, glob):
    a, b, c = glob[top].t[:3], glob[middle].t[:3], glob[end].t[:3]
    ratio = np.linalg.norm(goal[:3] - a) / (np.linalg.norm(b - a) + np.linalg.norm(c - b))
    if ratio <= 1 - s[0]:
        return
    factor = np.ones(4)
    for k in range(4):
        if s[k] > 0:  # a lane without stretch keeps its length (the rule divides by 2 s)
            t = min(1.0, max(0.0, (ratio - (1 - s[k])) / (2 * s[k])))
            factor[k] = 1 + s[k] * t * t
    local[middle].t = local[middle].t * factor
    local[end].t = local[end].t * factor


def solve_limb(fig, top, middle, end, goal, w, local, glob):
    saved_top, saved_middle = local[top].q.copy(), local[middle].q.copy()
    m = rotation_to_muscles(fig, local, middle)
    muscles_to_rotation(fig, local, middle, [m[0], 0.0, 0.9 * m[2], 0.0])
    node_to_global(fig, local, glob, end, middle)
    A, Bp, C, T = glob[top].t[:3], glob[middle].t[:3], glob[end].t[:3], goal[:3]
    a, b = np.linalg.norm(Bp - A), np.linalg.norm(C - Bp)
    c, d = np.linalg.norm(C - A), np.linalg.norm(T - A)
    cos1 = min(1.0, max(-1.0, (a * a + b * b - c * c) / (2 * a * b)))
    cos2 = min(1.0, max(-1.0, (a * a + b * b - d * d) / (2 * a * b)))
    theta = (math.acos(cos1) - math.acos(cos2)) * 0.5
    n = unit(np.cross(Bp - A, C - Bp))
    s = math.sin(theta)
    glob[middle].q = unit(qmul(np.array([n[0] * s, n[1] * s, n[2] * s, math.cos(theta)]), glob[middle].q))
    node_to_local(fig, glob, local, middle, middle)
    local[middle].q = nlerp(saved_middle, local[middle].q, w)
    node_to_global(fig, local, glob, end, middle)
    r = shortest_arc(glob[end].t - glob[top].t, goal - glob[top].t)
    glob[top].q = unit(qmul(r, glob[top].q))
    node_to_local(fig, glob, local, top, top)
    local[top].q = nlerp(local[top].q, saved_top, (1 - w) ** 4)


def apply_goal_rotation(fig, q, g, local, glob):
    """The end takes q; its twist moves onto the middle bone (the middle's muscles gain the end's
    twist muscle), the middle keeps its bone axis and the end keeps q."""
    _, middle_bone, end_bone = GOAL_CHAINS[g]
    end, middle = fig.node(end_bone), fig.node(middle_bone)
    local[end].q = unit(qmul(conj(glob[fig.parent[end]].q), q))
    work = [r.copy() for r in local]
    work[fig.parent[middle]].q = np.array([0.0, 0, 0, 1])
    rotation_to_global(fig, local, work, end, middle)
    kept = work[end].q.copy()
    me, mm = rotation_to_muscles(fig, local, end), rotation_to_muscles(fig, local, middle)
    previous = local[middle].q.copy()
    muscles_to_rotation(fig, local, middle, [mm[0] + me[0], mm[1], mm[2], 0.0])
    local[middle].q = align_bone_axis(fig, previous, local[middle].q, middle)
    rotation_to_global(fig, local, work, end, middle)
    work[end].q = kept
    rotation_to_local(fig, work, local, end, end)
    node_to_global(fig, local, glob, end, middle)


def head_look(fig, glob):
    head = fig.node(B["Head"])
    g = glob[head]
    le, re = fig.node(B["LeftEye"]), fig.node(B["RightEye"])
    c = g.t
    if le >= 0 and re >= 0:
        mid = (fig.ref[le].t + fig.ref[re].t) * 0.5
        c = g.t + rotate(g.q, g.s * mid)
    return c, muscle_frame(fig, head, g.q)


def aim(fig, pivot, c, d, target, w, local, glob):
    e = np.array([0.0, 1, 0, 0])
    r = aim_rotation(glob[pivot].t, c, d, e, target, np.array([w] * 4))
    glob[pivot].q = unit(qmul(r, glob[pivot].q))
    rotation_to_local(fig, glob, local, pivot, pivot)


def solve_look_at(fig, pose, local, glob):
    """The look-at with the clamp weight 0 (how a target outside the cone moves is open)."""
    _, body, head_w, eyes = (min(1.0, max(0.0, v)) for v in pose.look_weight)
    target = pose.look_position
    head, spine, chest, neck = (fig.node(B[n]) for n in ("Head", "Spine", "Chest", "Neck"))
    if body > 0:
        c, d = head_look(fig, glob)
        aim(fig, spine, c, d, target, body * 0.5 if chest >= 0 else body, local, glob)
        node_to_global(fig, local, glob, head, spine)
        if chest >= 0:
            c, d = head_look(fig, glob)
            aim(fig, chest, c, d, target, body, local, glob)
            node_to_global(fig, local, glob, head, chest)
    if head_w > 0:
        node_to_global(fig, local, glob, head, spine)
        if neck >= 0:
            c, d = head_look(fig, glob)
            aim(fig, neck, c, d, target, head_w * 0.5, local, glob)
            node_to_global(fig, local, glob, head, neck)
        c, d = head_look(fig, glob)
        aim(fig, head, c, d, target, head_w, local, glob)
        node_to_global(fig, local, glob, head, head)
    if eyes > 0:
        for name in ("LeftEye", "RightEye"):
            eye = fig.node(B[name])
            node_to_global(fig, local, glob, eye, head)
            aim(fig, eye, glob[eye].t, muscle_frame(fig, eye, glob[eye].q), target, eyes, local, glob)


def solve_human_ik(fig, pose, local, glob):
    if any(v > 0 for v in pose.look_weight):
        solve_look_at(fig, pose, local, glob)
    hips = fig.node(0)
    for g, (tb, mb, eb) in enumerate(GOAL_CHAINS):
        top, middle, end = fig.node(tb), fig.node(mb), fig.node(eb)
        goal = pose.goals[g]
        if pose.weight_t[g] > 0:
            w = min(1.0, max(0.0, pose.weight_t[g]))
            node_to_global(fig, local, glob, end, hips)
            pos = glob[end].t
            toward = pos + w * (goal.t - pos)
            s = w * (fig.leg_stretch if g < 2 else fig.arm_stretch)
            stretch_limb(top, middle, end, toward, [s] * 4, local, glob)
            node_to_global(fig, local, glob, end, hips)
            solve_limb(fig, top, middle, end, goal.t, w, local, glob)
        if pose.weight_r[g] > 0:
            node_to_global(fig, local, glob, end, hips)
            m = muscle_frame(fig, end, glob[end].q)
            m = nlerp(m, goal.q, min(1.0, max(0.0, pose.weight_r[g])))
            apply_goal_rotation(fig, node_frame(fig, end, m), g, local, glob)


# ---- the hand-over to the avatar's rig -----------------------------------------------------------

class Rig:
    """The avatar's skeleton: the human skeleton's nodes with a tail under the hips and a prop
    under the left hand, which the human skeleton does not have."""

    def __init__(self, fig):
        self.parent, self.ref, self.map = [], [], []
        hips, hand = fig.node(0), fig.node(B["LeftHand"])
        for i in range(len(fig.parent)):
            self.map.append(len(self.parent))
            self.parent.append(self.map[fig.parent[i]] if fig.parent[i] >= 0 else -1)
            # The rig's own pose differs from the human's reference: the hand-over replaces it.
            x = fig.ref[i].copy()
            x.t = f32(x.t + np.array([0.01, -0.02, 0.005, 0]) * (i % 3))
            self.ref.append(x)
            if i == hips:
                self.parent.append(self.map[hips])
                self.ref.append(X(f32([0, -0.1, -0.12, 0]), f32(axis_angle((1, 0, 0), 0.4))))
        self.parent.append(self.map[hand])
        self.ref.append(X(f32([-0.08, 0.02, 0.03, 0]), f32(axis_angle((0, 0, 1), -0.3))))


def skeleton_to_avatar(fig, local, avatar_x, o):
    rig = Rig(fig)
    for i, x in enumerate(rig.ref):
        o.row("avatar.rig.%d" % i, [rig.parent[i]] + list(x.t[:3]) + list(x.q))
    o.row("avatar.map", rig.map)
    twist = [r.copy() for r in local]
    distribute_twist(fig, twist)
    out = [r.copy() for r in rig.ref]
    out[0] = avatar_x.copy()
    d = rig.map[0]
    node_to_global(rig, out, out, d, 0)
    node_to_global(fig, twist, twist, 1, 1)
    twist[0] = out[d].copy()
    node_to_local(rig, out, out, d, 0)
    node_to_local(fig, twist, twist, 1, 1)
    twist[0] = out[d].copy()
    for i, x in enumerate(twist):
        out[rig.map[i]] = x.copy()
    o.skeleton("avatar.local", out)


# ---- cases -------------------------------------------------------------------------------------

def pseudo(seed, n, scale):
    """Deterministic values in [-scale, scale], rounded to float32."""
    return [float(f32(scale * math.sin(1.37 * seed + 2.11 * k + 0.3 * k * k))) for k in range(n)]


def make_pose(seed, muscle_scale):
    p = Pose()
    p.muscles = pseudo(seed, 52, muscle_scale)
    p.root = X(f32([0.1 * math.sin(seed), 0.95, -0.2 * math.cos(seed), 0]),
               f32(axis_angle((0.2, 1, 0.1), 0.3 * math.sin(seed + 1))))
    for g in range(4):
        side = -1 if g % 2 == 0 else 1
        t = [side * (0.12 + 0.02 * seed), 0.1 if g < 2 else 1.1, 0.05 * (g - 1.5), 0]
        p.goals[g] = X(f32(t), f32(axis_angle((g, 1, 0.5), 0.4 + 0.1 * g + 0.05 * seed)))
    return p


class Out:
    def __init__(self):
        self.lines = []

    def row(self, key, values):
        self.lines.append(key + " " + " ".join("%.9g" % float(v) for v in values))

    def xform(self, key, x):
        self.row(key, list(x.t) + list(x.q) + list(x.s))

    def pose(self, key, p):
        self.xform(key + ".root", p.root)
        for g in range(4):
            self.xform("%s.goal%d" % (key, g), p.goals[g])
        self.row(key + ".muscles", p.muscles)
        self.row(key + ".weights", p.weight_t + p.weight_r)
        self.row(key + ".lookat", list(p.look_position) + list(p.look_weight))

    def skeleton(self, key, local):
        for i, x in enumerate(local):
            self.row("%s.%d" % (key, i), list(x.t[:3]) + list(x.q if x.q[3] >= 0 else -x.q))


def write_figure(fig, path):
    o = Out()
    o.lines.append("# The synthetic humanoid of the human chain tables (human_reference.py).")
    o.lines.append("# node.i: parent bone t.xyz q.xyzw; axes.i: node type pre.xyzw post.xyzw sgn.xyz min.xyz max.xyz length")
    for i, (name, parent, _, bone, _) in enumerate(fig.layout):
        o.row("node.%d" % i, [parent, bone] + list(fig.ref[i].t[:3]) + list(fig.ref[i].q))
    for k, (node, a) in enumerate(fig.axes):
        o.row("axes.%d" % k, [node, a.kind] + list(a.pre) + list(a.post) + list(a.sgn[:3]) + list(a.lo[:3]) +
              list(a.hi[:3]) + [a.length])
    o.row("mass", fig.mass)
    o.row("settings", [fig.scale, fig.arm_twist, fig.forearm_twist, fig.upper_leg_twist, fig.leg_twist,
                       fig.arm_stretch, fig.leg_stretch])
    o.xform("rootx", fig.root)
    with open(path, "w") as f:
        f.write("\n".join(o.lines) + "\n")


def chains(fig):
    o = Out()
    o.lines.append("# Inputs and results of the human chains (human_reference.py); rotations with w >= 0.")
    avatar = X(f32([1.0, 0.0, 2.0, 0]), f32(axis_angle((0, 1, 0), 0.5)))
    o.xform("avatarx", avatar)
    identity = X()

    # Retarget: zero muscles at the origin, a posed body under the avatar transform, and the same
    # with a second pose as the reference of goals and muscles.
    zero = Pose()
    zero.root = X(f32([0, 1, 0, 0]))
    posed, other = make_pose(1, 0.7), make_pose(2, 0.6)
    cases = [("zero", zero, None, identity), ("posed", posed, None, avatar), ("reference", posed, other, avatar)]
    for name, inp, ref, x in cases:
        key = "retarget." + name
        o.pose(key + ".in", inp)
        if ref is not None:
            o.pose(key + ".reference", ref)
        o.row(key + ".x", [1 if x is avatar else 0])
        out, local, glob = pose_to_skeleton(fig, inp, ref, x)
        o.xform(key + ".out.root", out.root)
        for g in range(4):
            o.xform("%s.out.goal%d" % (key, g), out.goals[g])
        o.row(key + ".com", centre_of_mass(fig, glob))
        q = body_rotation(fig, glob)
        o.row(key + ".body", q if q[3] >= 0 else -q)
        o.skeleton(key + ".local", local)
        if name == "posed":
            twisted = [r.copy() for r in local]
            distribute_twist(fig, twisted)
            o.skeleton("twist.local", twisted)
            skeleton_to_avatar(fig, local, avatar, o)

    # The IK pieces on the posed body: its local pose after the retarget, made global.
    _, base, _ = pose_to_skeleton(fig, posed, None, avatar)

    # AimRotation: {pivot, point, rotation, axis, target, weight} -> rotation.
    aims = [
        ([0, 1, 0, 0], [0.1, 1.6, 0.1, 0], axis_angle((0.3, 1, 0), 0.4), [0, 1, 0, 0], [2, 1.5, 3, 0], 1.0),
        ([0, 1, 0, 0], [0.1, 1.6, 0.1, 0], axis_angle((0.3, 1, 0), 0.4), [0, 1, 0, 0], [2, 1.5, 3, 0], 0.5),
        ([0.2, 1.2, -0.1, 0], [0, 1.7, 0.05, 0], axis_angle((1, 0, 1), -1.1), [0, 1, 0, 0], [-1, 2, 1, 0], 0.75),
        # a target at the point itself: the distance is 0
        ([0, 1, 0, 0], [0.1, 1.6, 0.1, 0], axis_angle((0, 0, 1), 0.2), [0, 1, 0, 0], [0.1, 1.6, 0.1, 0], 1.0),
    ]
    for k, (b, c, d, e, f, w) in enumerate(aims):
        b, c, d, e, f = (f32(v) for v in (b, c, d, e, f))
        r = aim_rotation(b, c, d, e, f, f32([w] * 4))
        o.row("aim.%d" % k, list(b) + list(c) + list(d) + list(e) + list(f) + [float(f32(w))] +
              list(r if r[3] >= 0 else -r))

    # StretchLimb on the left leg: a goal along the hip-to-foot line at a ratio of the reach.
    top, middle, end = (fig.node(b) for b in GOAL_CHAINS[0])
    glob = pose_to_global(fig, base)
    a, bb, c = glob[top].t[:3], glob[middle].t[:3], glob[end].t[:3]
    reach = np.linalg.norm(bb - a) + np.linalg.norm(c - bb)
    direction = unit(c - a)
    for k, (ratio, s) in enumerate([(0.85, [0.1] * 4), (0.95, [0.1] * 4), (1.0, [0.1] * 4), (1.1, [0.1] * 4),
                                    (1.3, [0.1] * 4), (1.05, [0.05, 0.1, 0.2, 0.0])]):
        goal = f32(list(a + direction * reach * ratio) + [0])
        s = f32(s)
        local = [r.copy() for r in base]
        stretch_limb(top, middle, end, goal, s, local, glob)
        o.row("stretch.%d" % k, list(goal) + list(s) + list(local[middle].t[:3]) + list(local[end].t[:3]))

    # SolveLimb per goal at weights 1 and 0.5; the goal a little off the limb's reach.
    for g in range(4):
        top, middle, end = (fig.node(b) for b in GOAL_CHAINS[g])
        glob = pose_to_global(fig, base)
        a, c = glob[top].t[:3], glob[end].t[:3]
        goal = f32(list(a + 0.85 * (c - a) + np.array([0.05, -0.03, 0.08]) * (1 if g % 2 else -1)) + [0])
        for w in (1.0, 0.5):
            local = [r.copy() for r in base]
            glob = pose_to_global(fig, local)
            solve_limb(fig, top, middle, end, goal, w, local, glob)
            node_to_global(fig, local, glob, end, top)
            key = "limb.%d.%s" % (g, "1" if w == 1.0 else "0.5")
            o.row(key, list(goal) + [w] + list(local[top].q) + list(local[middle].q) + list(glob[end].t[:3]))

    # ApplyGoalRotation per goal: the end bone's node rotation q.
    for g in range(4):
        local = [r.copy() for r in base]
        glob = pose_to_global(fig, local)
        q = f32(axis_angle((g + 1, -1, 2), 0.7 + 0.2 * g))
        apply_goal_rotation(fig, q, g, local, glob)
        _, mb, eb = GOAL_CHAINS[g]
        mq, eq = local[fig.node(mb)].q, local[fig.node(eb)].q
        o.row("goalrotation.%d" % g, list(q) + list(mq if mq[3] >= 0 else -mq) + list(eq if eq[3] >= 0 else -eq))

    # The whole solve: a look-at (body, head and eyes) and four goals of position and rotation.
    pose = make_pose(3, 0.5)
    pose.look_position = f32([1.5, 2.2, 3.0, 0])
    pose.look_weight = f32([0.0, 0.6, 0.8, 1.0])
    glob = pose_to_global(fig, base)
    for g in range(4):
        top, _, end = (fig.node(b) for b in GOAL_CHAINS[g])
        a, c = glob[top].t, glob[end].t
        pose.goals[g].t = f32(a + 0.9 * (c - a) + np.array([0.04, 0.02, -0.05, 0]) * (g + 1))
    pose.weight_t = [float(f32(v)) for v in (1.0, 0.7, 1.0, 0.4)]
    pose.weight_r = [float(f32(v)) for v in (1.0, 0.0, 0.5, 1.0)]
    o.pose("solve.in", pose)
    local = [r.copy() for r in base]
    glob = pose_to_global(fig, local)
    solve_human_ik(fig, pose, local, glob)
    o.skeleton("solve.local", local)
    return o.lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "tests", "Animator", "Tables")
    os.makedirs(target, exist_ok=True)
    fig = Figure()
    write_figure(fig, os.path.join(target, "human-figure.txt"))
    with open(os.path.join(target, "human-chains.txt"), "w") as f:
        f.write("\n".join(chains(fig)) + "\n")
    # Without Chest and LeftShoulder: the spine's and chest's other centres, the folded muscles,
    # the look-at's spine alone; the retarget, twist and whole-solve rows only.
    fig = Figure(missing=("Chest", "LeftShoulder"))
    write_figure(fig, os.path.join(target, "human-figure-nochest.txt"))
    kept = ("#", "avatarx", "retarget.posed.", "retarget.reference.", "twist.", "solve.")
    with open(os.path.join(target, "human-chains-nochest.txt"), "w") as f:
        f.write("\n".join(line for line in chains(fig) if line.startswith(kept)) + "\n")


if __name__ == "__main__":
    main()
