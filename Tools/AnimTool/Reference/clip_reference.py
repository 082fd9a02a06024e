#!/usr/bin/python3
"""An independent reference of the humanoid clip evaluation, for the golden table of
tests/Animator/HumanClipGoldenTests.cpp: a muscle clip with streamed curves of the body root, the
four goals and ten body muscles (and, for one clip, the motion transform), evaluated at a time
after its previous time into the pose relative to the motion, the delta, the previous feet and
the target, with the loop pose, wrapping, the import switches, target cycles and mirroring.

Written from the rules in double precision (numpy); the clip's numbers are float32. It writes

    tests/Animator/Tables/human-clip.txt

Each line is a key and its numbers. Regenerate with

    /usr/bin/python3 Tools/AnimTool/Reference/clip_reference.py [tests/Animator/Tables]
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from human_reference import Out as HumanOut  # noqa: E402
from human_reference import X, axis_angle, compose, conj, f32, qmul, rotate, unit  # noqa: E402

MUSCLES = [0, 3, 9, 18, 21, 26, 34, 36, 39, 45]
GOAL_BASE = [(-0.1, 0.08, 0.05), (0.1, 0.1, -0.05), (-0.35, 1.0, 0.1), (0.35, 1.05, 0.05)]


# ---- transforms --------------------------------------------------------------------------------

def inv_mul(a, b):
    """a^-1 b without scale."""
    return X(rotate(conj(a.q), b.t - a.t), unit(qmul(conj(a.q), b.q)))


def mul_inverse(a, b):
    """a o b^-1 with b's full inverse."""
    r = 1.0 / b.s
    it = r * rotate(conj(b.q), -b.t)
    return X(a.t + rotate(a.q, a.s * it), unit(qmul(a.q, conj(b.q))), a.s * r)


def weighted(x, k):
    q = unit([k * x.q[0], k * x.q[1], k * x.q[2], x.q[3]])
    s = np.array([math.copysign(abs(v) ** k, v) for v in x.s])
    return X(k * x.t, q, s)


def mirrored(x):
    return X([-x.t[0], x.t[1], x.t[2], x.t[3]], [x.q[0], -x.q[1], -x.q[2], x.q[3]], x.s)


def yaw(q):
    x, y, z, w = q
    v = np.array([2 * (x * y - z * w), 2 * (y * y + w * w - 0.5), 2 * (z * y + x * w)])
    length = math.sqrt(float(np.dot(v, v)))
    s = np.array([-v[2], 0.0, v[0], v[1] + length])
    p = qmul(s, q)
    n = math.hypot(p[1], p[3])
    return np.array([0.0, p[1] / n, 0.0, p[3] / n])


def orientation_offset(degrees):
    a = degrees * 0.017453292
    h = math.tan(min(max(math.copysign(abs(a) * 0.5, a) if a != 0 else 0.0, -1.5707954), 1.5707954))
    k = 1 / math.sqrt(1 + h * h)
    return np.array([0.0, h * k, 0.0, k])


# ---- human poses -------------------------------------------------------------------------------

class Pose:
    def __init__(self):
        self.root = X()
        self.goals = [X() for _ in range(4)]
        self.muscles = [0.0] * 52
        self.fingers = [[0.0] * 20, [0.0] * 20]


def pose_weight(p, w):
    r = Pose()
    r.root = weighted(p.root, w)
    r.goals = [weighted(g, w) for g in p.goals]
    r.muscles = [w * m for m in p.muscles]
    r.fingers = [[w * m for m in h] for h in p.fingers]
    return r


def pose_compose(a, b):
    r = Pose()
    r.root = compose(a.root, b.root)
    r.goals = [compose(x, y) for x, y in zip(a.goals, b.goals)]
    r.muscles = [x + y for x, y in zip(a.muscles, b.muscles)]
    r.fingers = [[x + y for x, y in zip(h, k)] for h, k in zip(a.fingers, b.fingers)]
    return r


