#!/usr/bin/env python3
"""Writes a scripted whole-globe war for the game's Game bundle, step by step.

The game is deterministic for a seed and a timeline, so the session is written by playing it:
the player runs headless up to the next decision frame with the nations report on
("nations-report=F"), the report says where every nation stands, what it holds and which radial
menu items take a tap, and the orders chosen from it (fire orders, builds, invasions, research,
the salvo) are appended as taps. Then the next step plays again from the start.

    write-globe-session.py --player build/release/bin/vorna-player --bundle build/release/Game \
        -o Samples/Game/Timelines/globe-war.timeline
"""
import argparse
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile
import time

HEADER = [
    "# A scripted war on the whole globe (the Game bundle: 112 nations, eleven alliances) at 480 x 320",
    "# and 10 refreshes a second, from the splash to the results screen: Alliance{alliance} against the",
    "# fewest opponents (two), seed {seed}, {frames} frames. Its orders go through the radial menus of the",
    "# player's nations and the salvo button: fire orders at the enemies in reach, builds, invasions of",
    "# free and fallen neighbours, research toward the extended reach, and camera turns when the",
    "# enemies left lie beyond the view. Written by Tools/GameScene/write-globe-session.py, which plays",
    "# the war step by step from the nations report; points are on the 480 x 320 screen, where the",
    "# game camera showed each nation's ground and the ring showed each item.",
]
RESULTS_FRAMES = 400
# --alert: a shorter session that ends once its salvo has started the alert music (five or more
# rockets in flight), with frames for the alert (7 s), the battle, the aftermath (22 s) and the
# main music coming back.
ALERT_HEADER = [
    "# A war on the whole globe (the Game bundle) at 480 x 320 and 10 refreshes a second, from the",
    "# splash to the music after a salvo: Alliance{alliance} against the fewest opponents (two),",
    "# seed {seed}, {frames} frames. The player builds the rockets that reach the enemy most of its",
    "# nations lie near and fires them in salvoes; a strike that leaves five rockets or more in",
    "# flight starts the alert music (a salvo, or the computer players' answer to one), then the",
    "# battle music while they fly, the aftermath and the main music again. Written by",
    "# Tools/GameScene/write-globe-session.py --alert, which plays the war step by step from the",
    "# nations report; points are on the 480 x 320 screen.",
]
ALERT_FRAMES = 400
ALERT_STARTED = re.compile(r"GameSoundManager: music [25] -> 3 ")
SALVO_SHOOTERS = 5
OPTIONS = "#options --screen 480x320 --refresh-rate 10 --random-seed {seed} seed={seed}"

# Frames of the menus before the war: the splash, the title, the help pages, play.
MENU_TAPS = [(12, 240, 160), (15, 240, 160), (192, 240, 292), (225, 85, 180)] + [
    (238 + 4 * i, 240, 265) for i in range(19)] + [(325, 85, 100)]
NEXT_ALLIANCE = (455, 185)
FEWER_OPPONENTS = (230, 275)
# The selection's button to the briefing, and the briefing's own start button where it stood.
BRIEFING = (400, 300)
START_WAR = (400, 300)
# The briefing shows this long: its texts typed and the globe's intro over the alliance's nations.
BRIEFING_FRAMES = 70
SPEED_BUTTON = (25, 25)
SALVO_BUTTON = (455, 185)
# The tech panel: a column per branch, a row per level (1 at the bottom), the buy marker beside.
TECH_COLUMNS = {"arms": 40, "logistics": 87, "intelligence": 135}
TECH_ROWS = [275, 236, 197, 158, 119]
TECH_BUY_OFFSET = 25

SHORT, MEDIUM, LONG, EXTENDED, TOO_CLOSE = 35.0, 52.0, 76.0, 95.0, 10.0
LAUNCH_LIMIT = 98.0
SALVO_ROCKETS = 9
GLOBE_RADIUS = 100.0

NATION = re.compile(
    r"^nation (N\d+) (\w+) state (\d+) health (-?\d+) rockets (\d+)/(\d+)/(\d+) world "
    r"(-?[\d.]+),(-?[\d.]+),(-?[\d.]+) screen (-?\d+),(-?\d+)( back)? capacity (\d+)"
    r"(?: arms (\d+))?(?: neighbours (\S+))?")
