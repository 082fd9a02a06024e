#!/usr/bin/env python3
"""An independent reference for the clip sampling, root motion, pose and skin matrix tables
of ClipKernelTests.cpp and SkeletonPoseTests.cpp.

Written from the rules, not from the C++ code, in double precision; inputs the engine stores
as float32 (dense frames, start and stop transforms) are rounded with struct first. Prints
each table in the form the tests hold; paste a table when a rule changes:

    python3 tests/Animator/Reference/kinara_kernels_reference.py
"""

import math
import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fmt(values):
    return "{" + ", ".join("%.9g" % v for v in values) + "}"


# ---- quaternions (x, y, z, w), Hamilton product ------------------------------------------------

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


def rotate(q, v):
    p = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), conj(q))
    return (p[0], p[1], p[2])


def axis_angle(axis, angle):
    s = math.sin(angle / 2)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(angle / 2))


def yaw(q):
    x, y, z, w = q
    v = (2 * (x * y - z * w), 2 * (y * y + w * w - 0.5), 2 * (z * y + x * w))
    L = math.sqrt(sum(c * c for c in v))
    s = (-v[2], 0.0, v[0], v[1] + L)
    if sum(c * c for c in s) < 1e-30:
        s = (1.0, 0.0, 0.0, 0.0)
    u = qmul(s, q)
    k = math.sqrt(u[1] ** 2 + u[3] ** 2)
    return (0.0, u[1] / k, 0.0, u[3] / k)


def offset_rotation(degrees):
    a = math.radians(degrees)
    return (0.0, math.sin(a / 2), 0.0, math.cos(a / 2))


# ---- clip time ---------------------------------------------------------------------------------

def clip_time(state, start, stop, cycle, loop, reverse):
    frac, whole = math.modf(state + cycle)
    n = frac if loop else min(max(state, 0.0), 1.0)
    if reverse:
        n = 1.0 - n
    return n, whole, start + (stop - start) * n


CLIP_TIMES = [(1.7, 0.0, 2.0, 0.5, False, False), (1.7, 0.0, 2.0, 0.5, False, True),
              (2.25, 1.0, 3.0, 0.5, True, False), (1.0, 0.0, 1.0, 0.0, True, False),
              (0.25, 0.5, 1.5, 0.0, True, True), (-0.3, 0.0, 1.0, 0.0, False, False),
              (0.4, 0.0, 4.0, 0.25, True, False)]

# ---- streamed and dense sampling ----------------------------------------------------------------

# Frames of (time, [(curve, c0, c1, c2, c3)]), the test's fixture; the last is the sentinel.
STREAM = [(0.0, [(0, 0.0, 0.0, 1.0, 0.0), (1, 1.0, 0.0, 0.0, 2.0), (2, 0.0, 0.5, 0.0, -1.0)]),
          (0.25, [(1, 0.0, 0.0, -2.0, 3.0)]),
          (0.5, [(0, 0.0, 3.0, 0.0, 0.5), (2, 0.0, 0.0, 0.0, 4.0)]),
          (float("inf"), [])]


def sample_stream(t):
    cache = {}
    for time, keys in STREAM:
        if time > t:
            break
        for c, *coef in keys:
            cache[c] = (time, coef)
    out = []
    for c in range(3):
        k, (c0, c1, c2, c3) = cache[c]
        d = t - k
        out.append(((c0 * d + c1) * d + c2) * d + c3)
    return out


DENSE_FRAMES = [[1.0, 10.0], [2.0, 20.0], [4.0, 40.0]]
DENSE_RATE, DENSE_BEGIN = 4.0, 0.1


def sample_dense(t, frames=DENSE_FRAMES, rate=DENSE_RATE, begin=DENSE_BEGIN):
    x = (t - begin) * rate
    f, n = math.modf(x)
    last = len(frames) - 1
    i0 = int(min(max(n, 0), last))
    i1 = int(min(max(n + 1, 0), last))
    return [a + f * (b - a) for a, b in zip(frames[i0], frames[i1])]


# ---- generic root motion ----------------------------------------------------------------------

MOTION_RATE = 10.0