def pose_mirror(p):
    signs = [1, -1, -1, 1, -1, -1] + [1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1]
    m = list(p.muscles)
    for i, s in enumerate(signs):
        m[i] *= s
    m[18:26], m[26:34] = m[26:34], m[18:26]
    m[34:43], m[43:52] = m[43:52], m[34:43]
    p.muscles = m
    g = p.goals
    g[0], g[1], g[2], g[3] = g[1], g[0], g[3], g[2]
    for i in range(4):
        x = mirrored(g[i])
        turn = [0, 1, 0, 0] if i < 2 else [0, 0, 1, 0]
        g[i] = X(x.t, unit(qmul(x.q, turn)), x.s)
    p.root = mirrored(p.root)
    p.fingers = [p.fingers[1], p.fingers[0]]


# ---- the clip ----------------------------------------------------------------------------------

class Clip:
    """Streamed curves: frames at 0, 0.25, 0.5 and 0.75 s, each key a cubic c3 + x (c2 + x (c1 +
    c0 x)) of the time since its frame; entries names each curve's index-array entry."""

    def __init__(self, motion):
        self.entries = (list(range(7)) if motion else []) + list(range(7, 42)) + [42 + k for k in MUSCLES]
        self.frames = [0.0, 0.25, 0.5, 0.75]
        self.keys = []
        for c, e in enumerate(self.entries):
            rows = []
            for f, t0 in enumerate(self.frames):
                base = self.value_at(e, t0)
                slope = 0.3 * math.cos(0.7 * c + 2.1 * f)
                rows.append(f32([0.05 * math.sin(c + f), 0.1 * math.cos(2 * c - f), slope, base]))
            self.keys.append(rows)
        self.start, self.stop = 0.0, 1.0
        self.cycle_offset, self.level, self.offset_y = 0.0, 0.0, 0.0
        self.loop_time = self.loop_blend = self.mirror = False
        self.loop_y = self.loop_xz = self.loop_q = False
        self.keep_q = self.keep_y = self.keep_xz = self.from_feet = False
        self.start_x = X(f32([0.02, 0.98, -0.01, 0]), f32(axis_angle((0.1, 1, 0), 0.2)))
        self.left_start = X(f32([-0.1, 0.07, 0.0, 0]), f32(axis_angle((1, 0, 0.2), 0.1)))
        self.right_start = X(f32([0.12, 0.09, 0.03, 0]), f32(axis_angle((0.3, 1, 0), -0.15)))
        self.motion_start = X(f32([0.01, 0.0, 0.02, 0]), f32(axis_angle((0, 1, 0), 0.1)))
        self.motion_stop = X(f32([0.05, 0.0, 1.2, 0]), f32(axis_angle((0, 1, 0), 0.4)))
        d = Pose()
        d.root = X(f32([-0.03, 0.02, -1.1, 0]), f32(axis_angle((0.1, 1, 0.05), 0.3)))
        d.goals = [X(f32([0.02 * (g + 1), 0.01, -0.9 - 0.1 * g, 0]), f32(axis_angle((g, 1, 1), 0.1 * (g + 1))))
                   for g in range(4)]
        d.muscles = [float(f32(0.02 * math.sin(k))) for k in range(52)]
        self.delta = d

    @staticmethod
    def value_at(e, t):
        """A smooth walk-like value of index-array entry e at time t (the keys' bases)."""
        if e < 7:
            return [0.01, 0.0, 1.2 * t, 0.0, math.sin(0.2 * t), 0.0, 1.0][e]
        if e < 14:
            return [0.02 + 0.03 * math.sin(6.3 * t), 0.98 + 0.03 * math.cos(12.6 * t), 1.1 * t,
                    0.05 * math.sin(6.3 * t), 0.15 * t, 0.02, 1.0][e - 7]
        if e < 42:
            g, k = divmod(e - 14, 7)
            if k < 3:
                return GOAL_BASE[g][k] + (0.2 * math.sin(6.3 * t + g) if k == 2 else 0.02 * math.cos(6.3 * t + g))
            return [0.1 * math.sin(t + g), 0.05 * g, -0.03, 1.0][k - 3]
        return 0.4 * math.sin(3 * t + e)

    def sample(self, e, t):
        if e not in self.entries:
            return None
        c = self.entries.index(e)
        f = max(i for i, t0 in enumerate(self.frames) if t0 <= t)
        c0, c1, c2, c3 = self.keys[c][f]
        x = t - self.frames[f]
        return c3 + x * (c2 + x * (c1 + c0 * x))

    def transform(self, base, t):
        v = [self.sample(base + k, t) for k in range(7)]
        tt = [c if c is not None else 0.0 for c in v[:3]] + [0.0]
        q = [c if c is not None else d for c, d in zip(v[3:], (0.0, 0.0, 0.0, 1.0))]
        return X(tt, unit(q))

    def has_motion(self):
        return any(e < 7 for e in self.entries)


