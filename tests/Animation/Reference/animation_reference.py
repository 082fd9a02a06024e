#!/usr/bin/env python3
"""An independent reference for the clip and kinara tests' numeric tables.

Written from the rules, not from the C++ code, in double precision with float32 rounding where
the engine rounds (key times times 100). Prints each table in the form the tests hold; run it
and paste a table when a rule changes:

    python3 tests/Animation/Reference/animation_reference.py
"""

import struct
import zlib


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


# ---- Name hashes ---------------------------------------------------------------------------------

TRAITS_FINGERS = ["Thumb", "Index", "Middle", "Ring", "Little"]
TRAITS_FINGER_MUSCLES = ["1 Stretched", "Spread", "2 Stretched", "3 Stretched"]
BONES = ["Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot",
         "Spine", "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
         "LeftLowerArm", "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye",
         "RightEye", "Jaw"]
MUSCLES = ["Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back",
           "Chest Left-Right", "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right",
           "Neck Turn Left-Right", "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right",
           "Left Eye Down-Up", "Left Eye In-Out", "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close",
           "Jaw Left-Right", "Left Upper Leg Front-Back", "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out",
           "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out",
           "Left Toes Up-Down", "Right Upper Leg Front-Back", "Right Upper Leg In-Out",
           "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out",
           "Right Foot Up-Down", "Right Foot Twist In-Out", "Right Toes Up-Down", "Left Shoulder Down-Up",
           "Left Shoulder Front-Back", "Left Arm Down-Up", "Left Arm Front-Back", "Left Arm Twist In-Out",
           "Left Forearm Stretch", "Left Forearm Twist In-Out", "Left Hand Down-Up", "Left Hand In-Out",
           "Right Shoulder Down-Up", "Right Shoulder Front-Back", "Right Arm Down-Up", "Right Arm Front-Back",
           "Right Arm Twist In-Out", "Right Forearm Stretch", "Right Forearm Twist In-Out", "Right Hand Down-Up",
           "Right Hand In-Out"]


def muscle_curve_names():
    parts = ["T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"]
    names = ["Motion" + p for p in parts] + ["Root" + p for p in parts]
    for bone in ["LeftFoot", "RightFoot", "LeftHand", "RightHand"]:
        names += [bone + p for p in parts]
    names += MUSCLES
    for hand in ["LeftHand.", "RightHand."]:
        for finger in TRAITS_FINGERS:
            names += [hand + finger + "." + m for m in TRAITS_FINGER_MUSCLES]
    return names


def crc(text):
    return zlib.crc32(text.encode()) & 0xFFFFFFFF


def print_hashes():
    print("// path hashes")
    for text in ["", "Hips", "Hips/Spine", "Hips/Spine/Chest"]:
        print('{"%s", 0x%08Xu},' % (text, crc(text)))
    names = muscle_curve_names()
    assert len(names) == 134
    by_hash = sorted(range(134), key=lambda i: crc(names[i]))
    print("// muscle curves: first and last three by hash (index, hash)")
    for i in by_hash[:3] + by_hash[-3:]:
        print("{%d, 0x%08Xu}," % (i, crc(names[i])))
    xor = 0
    for name in names:
        xor ^= crc(name)
    print("// xor of all 134 hashes: 0x%08Xu" % xor)


# ---- Compressed times ----------------------------------------------------------------------------

def print_hundredths():
    print("// key time -> stored hundredths, rounded (truncated)")
    for t in [0.0, 0.5, 1.25, 0.53, 1.05, 2.1, 0.019]:
        h = f32(f32(t) * 100.0)
        print("{%gf, %du}, // truncated %d" % (t, round(h), int(h)))


# ---- Curve editing -------------------------------------------------------------------------------

def slope(a, b):
    return (b[1] - a[1]) / (b[0] - a[0])


def hermite(a, b, t):
    """a, b: (time, value, inSlope, outSlope); the key at t on the segment and its slope."""
    d = b[0] - a[0]
    u = (t - a[0]) / d
    if u < -0.00001:
        return a[1], 0.0
    if u > 1.00001:
        return b[1], 0.0
    h00 = 2 * u ** 3 - 3 * u ** 2 + 1
    h10 = u ** 3 - 2 * u ** 2 + u
    h01 = 3 * u ** 2 - 2 * u ** 3
    h11 = u ** 3 - u ** 2
    value = h00 * a[1] + h10 * d * a[3] + h01 * b[1] + h11 * d * b[2]
    deriv = (6 * u - 6 * u ** 2) * (b[1] - a[1]) + (3 * u ** 2 - 4 * u + 1) * d * a[3] + (3 * u ** 2 - 2 * u) * d * b[2]
    return value, deriv / d