def motion_at(u):
    q = qmul(axis_angle((0, 1, 0), u * math.pi / 2), axis_angle((1, 0, 0), 0.2))
    return [2.0 * u, 0.1 + 0.05 * u, u * u] + list(q)


MOTION_FRAMES = [[f32(v) for v in motion_at(i / MOTION_RATE)] for i in range(11)]


def motion_x(u):
    v = sample_dense(u, MOTION_FRAMES, MOTION_RATE, 0.0)
    return ((v[0], v[1], v[2], 0.0), norm(tuple(v[3:7])))


START = motion_x(0.0)
STOP = motion_x(1.0)


def normalized(state, loop, reverse):
    n = math.modf(state)[0] if loop else min(max(state, 0.0), 1.0)
    return 1.0 - n if reverse else n


def root_motion(opts, time, prev):
    loop = opts.get("loop", False)
    reverse = opts.get("reverse", False)
    level = opts.get("level", 0.0)
    n, pn = normalized(time, loop, reverse), normalized(prev, loop, reverse)
    cur, pre = motion_x(n), motion_x(pn)
    r = offset_rotation(opts.get("offset", 0.0))
    if opts.get("keepOrientation"):
        r = norm(qmul(conj(yaw(START[1])), r))
    vertical = level - START[0][1] if opts.get("keepY", True) else level
    hx, hz = (-START[0][0], -START[0][2]) if opts.get("keepXZ") else (0.0, 0.0)

    def adjust(x):
        t = (x[0][0] + hx, x[0][1] + vertical, x[0][2] + hz, x[0][3])
        q = r if opts.get("blendOrientation") else norm(qmul(yaw(x[1]), r))
        return (t, q)

    s, e, c, p = adjust(START), adjust(STOP), adjust(cur), adjust(pre)
    motion = c
    still = (n == pn) if loop else (time == prev)
    dt, h = (0.0, 0.0, 0.0), (0.0, 0.0, 0.0)
    if not still:
        if loop and abs(n - pn) > 0.5:
            a, b = (e, s) if n < pn else (s, e)
            local = rotate(conj(b[1]), tuple(c[0][i] - b[0][i] for i in range(3)))
            moved = rotate(a[1], local)
            ct = tuple(a[0][i] + moved[i] for i in range(3)) + (0.0,)
            cq = norm(qmul(a[1], norm(qmul(conj(b[1]), c[1]))))
            c = (ct, cq)
        dt = rotate(conj(p[1]), tuple(c[0][i] - p[0][i] for i in range(3)))
        dq = norm(qmul(conj(p[1]), c[1]))
        w = dq[3] if dq[3] != 0 else 1e-6
        h = (dq[0] / w, dq[1] / w, dq[2] / w)
    dt = list(dt)
    if opts.get("blendY"):
        dt[1] = 0.0
    if opts.get("blendXZ"):
        dt[0] = dt[2] = 0.0
    if opts.get("blendOrientation"):
        h = (0.0, 0.0, 0.0)
    dq = norm((h[0], h[1], h[2], 1.0))
    return dt, dq, motion, s, e


ROOT_CASES = [
    ("loop", {"loop": True}, 0.3, 0.2),
    ("loop wrap forward", {"loop": True}, 0.1, 0.9),
    ("loop wrap backward", {"loop": True}, 0.9, 0.1),
    ("loop no wrap", {"loop": True}, 0.9, 0.45),
    ("offset 90 level", {"offset": 90.0, "level": 0.5, "keepY": False}, 0.6, 0.5),
    ("keep original", {"keepOrientation": True, "keepXZ": True, "keepY": True, "level": 0.5}, 0.6, 0.5),
    ("loop blend", {"blendOrientation": True, "blendY": True, "blendXZ": True}, 0.6, 0.5),
    ("still", {"loop": True}, 0.4, 0.4),
    ("reverse", {"reverse": True}, 0.25, 0.2),
]

# ---- skeleton poses ---------------------------------------------------------------------------

PARENTS = [-1, 0, 1, 1]
LOCALS = [((0.5, 1.0, 0.0), axis_angle((0, 1, 0), 0.3), (2.0, 2.0, 2.0)),
          ((0.0, 1.0, 0.5), axis_angle((1, 0, 0), 0.5), (1.0, 0.5, 1.0)),
          ((1.0, 0.0, 0.0), axis_angle((0, 0, 1), -0.7), (1.0, 1.0, 3.0)),
          ((0.0, -1.0, 2.0), axis_angle((0.6, 0.8, 0), 1.1), (0.5, 1.0, 1.0))]