def normalized(clip, t, cycle, reverse):
    if clip.loop_time:
        n = math.modf(t + clip.cycle_offset + cycle)[0]
    else:
        n = min(1.0, max(0.0, t))
    return 1 - n if reverse else n


def clip_time(clip, n):
    return clip.start + (clip.stop - clip.start) * n


def values_to_pose(clip, u):
    p = Pose()
    p.root = clip.transform(7, u)
    for g in range(4):
        x = clip.transform(14 + 7 * g, u)
        p.goals[g] = X(x.t, x.q)
    p.muscles = [clip.sample(42 + k, u) or 0.0 for k in range(52)]
    return p


def evaluate(clip, inp):
    """Returns the pose and the motion output of one evaluation."""
    t, tp, index, target_time, reverse, mirror, cycle = inp
    # Before the evaluation: the previous root and feet at the previous time.
    n_prev = normalized(clip, tp, cycle, reverse)
    u_prev = clip_time(clip, n_prev)
    prev_root, prev_left, prev_right = (clip.transform(b, u_prev) for b in (7, 14, 21))

    # 1. Times.
    n = normalized(clip, t, cycle, reverse)
    u = clip_time(clip, n)
    time_cycles = math.modf(t + clip.cycle_offset + cycle)[1] if clip.loop_time else 0.0
    target_cycles = math.modf(target_time + clip.cycle_offset + cycle)[1] if clip.loop_time else 0.0
    stop_root = mul_inverse(clip.start_x, clip.delta.root)
    # 2. The pose.
    pose = values_to_pose(clip, u)
    motion = clip.has_motion()
    # 3, 4. Motion curves and the target.
    if motion:
        C, P = clip.transform(0, u), clip.transform(0, u_prev)
    is_mirror = mirror != clip.mirror
    if target_time != 1.0:
        nT = normalized(clip, target_time, cycle, reverse)
        uT = clip_time(clip, nT)
        TR = clip.transform(7, uT)
        if motion:
            TM = clip.transform(0, uT)
    else:
        nT, uT = 1.0, clip.stop
        TR = stop_root
        if motion:
            TM = clip.motion_stop
    TG = None
    if 2 <= index <= 5:
        g = index - 2
        if is_mirror:
            g = [1, 0, 3, 2][g]
        TG = clip.transform(14 + 7 * g, uT)
    # 5. Motion from the body root.
    if not motion:
        def height(x, feet):
            h = x.t[1]
            if clip.from_feet:
                h = min([h] + [compose(x, f).t[1] for f in feet])
            return h

        start_feet = [clip.left_start, clip.right_start]
        stop_feet = [mul_inverse(clip.left_start, clip.delta.goals[0]),
                     mul_inverse(clip.right_start, clip.delta.goals[1])]
        target_feet = [clip.transform(14, uT), clip.transform(21, uT)]
        start = clip.start_x
        start_h = height(start, start_feet)
        vertical = clip.level - start_h if clip.keep_y else clip.level
        horizontal = (-start.t[0], -start.t[2]) if clip.keep_xz else (0.0, 0.0)
        R0 = orientation_offset(clip.offset_y)
        R = unit(qmul(conj(yaw(start.q)), R0)) if clip.keep_q else R0

        def motion_of(x, feet):
            ty = (start_h if clip.loop_y else height(x, feet)) + vertical
            src = start if clip.loop_xz else x
            q = unit(qmul(yaw((start if clip.loop_q else x).q), R))
            return X([src.t[0] + horizontal[0], ty, src.t[2] + horizontal[1], x.t[3]], q, x.s)

        C = motion_of(pose.root, pose.goals[:2])
        P = motion_of(prev_root, [prev_left, prev_right])
        TM = motion_of(TR, target_feet)
        S = motion_of(start, start_feet)
        E = motion_of(stop_root, stop_feet)
    else:
        S, E = clip.motion_start, clip.motion_stop
    # 6. Loop pose.
    loop_pose = clip.loop_time and clip.loop_blend
    if loop_pose:
        pose_w = pose_weight(clip.delta, n)
        composed = pose_compose(pose, pose_w)
        pose.root, pose.goals, pose.muscles = composed.root, composed.goals, composed.muscles
        RS = inv_mul(S, clip.start_x)
        RE = inv_mul(E, stop_root)
        D = X(rotate(conj(RE.q), RS.t - RE.t), unit(qmul(conj(RE.q), RS.q)))
        prev_left = compose(prev_left, weighted(clip.delta.goals[0], n_prev))
        prev_right = compose(prev_right, weighted(clip.delta.goals[1], n_prev))
    # 7. The pose relative to the motion.
    root = inv_mul(C, pose.root)
    if loop_pose:
        root = compose(root, weighted(D, n))
    pose.root = root
    pose.goals = [X(compose(root, g).t, compose(root, g).q, g.s * root.s) for g in pose.goals]
    # 8. Previous feet relative to the previous motion.
    Q = inv_mul(P, prev_root)
    if loop_pose:
        Q = compose(Q, weighted(D, n_prev))
    prev_left, prev_right = compose(Q, prev_left), compose(Q, prev_right)
    # 9. Delta.
    dx = X()
    differ = (n != n_prev) if clip.loop_time else (t != tp)
    if differ:
        cur = C
        if clip.loop_time and abs(n - n_prev) > 0.5:
            a, b = (E, S) if n < n_prev else (S, E)
            cur = X(a.t + rotate(a.q, a.s * rotate(conj(b.q), C.t - b.t)),
                    unit(qmul(a.q, unit(qmul(conj(b.q), C.q)))), C.s)
        dx = inv_mul(P, cur)
        w = dx.q[3] if dx.q[3] != 0 else 1e-6
        h = dx.q[:3] / w
        if not motion:
            if clip.loop_y:
                dx.t[1] = 0.0
            if clip.loop_xz:
                dx.t[0] = dx.t[2] = 0.0
            if clip.loop_q:
                h = np.zeros(3)
        dx.q = unit([h[0], h[1], h[2], 1.0])
    # 10. Target. The target motion is first moved on by the whole cycles ahead; the root is
    # then taken relative to the moved motion.
    if loop_pose:
        k = int(target_cycles - time_cycles)
        K = inv_mul(S, E)
        for _ in range(max(0, k)):
            TM = compose(TM, K)
    target_root = inv_mul(TM, TR)
    to_target = inv_mul(C, TM)
    if loop_pose:
        target_root = compose(target_root, weighted(D, nT))
    if is_mirror:
        to_target, target_root = mirrored(to_target), mirrored(target_root)
        if TG is not None:
            g = mirrored(TG)
            turn = [0, 1, 0, 0] if index - 2 < 2 else [0, 0, 1, 0]
            TG = X(g.t, unit(qmul(g.q, turn)), g.s)
    target = to_target
    if index >= 1:
        target = compose(target, target_root)
    if TG is not None:
        target = compose(target, TG)
    # 11. Mirror.
    if is_mirror:
        pose_mirror(pose)
        dx = mirrored(dx)
        l, r = mirrored(prev_right), mirrored(prev_left)
        prev_left = X(l.t, unit(qmul(l.q, [0, 1, 0, 0])), l.s)
        prev_right = X(r.t, unit(qmul(r.q, [0, 1, 0, 0])), r.s)
    # 12.
    return pose, {"dx": dx, "motionx": C, "prevleft": prev_left, "prevright": prev_right, "target": target}


