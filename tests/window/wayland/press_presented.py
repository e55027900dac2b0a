"""One press aimed at the planet as the compositor presented it on the
first output, by the compositor's own word: follows the program's
WAYLAND_DEBUG log (its requests and the events it took), in which each
frame of the lock places its pictures' surfaces on the first output's
surface, asks when that frame is presented and commits it, and the
compositor later answers with the moment it presented it. The planet's
surface is the one that moved a step of the planet's since the frame
before: left, and up by a few pixels at most (the airliner goes right).

The press aims at the frame just told presented where the word came at
once (FRESH), else at one committed LEAD milliseconds before, about when
the compositor presents it, and is judged by what the compositor told:

  centre   the middle of the planet's picture
  ahead    3 pixels beyond its left edge, level with its middle (it
           drifts left: the next frame shows it there)
  behind   3 pixels beyond its right edge (where the frame before showed it)

The press counts as aimed at that frame only when its stamp's millisecond
lies wholly after the frame was presented and before the next one was;
otherwise it says why, and the test may not judge it. Prints one line:
"aimed X Y: ..." or "late: why"; exits 1 when it could not press at all.

  press_presented.py LOG POINTER_PIPE centre|ahead|behind TIMEOUT

With "told" instead, it presses nothing and says, of the last press in
the log, where the frame the compositor had presented last before its
stamp showed the planet (for a test's word on a press that went wrong):

  press_presented.py LOG told
"""
import re
import sys
import time

SIZE = 32  # the planet's picture, pixels at scale 1

FEEDBACK = re.compile(r"-> wp_presentation@\d+\.feedback\(wl_surface@(\d+), new id wp_presentation_feedback@(\d+)\)")
SUBSURFACE = re.compile(r"-> wl_subcompositor@\d+\.get_subsurface\(new id wl_subsurface@(\d+), wl_surface@\d+, wl_surface@(\d+)\)")
POSITION = re.compile(r"-> wl_subsurface@(\d+)\.set_position\((-?\d+), (-?\d+)\)")
PRESENTED = re.compile(r"wp_presentation_feedback@(\d+)\.presented\((\d+), (\d+), (\d+),")
DISCARDED = re.compile(r"wp_presentation_feedback@(\d+)\.discarded\(\)")
BUTTON = re.compile(r"wl_pointer@\d+\.button\(\d+, (\d+), \d+, 1\)")


class Frames:
    """The planet's place in each frame of the first output's surface, and
    when the compositor presented each."""

    def __init__(self):
        self.parent = None  # the first output's surface: the first asked about
        self.pictures = {}  # parent -> its picture surfaces
        self.place = {}  # subsurface -> (x, y)
        self.before = {}  # subsurface -> (x, y) at the frame before
        self.asked = {}  # feedback -> the planet's place in that frame
        self.presented = []  # (ns, place), in order
        self.stamps = []  # the press stamps seen, ms
        self.watch = None  # a feedback whose answer is wanted
        self.watched = None  # when that frame was presented
        self.watch_dropped = False  # it was discarded

    def planet(self):
        found = None
        for sub in self.pictures.get(self.parent, []):
            now, before = self.place.get(sub), self.before.get(sub)
            if now and before and -60 <= now[0] - before[0] < 0 and -4 <= now[1] - before[1] <= 0:
                found = now
        return found

    def take(self, line):
        if m := SUBSURFACE.search(line):
            self.pictures.setdefault(m.group(2), []).append(m.group(1))
        elif m := POSITION.search(line):
            self.place[m.group(1)] = (int(m.group(2)), int(m.group(3)))
        elif m := FEEDBACK.search(line):
            if self.parent is None:
                self.parent = m.group(1)
            if m.group(1) == self.parent:
                self.asked[m.group(2)] = self.planet()
                for sub in self.pictures.get(self.parent, []):
                    self.before[sub] = self.place.get(sub)
            else:
                self.asked.pop(m.group(2), None)
        elif m := PRESENTED.search(line):
            ours = m.group(1) in self.asked
            place = self.asked.pop(m.group(1), None)
            ns = ((int(m.group(2)) << 32) | int(m.group(3))) * 1_000_000_000 + int(m.group(4))
            if m.group(1) == self.watch and self.watched is None and ours:
                self.watched = ns
                self.watch = None
            if ours:
                self.presented.append((ns, place))
                return True
        elif m := DISCARDED.search(line):
            if m.group(1) == self.watch and m.group(1) in self.asked:
                self.watch_dropped = True
            self.asked.pop(m.group(1), None)
        elif m := BUTTON.search(line):
            self.stamps.append(int(m.group(1)))
        return False