ITEM = re.compile(r"^item (\S+) screen (-?\d+),(-?\d+)")
EVENT = re.compile(r"^(\d+\.\d+) (.*)$")


class Nation:
    """One nation's line of the report."""

    def __init__(self, m):
        self.name = m.group(1)
        self.alliance = m.group(2)
        self.state = int(m.group(3))
        self.health = int(m.group(4))
        self.rockets = [int(m.group(5)), int(m.group(6)), int(m.group(7))]
        self.world = (float(m.group(8)), float(m.group(9)), float(m.group(10)))
        self.screen = (int(m.group(11)), int(m.group(12)))
        self.back = m.group(13) is not None
        self.capacity = int(m.group(14))
        self.arms = int(m.group(15)) if m.group(15) else 0
        self.neighbours = m.group(16).split(",") if m.group(16) else []

    def distance(self, other):
        """From this nation to the ground under the other, where a tap on the other lands."""
        length = math.hypot(*other.world) or 1.0
        ground = tuple(c * GLOBE_RADIUS / length for c in other.world)
        return math.dist(self.world, ground)



class Report:
    """The nations and the radial menu's items that take a tap, at one frame."""

    def __init__(self):
        self.nations = {}
        self.items = {}


class Result:
    """A run's reports by frame, its timed war events and its ending, if it reached one."""

    def __init__(self, output):
        self.output = output
        self.reports = {}
        self.events = []
        current = None
        for line in output.splitlines():
            if line.startswith("NationsReport: frame "):
                current = Report()
                self.reports[int(line.split()[-1])] = current
                continue
            m = NATION.match(line)
            if m and current is not None:
                current.nations[m.group(1)] = Nation(m)
                continue
            m = ITEM.match(line)
            if m and current is not None:
                current.items[m.group(1)] = (int(m.group(2)), int(m.group(3)))
                continue
            m = EVENT.match(line)
            if m:
                self.events.append((float(m.group(1)), m.group(2)))
        self.end = None
        m = re.search(r"eventlog sha256=[0-9a-f]{64} events=\d+ end=(\w+)", output)
        if m:
            self.end = m.group(1)