# ---- cases -------------------------------------------------------------------------------------

def cases():
    out = []

    def case(name, motion, inp, **switches):
        clip = Clip(motion)
        for key, value in switches.items():
            setattr(clip, key, value)
        out.append((name, clip, inp))

    # (time, previous time, target index, target time, reverse, mirror, cycle offset)
    case("plain", False, (0.4, 0.35, 0, 1.0, False, False, 0.0), level=float(f32(0.05)), offset_y=30.0)
    case("loop", False, (1.42, 1.36, 0, 3.3, False, False, 0.0), loop_time=True, loop_blend=True,
         from_feet=True, keep_y=True, keep_q=True, offset_y=-20.0)
    case("wrap", False, (2.05, 1.83, 1, 2.5, False, False, float(f32(0.1))), loop_time=True, loop_blend=True,
         loop_y=True, keep_xz=True)
    case("switches", False, (0.6, 0.5, 3, 0.8, True, False, 0.0), loop_time=True, loop_xz=True, loop_q=True)
    case("motion", True, (0.55, 0.5, 2, 0.9, False, False, 0.0), loop_time=True)
    case("mirror", True, (0.3, 0.25, 4, 0.7, False, True, 0.0), loop_time=True, loop_blend=True)
    case("cycles", False, (0.3, 0.25, 3, 2.6, False, False, 0.0), loop_time=True, loop_blend=True)
    case("noblendcycles", False, (0.3, 0.25, 0, 2.6, False, False, 0.0), loop_time=True)
    case("mirrorroot", False, (0.7, 0.62, 5, 0.9, False, True, 0.0), from_feet=True, level=0.1)
    case("still", True, (0.5, 0.5, 1, 1.0, False, False, 0.0), loop_time=True)
    return out