def print_smoothing():
    keys = [(0.0, 0.0), (1.0, 2.0), (3.0, 3.0)]
    prev, nxt = slope(keys[0], keys[1]), slope(keys[1], keys[2])
    print("// SmoothTangents of key 1 of (0,0) (1,2) (3,3): weight -> slope")
    for w in [0.0, 1.0, -1.0, 0.5]:
        print("{%gf, %.9gf}," % (w, (1 - w) / 2 * nxt + (1 + w) / 2 * prev))


def print_interpolation():
    a = (0.0, 1.0, 0.0, 2.0)
    b = (2.0, 3.0, -1.0, 0.0)
    print("// InterpolateKeyframe of (0, 1, out 2) and (2, 3, in -1): time -> value, slope")
    for t in [0.5, 1.0, 1.5, -1.0, 2.5]:
        v, s = hermite(a, b, t)
        print("{%gf, %.9gf, %.9gf}," % (t, v, s))


def interpolate_component(a, b, t):
    """a, b: composite keys (time, values, ins, outs); component-wise Hermite keys."""
    values, slopes = [], []
    for c in range(len(a[1])):
        v, s = hermite((a[0], a[1][c], a[2][c], a[3][c]), (b[0], b[1][c], b[2][c], b[3][c]), t)
        values.append(v)
        slopes.append(s)
    return (t, values, list(slopes), list(slopes))


def segment_around(times, t):
    for i in range(len(times) - 1):
        if times[i] < t < times[i + 1]:
            return i, i + 1
    return (0, 1) if t <= times[0] else (len(times) - 2, len(times) - 1)


def set_curve_component(f, k, c):
    """f: float keys (t, v, in, out); c: composite keys, changed in place, 3 components."""
    if not c:
        for key in f:
            v, i, o = [0.0] * 3, [0.0] * 3, [0.0] * 3
            v[k], i[k], o[k] = key[1], key[2], key[3]
            c.append((key[0], v, i, o))
        return
    for key in f:
        t = key[0]
        times = [x[0] for x in c]
        if len(c) < 2:
            if t not in times:
                first = c[0]
                c.append((t, list(first[1]), list(first[2]), list(first[3])))
                c.sort(key=lambda x: x[0])
            continue
        lo, hi = segment_around(times, t)
        if abs(times[lo] - t) <= 0.000002 or abs(times[hi] - t) <= 0.000002:
            continue
        c.append(interpolate_component(c[lo], c[hi], t))
        c.sort(key=lambda x: x[0])
    ftimes = [x[0] for x in f]
    for key in c:
        t = key[0]
        if len(f) == 1:
            value = (f[0][1], 0.0, 0.0)
        else:
            near = [x for x in f if abs(x[0] - t) <= 0.000002]
            if near:
                value = near[0][1:]
            else:
                lo, hi = segment_around(ftimes, t)
                v, s = hermite(f[lo], f[hi], t)
                value = (v, s, s)
        key[1][k], key[2][k], key[3][k] = value


def print_merge():
    x = [(0.0, 0.0, 1.0, 1.0), (1.0, 1.0, 1.0, 1.0)]
    y = [(0.5, 2.0, 0.0, 0.0), (2.0, 2.0, 0.0, 0.0)]
    z = [(1.5, 5.0, 0.0, 0.0)]
    c = []
    for k, f in enumerate([x, y, z]):
        set_curve_component(f, k, c)
    print("// SetCurveComponent of x, y, z into one curve: time -> (x, y, z)")
    for key in c:
        print("{%gf, {%.9gf, %.9gf, %.9gf}}," % (key[0], key[1][0], key[1][1], key[1][2]))


def print_crop():
    # A float curve with a key every frame 0..30 at 30 fps, value = frame^2 / 100, slopes from
    # the derivative; cropped to frames 10..20.
    rate = 30.0
    keys = [(f32(f / rate), (f / 10.0) ** 2, 2 * f / 10.0 / 10.0 * rate, 2 * f / 10.0 / 10.0 * rate)
            for f in range(0, 31, 5)]
    a, b = f32(10 / rate), f32(20 / rate)
    print("// CropClip frames 10..20 at 30 fps of keys every 5 frames: time -> value")
    for k in keys:
        if a - 0.001 <= k[0] <= b + 0.001:
            print("{%.9gf, %.9gf}," % (f32(k[0] - a), k[1]))
    loop = f32((b - a) + 1 / rate)
    print("// loop key at %.9g with the first key's value" % loop)


def main():
    print_hashes()
    print_hundredths()
    print_smoothing()
    print_interpolation()
    print_merge()
    print_crop()


if __name__ == "__main__":
    main()
