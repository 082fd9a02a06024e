#!/usr/bin/env python3
"""An independent reference for the blend tree weight tables of BlendTreeTests.cpp.

Written from the weight rules, not from the C++ code, in double precision. The pair data of
the freeform types is made here by the same formulas as the test's fixture (cartesian: the
vector to the other child and its inverse squared length; directional: the signed angle and
the scaled length difference, scaled by the inverse mean length). Prints each table in the
form the test holds; paste a table when a rule changes:

    python3 tests/Animator/Reference/blend_weights_reference.py
"""

import math


def blend1d(t, x):
    n = len(t)
    x = min(max(x, t[0]), max(t[0], t[-1]))
    w = []
    for i in range(n):
        if x >= t[i]:
            if i == n - 1:
                w.append(1.0)
            elif t[i + 1] < x:
                w.append(0.0)
            elif t[i + 1] == t[i]:
                w.append(0.0)
            else:
                w.append((t[i + 1] - x) / (t[i + 1] - t[i]))
        else:
            if i == 0:
                w.append(1.0)
            elif t[i - 1] > x:
                w.append(0.0)
            else:
                w.append((x - t[i - 1]) / (t[i] - t[i - 1]))
    return w


def origin(p):
    return p[0] == 0.0 and p[1] == 0.0


def simple_directional(p, x, y):
    n = len(p)
    w = [0.0] * n
    if n == 1:
        return [1.0]
    if x == 0.0 and y == 0.0:
        for i in range(n):
            if origin(p[i]):
                w[i] = 1.0
                return w
        return [1.0 / n] * n
    centre = left = right = None
    ls = rs = -100000.0
    for i in range(n):
        if origin(p[i]):
            if centre is not None:
                return [0.0] * n
            centre = i
            continue
        L = math.hypot(*p[i])
        ux, uy = p[i][0] / L, p[i][1] / L
        dot = ux * x + uy * y
        cross = ux * y - uy * x
        if cross <= 0:
            if dot > rs:
                right, rs = i, dot
        elif dot > ls:
            left, ls = i, dot
    r = 1.0
    if left is not None and right is not None:
        pl, pr = p[left], p[right]
        det = pl[0] * pr[1] - pl[1] * pr[0]
        a = b = 0.0
        if abs(det) > 1e-6 * math.hypot(*pl) * math.hypot(*pr):
            a = (x * pr[1] - y * pr[0]) / det
            b = (pl[0] * y - pl[1] * x) / det
        else:
            q = pl if ls >= rs else pr
            along = min(max((x * q[0] + y * q[1]) / (q[0] ** 2 + q[1] ** 2), 0.0), 1.0)
            if ls >= rs:
                a = along
            else:
                b = along
        r = 1.0 - a - b
        if r < 0:
            s = a + b
            a, b, r = a / s, b / s, 0.0
        elif r > 1:
            a = b = 0.0
            r = 1.0
        w[left], w[right] = a, b
    if centre is None:
        w = [v + r / n for v in w]
    else:
        w[centre] = r
    return w


def normalise(w):
    s = sum(w)
    if s > 0:
        return [v / s for v in w]
    return [1.0 / len(w)] * len(w)


def neighbours(n):
    return [[j for j in range(n) if j != i] for i in range(n)]


def cartesian_pairs(p):
    n = len(p)
    v, s = {}, {}
    for i in range(n):
        for j in range(n):
            d = (p[j][0] - p[i][0], p[j][1] - p[i][1])
            q = d[0] ** 2 + d[1] ** 2
            v[i, j] = d
            s[i, j] = 1.0 / q if q > 0 else 0.0
    return v, s


def signed_angle(a, b):
    la, lb = math.hypot(*a), math.hypot(*b)
    if la == 0 or lb == 0:
        return 0.0
    c = min(max((a[0] * b[0] + a[1] * b[1]) / (la * lb), -1.0), 1.0)
    angle = math.acos(c)
    return -angle if a[0] * b[1] - a[1] * b[0] < 0 else angle


