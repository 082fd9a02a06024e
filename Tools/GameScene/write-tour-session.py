#!/usr/bin/env python3
"""Writes the game's second session, a tour of what a player meets, by playing it.

It begins as write-globe-session.py --alert does (Alliance1, seed 3: the briefing, builds, a
salvo from five nations or more, and the alert, battle and aftermath music), then goes on as a
player would: the in-game menu's restart, confirmed, once the main music is back; in the
restarted war the same builds and salvo again, then nothing at triple speed until the computer
players have taken the player's nations, and the results; the results' button to the main menu
(the alliances' names round its globe again); and a second war started through the selection
and the briefing, which the session watches for a while. Each wait is read from the log of a run.

    write-tour-session.py --player build/release/bin/vorna-player --bundle build/release/Game \\
        -o Samples/Game/Timelines/globe-tour.timeline
"""
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("globe_session", os.path.join(HERE, "write-globe-session.py"))
globe = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(globe)

HEADER = [
    "# A tour of the game on the whole globe (the Game bundle) at 480 x 320 and 10 refreshes a second:",
    "# Alliance{alliance}, seed {seed}, {frames} frames. The splash, the help pages, the selection (the fewest",
    "# opponents, two) and the briefing; the player builds the rockets that reach the enemy and fires",
    "# a salvo from five nations or more, which plays the alert, battle and aftermath music; the",
    "# in-game menu's restart; the restarted war, armed and fired again, then left at triple speed to",
    "# its end ({end}), and its results; the main menu; and a second war started through the selection",
    "# (the opponents it offers) and the briefing. Written by Tools/GameScene/write-tour-session.py,",
    "# which plays each step and reads its waits from the log; points are on the 480 x 320 screen.",
]
MAIN_MUSIC_BACK = re.compile(r"GameSoundManager: music 5 -> 2 at frame (\d+)")
RESULTS_MUSIC = re.compile(r"GameSoundManager: music \d -> 6 at frame (\d+)")
RESTARTED = "opponents (restart)"
LAUNCH = re.compile(r"^(\d+\.\d+) N\d+ launch class ", re.MULTILINE)
# The in-game menu's button, its restart and the confirmation's first button.
GAME_MENU = (455, 25)
RESTART = (240, 230)
CONFIRM = (165, 185)
# The results' button to the main menu, and the main menu's play.
TO_MAIN_MENU = (240, 290)
PLAY = (85, 100)
# Frames the main music plays before the restart, for each screen to come up and its texts to
# type, and for the second war before the player quits.
BEFORE_RESTART = 30
MENU_FRAMES = 20
RESTART_SETTLE = 30
MAIN_MENU_FRAMES = 70
SELECTION_FRAMES = 40
SECOND_WAR_FRAMES = 120
# The results come up with their count-ups, done in 20 s.
RESULTS_FRAMES = 300


def salvo_since_restart(result):
    """Whether the restarted war has seen a salvo: launches of five nations or more at one time."""
    at = result.output.find(RESTARTED)
    if at < 0:
        return False
    times = [m.group(1) for m in LAUNCH.finditer(result.output, at)]
    return any(times.count(t) >= globe.SALVO_SHOOTERS for t in set(times))


def main():
    parser = globe.session_arguments(__doc__, 1, 3, 4000)
    parser.add_argument("--max-wait", type=int, default=3000, help="frames for the restarted war after its salvo")
    args = parser.parse_args()
    args.first, args.interval, args.batch, args.alert = 500, 30, 6, True
    output, args.output = args.output, None

    # The war as the alert session plays it, up to its salvo's alert.
    s, result, d = globe.play(args)
    if not globe.ALERT_STARTED.search(result.output):
        print("no alert by frame %d" % d)
        return 1
    result = s.run(d + globe.ALERT_FRAMES, [])
    back = MAIN_MUSIC_BACK.search(result.output)
    if not back:
        print("the main music did not come back by frame %d" % (d + globe.ALERT_FRAMES))
        return 1

    # The restart once the main music is back.
    f = int(back.group(1)) + BEFORE_RESTART
    s.note(f, "The alert, the battle, the aftermath and the main music again; then the in-game menu, its")
    s.note(f, "restart and the confirmation.")
    s.tap(f, *GAME_MENU)
    s.tap(f + MENU_FRAMES, *RESTART)
    f += MENU_FRAMES + 10
    s.note(f, "The restarted war: builds and a salvo again, then the war at triple speed to its end.")
    s.tap(f, *CONFIRM)
    restarted = f + RESTART_SETTLE

    # The restarted war: the player arms and fires one salvo, as before, then lets the computer
    # players answer at triple speed until the war ends.
    s, result, d = globe.play(args, s, restarted, stop=salvo_since_restart)
    if not salvo_since_restart(result):
        print("no salvo in the restarted war by frame %d" % d)
        return 1
    result = s.run(d + args.max_wait, [])
    shown = RESULTS_MUSIC.search(result.output, result.output.index(RESTARTED))
    if not result.end or not shown:
        print("the restarted war did not end by frame %d" % (d + args.max_wait))
        return 1

    # Its results, the main menu, the selection, the briefing and the second war.
    f = int(shown.group(1)) + RESULTS_FRAMES
    s.note(f, "The war-end glow and the results counted up; then the main menu, its ring of the alliances'")
    s.note(f, "names, play, the selection (Alliance%d again), the briefing and the second war." % args.alliance)
    s.tap(f, *TO_MAIN_MENU)
    f += MAIN_MENU_FRAMES
    s.tap(f, *PLAY)
    f += SELECTION_FRAMES
    s.tap(f, *globe.BRIEFING)
    f += globe.BRIEFING_FRAMES
    s.tap(f, *globe.START_WAR)
    quit_frame = f + SECOND_WAR_FRAMES
    check = s.run(quit_frame, [])
    if check.output.count("GameController: game started as ") != 3:
        print("the second war did not start:", check.output[-2000:])
        return 1
    s.note(quit_frame, "The second war's globe; the player quits.")
    header = [line.format(alliance=args.alliance, seed=args.seed, frames=quit_frame, end=result.end)
              for line in HEADER]
    if output:
        s.write(output, quit_frame, header)
    print("tour; the restarted war %s; %d frames, %d runs" % (result.end, quit_frame, s.runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