def lines(log, deadline):
    """The log's lines as they come, until the deadline."""
    buffered = ""
    while time.monotonic() < deadline:
        chunk = log.readline()
        if not chunk:
            time.sleep(0.001)
            continue
        buffered += chunk
        if buffered.endswith("\n"):
            yield buffered
            buffered = ""


LEAD_NS = 45_000_000
FRESH_NS = 10_000_000


def told(log):
    """Where the frame presented last before the log's last press showed
    the planet, and how long before the press it was presented."""
    frames = Frames()
    with open(log, errors="replace") as lines_told:
        for line in lines_told:
            frames.take(line)
    if not frames.stamps:
        return "the log holds no press"
    stamp = frames.stamps[-1] * 1_000_000
    before = [(ns, place) for ns, place in frames.presented if ns <= stamp]
    if not before:
        return "the compositor told of no frame presented before the press"
    ns, place = before[-1]
    where = f"the planet at {place[0]},{place[1]}" if place else "no planet"
    return f"the frame presented last before the press ({(stamp - ns) / 1e6:.1f} ms before it) showed {where}"


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "told":
        print(told(sys.argv[1]))
        return 0
    log_path, pipe_path, where, timeout = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    frames = Frames()
    deadline = time.monotonic() + timeout
    sent = []  # (read at, feedback, place) of the first output's frames
    aimed = None  # (x, y, feedback)
    with open(log_path, errors="replace") as log:
        for line in iter(log.readline, ""):  # what is there already
            frames.take(line)
        stamps_before = len(frames.stamps)
        for line in lines(log, deadline):
            asked = len(frames.asked)
            m = FEEDBACK.search(line)
            presented = frames.take(line)
            now = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
            if m and m.group(1) == frames.parent and frames.asked.get(m.group(2)):
                sent.append((now, m.group(2), frames.asked[m.group(2)]))
            if aimed is None:
                # The frame just told presented, where the word came at once;
                # otherwise the one sent about when the compositor presents it.
                if presented and now - frames.presented[-1][0] < FRESH_NS and frames.presented[-1][1]:
                    feedback, (x, y) = None, frames.presented[-1][1]
                else:
                    due = [f for f in sent if f[0] <= now - LEAD_NS]
                    if not due:
                        continue
                    _, feedback, (x, y) = due[-1]
                    sent = [f for f in sent if f[0] > now - LEAD_NS]
                if not (3 <= x and x + SIZE + 3 < 800 and 0 <= y and y + SIZE < 600):
                    continue  # at an edge
                px = {"centre": x + SIZE // 2, "ahead": x - 3, "behind": x + SIZE - 1 + 3}[where]
                with open(pipe_path, "w") as pipe:
                    pipe.write(f"move {px} {y + SIZE // 2}\nclick\n")
                if feedback is None:
                    aimed = (px, y + SIZE // 2, None, (x, y), len(frames.presented))
                    frames.watched = frames.presented[-1][0]
                else:
                    aimed = (px, y + SIZE // 2, feedback, (x, y), len(frames.presented))
                    frames.watch = feedback
                continue
            px, py, feedback, place, first = aimed
            if len(frames.stamps) <= stamps_before or frames.watched is None:
                if frames.watch_dropped:
                    print("late: the compositor never showed the frame aimed at")
                    return 0
                continue
            stamp = frames.stamps[stamps_before] * 1_000_000
            shown_at = frames.watched
            if stamp < shown_at:
                print(f"late: the press came {(shown_at - stamp) / 1e6:.1f} ms before the frame it aimed at was presented")
                return 0
            later = [ns for ns, _ in frames.presented[first:] if ns > shown_at]
            if not later:
                continue
            if later[0] < stamp + 1_000_000:
                print(f"late: the press came {(stamp - shown_at) / 1e6:.1f} ms after the frame it aimed at was presented,"
                      f" the next one {(later[0] - shown_at) / 1e6:.1f} ms after it")
                return 0
            print(f"aimed {px} {py}: {(stamp - shown_at) / 1e6:.1f} ms after the frame that showed the planet at"
                  f" {place} was presented, {(later[0] - stamp) / 1e6:.1f} ms before the next")
            return 0
    if aimed is None:
        print("late: no frame came in time to press within the timeout")
        return 1
    print("late: the compositor told nothing of the frame aimed at, or of the next, within the timeout")
    return 0


sys.exit(main())