class Session:
    """The timeline written so far, and runs of the player on it."""

    def __init__(self, args):
        self.args = args
        self.taps = []  # (frame, x, y) taps and (frame, x0, y0, x1, y1, steps) drags
        self.comments = {}
        self.note(12, "Two taps on the splash, the title's start button, the main menu's help (every page shown")
        self.note(12, "again and each closed with its button, so the war starts alike whatever pages an earlier")
        self.note(12, "run saw), play.")
        for frame, x, y in MENU_TAPS:
            self.tap(frame, x, y)
        frame = 345
        self.note(frame, "On the globe screen Alliance%d, the fewest opponents (two, whatever an earlier war" % args.alliance)
        self.note(frame, "unlocked), the briefing.")
        for _ in range(args.alliance - 1):
            self.tap(frame, *NEXT_ALLIANCE)
            frame += 5
        for i in range(9):
            self.tap(354 + 4 * i, *FEWER_OPPONENTS)
        self.tap(400, *BRIEFING)
        start = 400 + BRIEFING_FRAMES
        self.note(start, "The briefing: the alliance, its enemies and the aim typed, the globe's intro over the")
        self.note(start, "alliance's nations; the war started. Then a drag tilts the camera over the pole, where the")
        self.note(start, "three alliances' homes face it.")
        self.tap(start, *START_WAR)
        # The camera tilted over the pole, where the three alliances' homes all face it.
        self.drag(start + 4, 240, 100, 240, 220)
        self.runs = 0

    def tap(self, frame, x, y):
        self.taps.append((frame, x, y))

    def drag(self, frame, x0, y0, x1, y1, steps=4):
        """A one-finger drag over steps frames: it turns the game camera round the globe."""
        self.taps.append((frame, x0, y0, x1, y1, steps))

    def note(self, frame, text, comments=None):
        (self.comments if comments is None else comments).setdefault(frame, []).append(text)

    def lines(self, quit_frame, snap=None):
        taps, comments = snap if snap else (self.taps, self.comments)
        out = []
        for tap in sorted(taps, key=lambda t: t[0]):
            frame, x, y = tap[:3]
            for text in comments.get(frame, []):
                out.append("# " + text)
            out.append("%d touch-began 1 %d %d" % (frame, x, y))
            if len(tap) == 3:
                out.append("%d touch-ended 1 %d %d" % (frame + 1, x, y))
                continue
            x1, y1, steps = tap[3:]
            for i in range(1, steps + 1):
                out.append("%d touch-moved 1 %d %d" % (frame + i, x + (x1 - x) * i // steps,
                                                      y + (y1 - y) * i // steps))
            out.append("%d touch-ended 1 %d %d" % (frame + steps + 1, x1, y1))
        if quit_frame is not None:
            for text in comments.get(quit_frame, []):
                out.append("# " + text)
            out.append("%d quit" % quit_frame)
        return out

    def write(self, path, quit_frame, header=(), snap=None):
        with open(path, "w") as f:
            for line in header:
                f.write(line + "\n")
            f.write(OPTIONS.format(seed=self.args.seed) + "\n")
            if header:
                f.write("#\n")
            for line in self.lines(quit_frame, snap):
                f.write(line + "\n")

    def snapshot(self):
        return (list(self.taps), dict(self.comments))

    def run(self, until, reports, gfx=False, extra=()):
        return self.run_snapshot(self.snapshot(), until, reports, gfx, extra)

    def run_snapshot(self, snap, until, reports, gfx=False, extra=()):
        self.runs += 1
        with tempfile.TemporaryDirectory() as work:
            timeline = os.path.join(work, "session.timeline")
            self.write(timeline, until, snap=snap)
            cmd = [self.args.player, "--bundle", self.args.bundle, "--home", os.path.join(work, "Home"),
                   "--timeline", timeline]
            if not gfx:
                cmd.append("--null-gfx")
            if reports:
                cmd.append("nations-report=" + ",".join(str(r) for r in sorted(set(reports))))
            cmd += list(extra)
            done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            return Result(done.stdout)


def band_class(d, rockets, extended, margin=2.5):
    """The class FireAt launches for a target d units away, or -1; a margin off each band's edge
    since the tap's point on the ground is not the nation's centre."""
    for edge in (SHORT, MEDIUM, LONG):
        if abs(d - edge) < margin:
            return -1
    if d > LAUNCH_LIMIT - margin or d < TOO_CLOSE + margin:
        return -1
    if d > LONG and d < LAUNCH_LIMIT:
        return 2 if extended and rockets[2] > 0 else -1
    if d > MEDIUM and d <= LONG:
        return 2 if rockets[2] > 0 else -1
    if d > SHORT and d <= MEDIUM:
        return 1 if rockets[1] > 0 else 2 if rockets[2] > 0 else -1
    if d > TOO_CLOSE and d <= SHORT:
        for c in range(3):
            if rockets[c] > 0:
                return c
    return -1


def tappable(point):
    """Clear of the screen's buttons, its message bars and the edges where a ring would leave it."""
    x, y = point
    return 50 <= x <= 430 and 50 <= y <= 255


class Order:
    """One order of the player: fire, salvo, invade, build, dismantle or research."""

    def __init__(self, kind, nation, target=None, option=None):
        self.kind = kind
        self.nation = nation
        self.target = target
        # The ring's option (1 to 3) of a build or a dismantling; (branch, level) of research.
        self.option = option

    def __repr__(self):
        return "%s %s %s %s" % (self.kind, self.nation.name if self.nation else "",
                                self.target.name if self.target else "",
                                self.option if self.option is not None else "")


# The radial menu's item that starts each kind of order.
ITEM_FOR = {"fire": "OnEnterMode2_", "invade": "OnEnterMode3_", "build": "OnToggleSubRing1_",
            "dismantle": "OnToggleSubRing4_", "research": "OnEnterMode5_"}


class Player:
    """Chooses the orders from a report."""

    def __init__(self, args):
        self.me = "Alliance%d" % args.alliance
        self.salvo_again = 0

    def plan(self, rep, frame):
        """The orders for the ready nations, in the order they are given."""
        nations = rep.nations
        ours = [n for n in nations.values() if n.alliance == self.me and n.state != 7]
        foes = [n for n in nations.values() if n.alliance not in (self.me, "None") and n.state != 7]
        counts = {}
        for f in foes:
            counts[f.alliance] = counts.get(f.alliance, 0) + 1
        arms = max([n.arms for n in ours] or [0])
        extended = arms >= 4
        orders = []
        shots = {}
        invaded = set()
        used = set()
        ready = [n for n in sorted(ours, key=lambda n: n.name) if n.state == 1 and tappable(n.screen)]
        visible = [f for f in foes if tappable(f.screen) and not f.back]
        # The salvo: every idle nation in reach launches at one target.
        total = sum(sum(n.rockets) for n in ours)
        if total >= SALVO_ROCKETS and frame >= self.salvo_again:
            best = None
            for f in visible:
                shooters = [n for n in ready if band_class(n.distance(f), n.rockets, extended) >= 0]
                key = (len(shooters), -counts[f.alliance])
                if len(shooters) >= 3 and (best is None or key > best[0]):
                    best = (key, f, shooters)
            if best:
                orders.append(Order("salvo", None, best[1]))
                used.update(n.name for n in best[2])
                shots[best[1].name] = 9
        researching = any(n.state == 3 for n in ours)
        for n in ready:
            if n.name in used:
                continue
            # Fire at the nearest enemy in reach, the weakest alliance first.
            best = None
            for f in visible:
                if shots.get(f.name, 0) >= 2:
                    continue
                d = n.distance(f)
                c = band_class(d, n.rockets, extended)
                if c < 0:
                    continue
                key = (shots.get(f.name, 0), f.state != 4, counts[f.alliance], d)
                if best is None or key < best[0]:
                    best = (key, f)
            if best:
                shots[best[1].name] = shots.get(best[1].name, 0) + 1
                orders.append(Order("fire", n, best[1]))
                continue
            # Research toward longer reach, then room for more rockets, one branch at a time.
            if not researching and arms < 4:
                researching = True
                orders.append(Order("research", n, option=("arms", arms + 1)))
                continue
            capacity = max(m.capacity for m in ours)
            if not researching and arms >= 4 and capacity < 4:
                researching = True
                orders.append(Order("research", n, option=("logistics", capacity - 1)))
                continue
            # Invade a free or fallen neighbour.
            cand = []
            for name in n.neighbours:
                m = nations.get(name)
                if m is None or m.name in invaded or not tappable(m.screen) or m.back:
                    continue
                if (m.alliance == "None" and m.state == 0) or (m.state == 7 and m.alliance != self.me):
                    cand.append(m)
            near = min([n.distance(f) for f in foes] or [0])
            # Only toward the enemy: a nation nearer to one than the invader, or within reach.
            cand = [m for m in cand if min([m.distance(f) for f in foes] or [0]) < max(near, EXTENDED)]
            if cand:
                m = min(cand, key=lambda m: (m.state == 7, min([m.distance(f) for f in foes] or [0])))
                invaded.add(m.name)
                orders.append(Order("invade", n, m))
                continue
            if near > EXTENDED:
                continue
            # Build: the longest class known, which reaches every band.
            if sum(n.rockets) < n.capacity:
                option = 3 if arms >= 3 else 2 if arms >= 1 else 1
                orders.append(Order("build", n, option=option))
                continue
            # Full of short-range rockets with every enemy beyond them: one goes for a better.
            if n.rockets[0] > 0 and near > SHORT and arms >= 3:
                orders.append(Order("dismantle", n, option=1))
        return orders


class AlertPlayer(Player):
    """Arms salvoes that SALVO_SHOOTERS nations or more fire together at the enemy most of them
    can reach soonest: each ready nation within its launch bands that lacks a fitting rocket
    builds the class that reaches it (of the classes its arms level allows), the others build
    until the alliance holds enough rockets, and a salvo goes once enough nations hold a fitting
    one (the aim's spread may leave one out). No other orders: a war fought otherwise leaves too
    few nations idle and in reach. The session ends once a strike, the player's or a computer
    player's, has started the alert music."""

    @staticmethod
    def needed(d, arms):
        """The shortest rocket class whose band holds the distance and the arms level allows."""
        for c in range(3):
            if arms >= (0, 1, 3)[c] and band_class(d, [int(k == c) for k in range(3)], False) == c:
                return c
        return -1

    def plan(self, rep, frame):
        ours = [n for n in rep.nations.values() if n.alliance == self.me and n.state != 7]
        foes = [n for n in rep.nations.values() if n.alliance not in (self.me, "None") and n.state != 7
                and tappable(n.screen) and not n.back]
        if not foes:
            return []
        arms = max([n.arms for n in ours] or [0])
        ready = [n for n in sorted(ours, key=lambda n: n.name) if n.state == 1 and tappable(n.screen)]

        # The salvo aims at the ground under the target's centre, so a smaller margin than a fire
        # order's holds.
        def shooters(f):
            return [n for n in ready if band_class(n.distance(f), n.rockets, False, margin=1.0) >= 0]

        target = max(foes, key=lambda f: (len(shooters(f)), sum(1 for n in ours if self.needed(n.distance(f), arms) >= 0),
                                          f.name))
        armed = shooters(target)
        total = sum(sum(n.rockets) for n in ours)
        if total >= SALVO_ROCKETS and len(armed) >= SALVO_SHOOTERS and frame >= self.salvo_again:
            return [Order("salvo", None, target)]
        orders = []
        for n in ready:
            if sum(n.rockets) >= n.capacity:
                continue
            c = self.needed(n.distance(target), arms)
            if n in armed:
                if total + len(orders) < SALVO_ROCKETS:
                    orders.append(Order("build", n, option=(c if c >= 0 else 0) + 1))
                continue
            if c >= 0:
                orders.append(Order("build", n, option=c + 1))
        return orders


def aim_point(order):
    """The screen point of the ground under the target."""
    return order.target.screen


def expected_event(order):
    """The start and the end of the event line the order writes when it takes effect."""
    if order.kind == "salvo":
        return "", " at " + order.target.name
    n = order.nation.name
    if order.kind == "fire":
        return n + " launch class", " at " + order.target.name
    if order.kind == "invade":
        return n + " invades " + order.target.name, ""
    if order.kind in ("build", "dismantle"):
        return n + " %s class %d" % (order.kind, order.option - 1), ""
    return None, None


def count_event(events, order):
    head, tail = expected_event(order)
    salvo = order.kind == "salvo"
    return sum(1 for _, e in events if e.startswith(head) and e.endswith(tail) and (not salvo or "launch" in e))


# Every column's buy marker stands right of its technologies.
TECH_BUY = {"arms": TECH_BUY_OFFSET, "logistics": TECH_BUY_OFFSET, "intelligence": TECH_BUY_OFFSET}


class Executor:
    """Lays the orders out as taps and mends the taps against a verifying run."""

    # Frames between the taps: the ring's items glide out for up to 0.6 s.
    NATION_TO_ITEM = 12
    ITEM_TO_TARGET = 4
    AFTER_TARGET = 4

    def __init__(self, session, pool):
        self.s = session
        self.pool = pool

    def probe(self, taps, report_frame):
        """Plays the session with extra taps and reports at one frame."""
        timeline = (list(self.s.taps) + taps, dict(self.s.comments))
        return self.pool.submit(self.s.run_snapshot, timeline, report_frame + 1, [report_frame])

    @staticmethod
    def offsets(order, rep):
        base = rep.nations[order.nation.name].screen
        return {name: (x - base[0], y - base[1]) for name, (x, y) in rep.items.items()}

    def layout(self, orders, start):
        """The menu items of each order, each probed from the same start frame in parallel."""
        f = start
        first = [self.probe([(f, *o.nation.screen)], f + self.NATION_TO_ITEM) if o.nation else None
                 for o in orders]
        items, second = [], []
        for o, fut in zip(orders, first):
            rep = fut.result().reports.get(f + self.NATION_TO_ITEM) if fut else None
            it = self.offsets(o, rep) if rep else {}
            items.append(it)
            name = ITEM_FOR.get(o.kind)
            if o.kind in ("build", "dismantle") and name in it:
                x, y = o.nation.screen[0] + it[name][0], o.nation.screen[1] + it[name][1]
                second.append(self.probe([(f, *o.nation.screen), (f + self.NATION_TO_ITEM, x, y)],
                                         f + 2 * self.NATION_TO_ITEM))
            else:
                second.append(None)
        subs = []
        for o, fut in zip(orders, second):
            rep = fut.result().reports.get(f + 2 * self.NATION_TO_ITEM) if fut else None
            subs.append(self.offsets(o, rep) if rep else {})
        return items, subs

    def taps_for(self, o, f, it, sub):
        """The order's taps from frame f, or None when its menu lacks the item."""
        if o.kind == "salvo":
            return [(f, *SALVO_BUTTON), (f + self.ITEM_TO_TARGET, *aim_point(o))]
        name = ITEM_FOR[o.kind]
        if name not in it:
            return None
        nx, ny = o.nation.screen
        taps = [(f, nx, ny), (f + self.NATION_TO_ITEM, nx + it[name][0], ny + it[name][1])]
        g = f + self.NATION_TO_ITEM
        if o.kind in ("fire", "invade"):
            taps.append((g + self.ITEM_TO_TARGET, *aim_point(o)))
        elif o.kind in ("build", "dismantle"):
            opt = "OnOption%d_" % o.option
            if opt not in sub:
                return None
            taps.append((g + self.NATION_TO_ITEM, nx + sub[opt][0], ny + sub[opt][1]))
        elif o.kind == "research":
            branch, level = o.option
            x, y = TECH_COLUMNS[branch], TECH_ROWS[level - 1]
            # The tech panel takes longer to come up than the ring.
            taps.append((g + 6, x, y))
            taps.append((g + 10, x + TECH_BUY[branch], y))
        # A ring opened by the screen's edge may leave items beyond it: no tap reaches those.
        if any(not (0 <= t[1] < 480 and 0 <= t[2] < 320) for t in taps):
            return None
        return taps

    def add_orders(self, orders, start):
        """The orders' taps from start, one after another: (order, taps, first frame)."""
        items, subs = self.layout(orders, start)
        f = start
        placed = []
        for o, it, sub in zip(orders, items, subs):
            taps = self.taps_for(o, f, it, sub)
            if taps is None:
                continue
            placed.append((o, taps, f))
            f = taps[-1][0] + self.AFTER_TARGET
        return placed

    def mend(self, placed, verify):
        """Moves each tap onto where its nation or item stood at that frame in the verifying run;
        drops the orders from the first whose item was missing. Whether anything changed."""
        for i, (o, taps, f) in enumerate(placed):
            for k, (frame, x, y) in enumerate(taps):
                rep = verify.reports.get(frame)
                if rep is None:
                    continue
                if o.kind == "salvo" or k == len(taps) - 1 and o.kind in ("fire", "invade"):
                    target = rep.nations[o.target.name]
                    if k == 0 or target.screen == o.target.screen:
                        continue
                    o.target = target
                    want = aim_point(o)
                elif k == 0:
                    want = rep.nations[o.nation.name].screen
                elif k == 1:
                    want = rep.items.get(ITEM_FOR[o.kind])
                elif o.kind in ("build", "dismantle"):
                    want = rep.items.get("OnOption%d_" % o.option)
                else:
                    continue
                if want is None:
                    print("  dropped", o, "from", f, "item missing at", frame, rep.items)
                    del placed[i:]
                    return True
                if abs(want[0] - x) > 1 or abs(want[1] - y) > 1:
                    print("  mended", o, "tap", k, (x, y), "->", want)
                    taps[k] = (frame, want[0], want[1])
                    return True
        return False

    @staticmethod
    def held(p, base, verify):
        """Whether the order took effect in the verifying run."""
        o, taps, f = p
        if o.kind == "research":
            rep = verify.reports.get(taps[-1][0] + Executor.AFTER_TARGET - 1)
            return rep is not None and rep.nations[o.nation.name].state == 3
        return count_event(verify.events, o) > count_event(base.events, o)


def summary(rep, me):
    ours = sum(1 for n in rep.nations.values() if n.alliance == me)
    foes = {}
    for n in rep.nations.values():
        if n.alliance not in (me, "None"):
            foes[n.alliance] = foes.get(n.alliance, 0) + 1
    free = sum(1 for n in rep.nations.values() if n.alliance == "None" and n.state == 0)
    fallen = sum(1 for n in rep.nations.values() if n.state == 7)
    rockets = sum(sum(n.rockets) for n in rep.nations.values() if n.alliance == me)
    return "ours %d (%d rockets) foes %s free %d fallen %d" % (ours, rockets, foes, free, fallen)


def hidden_foes(rep, me):
    """The enemy nations the view hides: behind the globe or by the screen's edge."""
    return [n for n in rep.nations.values()
            if n.alliance not in (me, "None") and n.state != 7 and (n.back or not tappable(n.screen))]


VIEW_SETTLE = 40


def turn_view(s, pl, d):
    """Tries the camera turned one and two steps round the globe; keeps the turn that gives the
    most fire orders: (the frame after it, its run), or None when neither gives any."""
    runs = []
    for turns in (1, 2):
        comments = {k: list(v) for k, v in s.comments.items()}
        s.note(d + 1, "The camera turned %s round the globe: the enemies left lie beyond the view."
               % ("a third" if turns == 1 else "two thirds"), comments)
        snap = (list(s.taps) + [(d + 1 + 8 * k, 180, 160, 300, 160, 4) for k in range(turns)], comments)
        at = d + 1 + 8 * turns + VIEW_SETTLE
        runs.append((turns, at, snap, s.pool.submit(s.run_snapshot, snap, at + 1, [at])))
    best = None
    for turns, at, snap, fut in runs:
        result = fut.result()
        rep = result.reports.get(at)
        if rep is None:
            continue
        shots = sum(1 for o in pl.plan(rep, at) if o.kind in ("fire", "salvo"))
        print("  view turned %d: %d shots" % (turns, shots))
        if shots and (best is None or shots > best[0]):
            best = (shots, turns, at, snap, result)
    if best is None:
        return None
    s.taps, s.comments = best[3]
    return best[2], best[4]


def describe(s, placed, end):
    """A comment over the batch: each order as the player gave it."""
    words = []
    for o, _, _ in placed:
        n = o.nation.name if o.nation else ""
        if o.kind == "fire":
            words.append("%s fires at %s" % (n, o.target.name))
        elif o.kind == "salvo":
            words.append("the salvo at %s" % o.target.name)
        elif o.kind == "invade":
            words.append("%s invades %s" % (n, o.target.name))
        elif o.kind == "build":
            words.append("%s builds a %s rocket" % (n, ("short-range", "medium-range", "long-range")[o.option - 1]))
        elif o.kind == "dismantle":
            words.append("%s dismantles a short-range rocket" % n)
        elif o.kind == "research":
            words.append("%s researches %s %d" % (n, o.option[0].capitalize(), o.option[1]))
    text = "; ".join(words) + "; then triple speed."
    text = text[0].upper() + text[1:]
    line = ""
    for word in text.split(" "):
        if len(line) + len(word) + 1 > 96:
            s.note(placed[0][2], line)
            line = word
        else:
            line = word if not line else line + " " + word
    s.note(placed[0][2], line)


def play(args, s=None, d=None, stop=None):
    """Plays the war batch by batch from frame d (args.first) of the session s (a new one from the
    menus) to its end, the frame limit or a run that stop accepts (with --alert, the alert music):
    (session, last run, frame)."""
    if s is None:
        s = Session(args)
        s.pool = concurrent.futures.ThreadPoolExecutor(args.jobs)
    ex = Executor(s, s.pool)
    pl = AlertPlayer(args) if args.alert else Player(args)
    d = args.first if d is None else d
    base = s.run(d + 1, [d])
    began = time.time()
    # Orders that could not be given, by when: barred for a while, since the state that foiled
    # them may pass.
    fails = {}
    turned = 0
    while d < args.max_frames:
        if base.end:
            print("end", base.end, "at frame <=", d)
            return s, base, d
        if (stop or (lambda run: args.alert and ALERT_STARTED.search(run.output)))(base):
            print("stopped (%s) at frame <= %d" % ("alert music" if stop is None else "done", d))
            return s, base, d
        rep = base.reports.get(d)
        if rep is None:
            print("no report at", d, base.output[-2000:])
            return s, base, d
        orders = [o for o in pl.plan(rep, d) if fails.get(repr(o), -999) < d - 150][: args.batch]
        print("frame %d %s orders %s runs %d %.0fs" % (d, summary(rep, pl.me), orders, s.runs,
                                                      time.time() - began), flush=True)
        shooting = [o for o in orders if o.kind in ("fire", "salvo")]
        if not shooting and not args.alert and d >= turned + 150 and hidden_foes(rep, pl.me):
            view = turn_view(s, pl, d)
            turned = d
            if view:
                d, base = view
                continue
        if not orders:
            d += args.interval
            base = s.run(d + 1, [d])
            continue
        placed = ex.add_orders(orders, d + 1)
        for o in orders:
            if o not in [p[0] for p in placed]:
                fails[repr(o)] = d
        kept = list(s.taps)
        for attempt in range(8):
            end = placed[-1][1][-1][0] + Executor.AFTER_TARGET if placed else d + 1
            s.taps = list(kept)
            for _, taps, _ in placed:
                s.taps += taps
            if placed:
                s.tap(end, *SPEED_BUTTON)
            nxt = end + args.interval
            frames = [nxt]
            for o, taps, f in placed:
                frames += [t[0] for t in taps] + [taps[-1][0] + Executor.AFTER_TARGET - 1]
            verify = s.run(nxt + 1, frames)
            if ex.mend(placed, verify):
                continue
            failed = [p for p in placed if not ex.held(p, base, verify)]
            if not failed:
                break
            for p in failed:
                fails[repr(p[0])] = d
                t0 = [t for t, e in verify.events if p[0].nation and e.startswith("tap " + p[0].nation.name)]
                print("  order failed:", p[0], "taps", p[1],
                      [e for t, e in verify.events if t0 and t >= t0[-1] - 0.5][:6])
            placed = [p for p in placed if p not in failed]
        for p in placed:
            if p[0].kind == "salvo":
                pl.salvo_again = p[2] + 60
        if placed:
            describe(s, placed, end)
        d, base = nxt, verify
        if args.output:
            s.write(args.output + ".partial", d + 1)
    return s, base, d


def session_arguments(doc, alliance, seed, max_frames):
    """The options every session writer takes: the player, its bundle, the war and the output."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--player", required=True)
    parser.add_argument("--bundle", required=True)
    parser.add_argument("--alliance", type=int, default=alliance)
    parser.add_argument("--seed", type=int, default=seed)
    parser.add_argument("-o", "--output")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--max-frames", type=int, default=max_frames)
    return parser


def main():
    parser = session_arguments(__doc__, 2, 81, 7000)
    parser.add_argument("--probe", type=int, help="only report the nations at this frame")
    parser.add_argument("--first", type=int, default=500)
    parser.add_argument("--interval", type=int, default=30, help="frames at triple speed between batches")
    parser.add_argument("--batch", type=int, default=6, help="orders at most in one batch")
    parser.add_argument("--alert", action="store_true",
                        help="a salvo from five nations or more, and the alert, battle and aftermath music")
    args = parser.parse_args()
    session = Session(args)
    if args.probe:
        result = session.run(args.probe + 1, [args.probe])
        rep = result.reports[args.probe]
        for n in rep.nations.values():
            print(n.name, n.alliance, n.state, n.rockets, n.screen, "back" if n.back else "", n.neighbours)
        for e in result.events:
            print(e)
        return 0
    session, result, frame = play(args)
    if args.alert:
        if not ALERT_STARTED.search(result.output):
            print("no alert by frame %d; the session so far is in %s.partial" % (frame, args.output))
            return 1
        quit_frame = frame + ALERT_FRAMES
        session.note(quit_frame, "The alert, the battle, the aftermath and the main music; the player quits.")
        header = [line.format(alliance=args.alliance, seed=args.seed, frames=quit_frame) for line in ALERT_HEADER]
    else:
        if result.end != "won":
            print("no win by frame %d; the session so far is in %s.partial" % (frame, args.output))
            return 1
        # The war-end glow, the results and their count-ups, then the player quits.
        quit_frame = frame + RESULTS_FRAMES
        session.note(quit_frame, "The war-end glow, the results and their count-ups; the player quits.")
        header = [line.format(alliance=args.alliance, seed=args.seed, frames=quit_frame) for line in HEADER]
    if args.output:
        session.write(args.output, quit_frame, header)
        if os.path.exists(args.output + ".partial"):
            os.remove(args.output + ".partial")
    print("%s; %d frames, %d runs" % ("alert" if args.alert else "won", quit_frame, session.runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