def compose(a, b):
    st = tuple(a[2][i] * b[0][i] for i in range(3))
    rt = rotate(a[1], st)
    return (tuple(a[0][i] + rt[i] for i in range(3)), norm(qmul(a[1], b[1])),
            tuple(a[2][i] * b[2][i] for i in range(3)))


def globals_of(locals_):
    g = [locals_[0]]
    for i in range(1, len(locals_)):
        g.append(compose(g[PARENTS[i]], locals_[i]))
    return g


def trs_matrix(t, q, s):
    x, y, z, w = q
    r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    m = [[r[i][j] * s[j] for j in range(3)] + [t[i]] for i in range(3)] + [[0, 0, 0, 1]]
    return m


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def column_major(m):
    return [m[r][c] for c in range(4) for r in range(4)]


SKIN_ROOT = trs_matrix((1.0, 2.0, 3.0), axis_angle((0, 0, 1), 0.25), (1.0, 1.0, 1.0))
SKIN_BIND = [trs_matrix((0.0, -1.0, 0.0), (0, 0, 0, 1), (1.0, 1.0, 1.0)),
             trs_matrix((0.5, 0.0, 0.0), axis_angle((1, 0, 0), 0.4), (2.0, 2.0, 2.0))]
SKIN_NODES = [2, 1]

if __name__ == "__main__":
    print("// clip times: state, start, stop, cycle offset, loop, reverse -> normalized, loops, seconds")
    for case in CLIP_TIMES:
        n, whole, seconds = clip_time(*case)
        print("    {%.9g, %.9g, %.9g, %.9g, %s, %s, %.9g, %.9g, %.9g}," % (
            case[0], case[1], case[2], case[3], "true" if case[4] else "false",
            "true" if case[5] else "false", n, whole, seconds))
    print("// streamed: time -> three curves")
    for t in (0.0, 0.4, 0.2, 0.5, 0.9):
        print("    {%.9g, %s}," % (t, fmt(sample_stream(t))))
    print("// dense: time -> two curves")
    for t in (0.1, 0.35, 0.6, 0.225, 2.0, 0.0):
        print("    {%.9g, %s}," % (t, fmt(sample_dense(t))))
    print("// root motion: name, dx.t, dx.q, motion.t, motion.q, start.t, start.q, stop.t, stop.q")
    for name, opts, time, prev in ROOT_CASES:
        dt, dq, m, s, e = root_motion(opts, time, prev)
        print('    {"%s", %s, %s, %s, %s, %s, %s, %s, %s},' % (
            name, fmt(dt), fmt(dq), fmt(m[0][:3]), fmt(m[1]), fmt(s[0][:3]), fmt(s[1]), fmt(e[0][:3]), fmt(e[1])))
    print("// globals: t, q, s per node")
    for g in globals_of(LOCALS):
        print("    {%s, %s, %s}," % (fmt(g[0]), fmt(g[1]), fmt(g[2])))
    print("// skin matrices, column-major")
    g = LOCALS  # the pose the job reads is the local pose as given
    for i, node in enumerate(SKIN_NODES):
        t, q, s = LOCALS[node]
        m = matmul(SKIN_ROOT, matmul(trs_matrix(t, q, s), SKIN_BIND[i]))
        print("    %s," % fmt(column_major(m)))
    print("// inputs: locals")
    for l in LOCALS:
        print("    {%s, %s, %s}," % (fmt(l[0]), fmt(l[1]), fmt(l[2])))
    print("// motion frames")
    for fr in MOTION_FRAMES:
        print("    %s," % fmt(fr))
    print("// start, stop")
    print("   ", fmt(START[0][:3]), fmt(START[1]), fmt(STOP[0][:3]), fmt(STOP[1]))
    print("// skin root, binds (column-major)")
    print("   ", fmt(column_major(SKIN_ROOT)))
    for b in SKIN_BIND:
        print("   ", fmt(column_major(b)))