def directional_pairs(p):
    n = len(p)
    v, s = {}, {}
    for i in range(n):
        for j in range(n):
            mi, mj = math.hypot(*p[i]), math.hypot(*p[j])
            avg = (mi + mj) / 2
            scale = 1.0 / avg if avg > 0 else 0.0
            v[i, j] = (signed_angle(p[i], p[j]), (mj - mi) * scale)
            s[i, j] = scale
    return v, s


def cartesian(p, x, y):
    n = len(p)
    v, s = cartesian_pairs(p)
    w = []
    for i in range(n):
        r = (x - p[i][0], y - p[i][1])
        weight = 1.0
        for j in neighbours(n)[i]:
            h = 1.0 - s[i, j] * (r[0] * v[i, j][0] + r[1] * v[i, j][1])
            if h < 0:
                weight = 0.0
                break
            weight = min(weight, h)
        w.append(weight)
    return normalise(w)


def directional(p, x, y):
    n = len(p)
    v, s = directional_pairs(p)
    at_origin = x == 0.0 and y == 0.0
    m = math.hypot(x, y)
    pts = []
    for i in range(n):
        mag = math.hypot(*p[i])
        if at_origin or origin(p[i]):
            pts.append((0.0, m - mag))
            continue
        c = min(max((p[i][0] * x + p[i][1] * y) / (mag * m), -1.0), 1.0)
        a = math.acos(c)
        if p[i][0] * y - p[i][1] * x < 0:
            a = -a
        pts.append((a, m - mag))
    w = []
    for i in range(n):
        ai, di = pts[i]
        bound = 1.0 - math.trunc(abs(ai)) / math.pi
        for j in neighbours(n)[i]:
            vx, vy = v[i, j]
            u = ai
            if origin(p[i]):
                vx = pts[j][0]
            elif origin(p[j]):
                vx = ai
            elif vx == 0.0 or at_origin:
                u = vx
            ext = vx * vx + vy * vy
            if ext == 0:
                continue
            h = 1.0 - (vy * s[i, j] * di + vx * u) / ext
            if h <= 0:
                bound = 0.0
                break
            bound = min(bound, h)
        w.append(bound)
    return normalise(w)


def fmt(values):
    return "{" + ", ".join("%.9g" % v for v in values) + "}"


def table(name, fn, children, inputs):
    print("// %s" % name)
    for x, y in inputs:
        print("    {%s, %s, %s}," % ("%.9g" % x, "%.9g" % y, fmt(fn(children, x, y))))


THRESHOLDS = [(0.0, 1.0, 2.0), (0.0, 1.0, 1.0, 2.0), (-1.0, 0.5, 3.0)]
X1 = [-3.0, 0.0, 0.25, 1.0, 1.5, 2.0, 5.0]
CARDINAL = [(1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0)]
CENTRED = [(0.0, 0.0), (1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0)]
STRAFE = [(1.0, 0.0), (-1.0, 0.0)]
RUNS = [(0.0, 0.0), (0.0, 1.0), (0.0, 3.0), (1.0, 1.0), (-1.0, 1.0), (2.0, 0.0)]
GRID = [(0.2, 0.0), (0.5, 0.5), (0.0, 0.0), (-0.3, 0.7), (0.9, -0.4), (2.0, 2.0), (0.0, -0.25)]

if __name__ == "__main__":
    print("// one-dimensional: thresholds, x, weights")
    for t in THRESHOLDS:
        for x in X1:
            print("    {%s, %s, %s}," % (fmt(t), "%.9g" % x, fmt(blend1d(list(t), x))))
    table("simple directional, cardinal", simple_directional, CARDINAL, GRID)
    table("simple directional, centred", simple_directional, CENTRED, GRID)
    table("simple directional, strafe", simple_directional, STRAFE, GRID)
    table("freeform directional, centred", directional, CENTRED, GRID)
    table("freeform directional, runs", directional, RUNS, GRID)
    table("freeform cartesian, centred", cartesian, CENTRED, GRID)
    table("freeform cartesian, runs", cartesian, RUNS, GRID)
