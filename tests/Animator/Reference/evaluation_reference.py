#!/usr/bin/env python3
"""An independent reference for the golden tables of EvaluationGoldenTests.cpp: muscle space
(muscle to angle, muscles to rotation for axes of types 1, 2 and 3 and back), value blending
of clip slots and layers, and a state machine's timeline through an exit-time transition.

Written from the rules, not from the C++ code, in double precision; inputs the engine stores
as float32 are rounded with struct first. Prints each table in the form the test holds:

    python3 tests/Animator/Reference/evaluation_reference.py
"""

import math
import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fmt(values):
    return "{" + ", ".join("%.9g" % v for v in values) + "}"


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz)


def conj(q):
    return (-q[0], -q[1], -q[2], q[3])


def norm(q):
    l = math.sqrt(sum(c * c for c in q))
    return tuple(c / l for c in q)


def axis_angle(axis, angle):
    s = math.sin(angle / 2)
    return tuple(f32(c) for c in (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(angle / 2)))


# ---- muscle space ------------------------------------------------------------------------------

def muscle_to_angle(m, lo, hi):
    if m < 0:
        return -m * lo if lo < 0 else (m if lo > 0 else 0.0)
    return m * hi if hi > 0 else (m if hi < 0 else 0.0)


def angle_to_muscle(a, lo, hi):
    if a < 0:
        return -a / lo if lo < 0 else (a if lo > 0 else 0.0)
    return a / hi if hi > 0 else (a if hi < 0 else 0.0)


C1, C2, C3 = 0.0097099366, -0.42911619, -0.095782302


def rational_tan(h):
    h = min(max(h, -1.5707954), 1.5707973)
    return (h + C3 * h ** 3) / (1 + C2 * h * h + C1 * h ** 4)


# Three nodes: (type, PreQ, PostQ, sign, min, max).
NODES = [
    (1, axis_angle((0, 0, 1), 0.3), axis_angle((0, 1, 0), -0.2), (1, -1, 1), (-0.6, -1.0, -0.8), (0.7, 0.9, 1.2)),
    (2, axis_angle((1, 0, 0), 0.5), axis_angle((0, 0, 1), 0.25), (-1, 1, -1), (-1.1, -0.4, -0.3), (0.5, 0.6, 1.4)),
    (3, axis_angle((0, 1, 0), -0.4), (0.0, 0.0, 0.0, 1.0), (1, 1, 1), (-1, -1, -1), (1, 1, 1)),
]
MUSCLES = [(0.0, 0.0, 0.0), (0.5, -0.25, 0.75), (-1.0, 1.0, -0.5), (0.3, 0.8, 0.1)]


def muscles_to_rotation(node, v):
    kind, pre, post, sgn, lo, hi = node
    if kind in (1, 2):
        t = [rational_tan(muscle_to_angle(v[k], lo[k], hi[k]) / 2) * (1 if sgn[k] > 0 else -1) for k in range(3)]
        tx, ty, tz = t
        if kind == 1:
            r = (tx, ty + tx * tz, tz - tx * ty, 1.0)
        else:
            r = (tx, ty - tx * tz, tz + tx * ty, 1.0)
        r = norm(r)
    else:
        sx, sy, sz = (math.sin(a / 2) for a in v)
        cx, cy, cz = (math.cos(a / 2) for a in v)
        r = (sx * cy * cz - cx * sy * sz, sx * cy * sz + cx * sy * cz, cx * cy * sz - sx * sy * cz,
             cx * cy * cz + sx * sy * sz)
    q = norm(qmul(qmul(pre, r), conj(post)))
    return q if q[3] >= 0 else tuple(-c for c in q)


def rotation_to_muscles(node, q):
    kind, pre, post, sgn, lo, hi = node
    r = norm(qmul(qmul(conj(pre), q), post))
    w = r[3] if r[3] != 0 else 0.000001
    x, y, z = r[0] / w, r[1] / w, r[2] / w
    tx, d = x, 1 + x * x
    if kind == 2:
        ty, tz = (y + tx * z) / d, (z - tx * y) / d
    else:
        ty, tz = (y - tx * z) / d, (z + tx * y) / d
    t = [c * (1 if sgn[k] > 0 else -1) for k, c in enumerate((tx, ty, tz))]
    return tuple(angle_to_muscle(2 * math.atan(t[k]), lo[k], hi[k]) for k in range(3))


def muscle_tables():
    print("// MuscleToAngle: {muscle, min, max, angle}")
    for m, lo, hi in [(1, -0.5, 0.8), (-1, -0.5, 0.8), (-0.3, 0, 0.8), (-0.5, 0.2, 0.8), (0.4, -0.5, -0.1),
                      (0.25, -1, 0), (0.6, -0.5, 1.7)]:
        print(fmt((m, lo, hi, muscle_to_angle(f32(m), f32(lo), f32(hi)))) + ",")
    print("// MusclesToRotation: {node, muscles x y z, rotation x y z w (w >= 0)}")
    for n, node in enumerate(NODES):
        for v in MUSCLES:
            v = tuple(f32(c) for c in v)
            print(fmt((n,) + v + muscles_to_rotation(node, v)) + ",")
    print("// RotationToMuscles of the rotations above (types 1 and 2): {node, muscles x y z}")
    for n, node in enumerate(NODES[:2]):
        for v in MUSCLES:
            q = tuple(f32(c) for c in muscles_to_rotation(node, tuple(f32(c) for c in v)))
            print(fmt((n,) + rotation_to_muscles(node, q)) + ",")


# ---- value blending ----------------------------------------------------------------------------

def signed_pow(v, w):
    return math.copysign(abs(v) ** w, v)