class Out(HumanOut):
    # Clip tables hold rotations with w >= 0 and the first three lanes of t and s.
    def xform(self, key, x):
        q = x.q if x.q[3] >= 0 else -x.q
        self.row(key, list(x.t[:3]) + list(q) + list(x.s[:3]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "tests", "Animator", "Tables")
    o = Out()
    o.lines.append("# Humanoid clip evaluations (clip_reference.py); rotations with w >= 0.")
    o.lines.append("# clip.<name>.keys.c: entry, then per frame (0, 0.25, 0.5, 0.75 s) c0 c1 c2 c3")
    for name, clip, inp in cases():
        key = "clip." + name
        for c, e in enumerate(clip.entries):
            o.row("%s.keys.%d" % (key, c), [e] + [v for row in clip.keys[c] for v in row])
        flags = [clip.loop_time, clip.loop_blend, clip.mirror, clip.loop_y, clip.loop_xz, clip.loop_q,
                 clip.keep_q, clip.keep_y, clip.keep_xz, clip.from_feet]
        o.row(key + ".settings", [clip.start, clip.stop, clip.cycle_offset, clip.level, clip.offset_y] +
              [1 if f else 0 for f in flags])
        o.row(key + ".input", [inp[0], inp[1], inp[2], inp[3], 1 if inp[4] else 0, 1 if inp[5] else 0, inp[6]])
        for field in ("start_x", "left_start", "right_start", "motion_start", "motion_stop"):
            o.xform("%s.%s" % (key, field), getattr(clip, field))
        o.xform(key + ".delta.root", clip.delta.root)
        for g in range(4):
            o.xform("%s.delta.goal%d" % (key, g), clip.delta.goals[g])
        o.row(key + ".delta.muscles", clip.delta.muscles)
        pose, motion = evaluate(clip, inp)
        o.xform(key + ".out.root", pose.root)
        for g in range(4):
            o.xform("%s.out.goal%d" % (key, g), pose.goals[g])
        o.row(key + ".out.muscles", pose.muscles)
        for field, x in motion.items():
            o.xform("%s.out.%s" % (key, field), x)
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "human-clip.txt"), "w") as f:
        f.write("\n".join(o.lines) + "\n")


if __name__ == "__main__":
    main()