def blend_slots(slots, weights, default):
    """Floats, positions (x only here), rotations, scales and the integer of value slots."""
    total = sum(weights)
    fill = default is not None and total < 1
    rest = 1 - total
    f = sum(w * s["f"] for s, w in zip(slots, weights)) + (rest * default["f"] if fill else 0)
    q = [0.0, 0.0, 0.0, 0.0]
    terms = list(zip([s["q"] for s in slots], weights)) + ([(default["q"], rest)] if fill else [])
    for value, w in terms:
        sign = -1 if sum(a * b for a, b in zip(q, value)) < 0 else 1
        q = [a + w * sign * b for a, b in zip(q, value)]
    q = norm(q)
    s = [1.0, 1.0, 1.0]
    for value, w in list(zip([x["s"] for x in slots], weights)) + ([(default["s"], rest)] if fill else []):
        s = [math.copysign(abs(a * signed_pow(b, w)), b) for a, b in zip(s, value)]
    heaviest = max(range(len(weights)), key=lambda i: (weights[i], -i))
    return f, q, s, slots[heaviest]["i"]


def layer_blend(base, v, w, additive):
    out = {}
    if additive:
        out["f"] = base["f"] + w * v["f"]
        r = norm((w * v["q"][0], w * v["q"][1], w * v["q"][2], v["q"][3]))
        out["q"] = qmul(base["q"], r)
        out["s"] = [b * signed_pow(x, w) for b, x in zip(base["s"], v["s"])]
    elif w >= 1:
        return dict(v)
    else:
        out["f"] = w * v["f"] + (1 - w) * base["f"]
        sign = -1 if sum(a * b for a, b in zip(v["q"], base["q"])) < 0 else 1
        out["q"] = norm([b + w * (sign * x - b) for b, x in zip(base["q"], v["q"])])
        out["s"] = [math.copysign(abs(x) ** w * abs(b) ** (1 - w), x if w > 0.5 else b)
                    for b, x in zip(base["s"], v["s"])]
    out["i"] = v["i"] if w > 0.5 else base["i"]
    return out


def value(f, q, s, i):
    return {"f": f32(f), "q": tuple(f32(c) for c in norm(q)), "s": [f32(c) for c in s], "i": i}


SLOT_A = value(2.0, (0.1, 0.7, 0.0, 0.7), (2.0, 1.0, -3.0), 4)
SLOT_B = value(-1.0, (-0.2, -0.6, 0.1, -0.75), (0.5, 4.0, -1.0), 9)
SLOT_C = value(0.5, (0.0, 0.0, 0.38, 0.92), (1.5, 1.5, 2.0), 6)
DEFAULT = value(10.0, (0.0, 0.0, 0.0, 1.0), (1.0, 1.0, 1.0), 0)


def blend_tables():
    print("// BlendValueSlots: {wA, wB, wC, withDefaults, float, rotation x y z w, scale x y z, int}")
    for weights, defaults in [((0.5, 0.5, 0.0), True), ((0.2, 0.3, 0.1), True), ((0.2, 0.3, 0.1), False),
                              ((0.25, 0.25, 0.5), True), ((0.7, 0.0, 0.0), True)]:
        w = tuple(f32(x) for x in weights)
        f, q, s, i = blend_slots([SLOT_A, SLOT_B, SLOT_C], w, DEFAULT if defaults else None)
        print(fmt(w + (1 if defaults else 0, f) + tuple(q) + tuple(s) + (i,)) + ",")
    print("// BlendLayerValues of C over A: {weight, additive, float, rotation x y z w, scale x y z, int}")
    for w, additive in [(0.25, False), (0.5, False), (0.6, False), (1.0, False), (0.25, True), (0.75, True)]:
        out = layer_blend(SLOT_A, SLOT_C if not additive else SLOT_B, f32(w), additive)
        print(fmt((w, 1 if additive else 0, out["f"]) + tuple(out["q"]) + tuple(out["s"]) + (out["i"],)) + ",")


# ---- state machine timeline --------------------------------------------------------------------

def timeline():
    """Idle (1 s, loops) -> Walk (2 s) at exit time 0.75, duration 0.5 of Idle's; frames of
    0.1 s. Prints {frame, current, next (-1), current time, next time, blend}."""
    dt = f32(0.1)
    exit_time, duration, idle, walk = 0.75, 0.5, 1.0, 2.0
    current, nxt, t_cur, t_next, tt = 0, -1, 0.0, 0.0, 0.0
    lengths = [idle, walk]
    print("// Exit-time timeline: {frame, current, next, current time, next time, blend}")
    for frame in range(14):
        prev = t_cur
        t_cur = prev + dt / lengths[current]
        blend = 0.0
        overshoot = 0.0
        started = False
        if nxt < 0 and current == 0:
            pf, cf = math.fmod(prev, 1), math.fmod(t_cur, 1)
            c2, p2 = (cf + 1, pf - 1) if pf > cf else (cf, pf)
            if p2 < exit_time <= cf:
                overshoot, started = cf - exit_time, True
            elif pf < exit_time <= c2:
                overshoot, started = c2 - exit_time, True
            if started:
                nxt, tt = 1, 0.0
        shown_next = -1
        if nxt >= 0:
            tt += (dt / lengths[current] - (overshoot if started else 0.0)) / duration
            blend = min(max(tt, 0.0), 1.0)
            if started:
                # the next state starts at the overshoot in seconds of the source state
                t_next = (lengths[current] * overshoot) / lengths[nxt]
            else:
                t_next += dt / lengths[nxt]
            shown_next = nxt
            if tt >= 1:
                current, t_cur, blend = nxt, t_next, 1.0
                nxt = -1
        print(fmt((frame, current, shown_next, t_cur, t_next if shown_next >= 0 else 0.0, blend)) + ",")


if __name__ == "__main__":
    muscle_tables()
    blend_tables()
    timeline()
