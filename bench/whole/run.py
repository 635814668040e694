#!/usr/bin/env python3
"""The whole-game benchmark: starts the real binary in a window on a virtual X display (Xvfb)
with SDL's software renderer and reports

  - launch -> first level frame (median of --runs starts),
  - CPU milliseconds per frame standing still and running right, at the game's 60 fps,
  - resident memory in the level,
  - headless simulated frames per second.

When the performance peer (a Debian package, see PEER below) is installed, or can be installed
with apt, it runs the same way in the same run and the table shows the ratios: figures from
different runs of a shared machine differ by 10-20 %, ratios from one run much less.

Both games are timed from outside the same way: the launch time is taken just before the process
is started, and a screen watcher (hoplands_xprobe) reports when more than half of the screen is
lit. The peer opens its level on a title card that waits for a key; the watcher taps the key and
the level's first frame is the one after it. Hoplands also says when its frames are presented
(--frame-log), which gives its exact first frame and its frame intervals.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The performance peer: its Debian package, its binary, the level file it starts in and the key
# that dismisses the level's title card.
PEER_PACKAGE = "supertux"
PEER_BINARY = "/usr/games/supertux2"
PEER_LEVEL = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"
PEER_DISMISS_KEY = "space"

WINDOW = (1161, 672)
SCREEN = (1280, 800)
TICKS = os.sysconf("SC_CLK_TCK")


def log(msg):
    print(msg, file=sys.stderr, flush=True)


class Display:
    """An Xvfb server of our own on a free display number."""

    def __init__(self):
        self.proc = None
        for n in range(90, 140):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.name = f":{n}"
            self.proc = subprocess.Popen(
                ["Xvfb", self.name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return
                if self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            self.close()
        raise SystemExit("whole-game bench: cannot start Xvfb")

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


class Probe:
    def __init__(self, path, env):
        self.path = path
        self.env = env

    def run(self, *args):
        return subprocess.run([self.path, *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def watch(self, ms, key=None):
        args = [self.path, "watch", str(ms)] + ([key] if key else [])
        return subprocess.Popen(args, env=self.env, stdout=subprocess.PIPE, text=True)

    def centre(self):
        self.run("point", SCREEN[0] // 2, SCREEN[1] // 2)


def first_bright(watch_output):
    """Monotonic time of the first picture with more than half of the screen lit."""
    for line in watch_output.splitlines():
        t, lit, _ = line.split()
        if float(lit) > 0.5:
            return float(t)
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime, all threads


def memory_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Game:
    """How to start one of the two games, and what it tells about its frames."""

    def __init__(self, name, argv, dismiss=None, frame_log=None):
        self.name, self.argv, self.dismiss, self.frame_log = name, argv, dismiss, frame_log

    def start(self, env):
        if self.frame_log and os.path.exists(self.frame_log):
            os.remove(self.frame_log)
        return subprocess.Popen(self.argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def logged_frames(self):
        if not self.frame_log or not os.path.exists(self.frame_log):
            return []
        with open(self.frame_log) as f:
            return [float(line.split()[0]) for line in f if line.endswith("\n")]


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def time_start(game, env, probe, runs):
    """Median launch -> first level frame, by the screen watcher and (if any) the frame log."""
    watched, logged = [], []
    for _ in range(runs):
        probe.centre()
        watcher = probe.watch(15000, game.dismiss)
        time.sleep(0.05)  # the watcher is polling before the game starts
        launch = time.monotonic()
        proc = game.start(env)
        out, _ = watcher.communicate()
        bright = first_bright(out)
        frames = game.logged_frames()
        stop(proc)
        if bright is not None:
            watched.append((bright - launch) * 1000)
        if frames:
            logged.append((frames[0] - launch) * 1000)
    return {
        "watched": statistics.median(watched) if watched else None,
        "logged": statistics.median(logged) if logged else None,
        "runs_watched": watched,
        "runs_logged": logged,
    }


def measure_play(game, env, probe, seconds):
    """CPU per frame standing and running, memory, and (with a frame log) frame intervals."""
    probe.centre()
    watcher = probe.watch(15000, game.dismiss)
    time.sleep(0.05)
    proc = game.start(env)
    watcher.communicate()
    time.sleep(3)  # past the loading card and the start animation
    r = {}
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    r["stand_core"] = (c1 - c0) / (t1 - t0)
    r["rss_mb"] = memory_kb(proc.pid, "VmRSS") / 1024
    r["peak_mb"] = memory_kb(proc.pid, "VmHWM") / 1024
    frames = [t for t in game.logged_frames() if t0 <= t <= t1]
    r["stand_intervals"] = [b - a for a, b in zip(frames, frames[1:])]
    probe.centre()
    probe.run("key", "Right", "down")
    counter = subprocess.Popen([probe.path, "count", str(int(seconds * 1000))], env=env, stdout=subprocess.PIPE,
                               text=True)
    c2, t2 = cpu_seconds(proc.pid), time.monotonic()
    changes = int((counter.communicate()[0].split() or ["0"])[0])
    c3, t3 = cpu_seconds(proc.pid), time.monotonic()
    probe.run("key", "Right", "up")
    r["run_core"] = (c3 - c2) / (t3 - t2)
    logged = [t for t in game.logged_frames() if t2 <= t <= t3]
    r["stand_fps"] = len(frames) / (t1 - t0) if frames else None
    r["run_fps"] = len(logged) / (t3 - t2) if logged else changes / (t3 - t2)
    r["run_fps_source"] = "frame log" if logged else "screen changes"
    stop(proc)
    return r


def headless_fps(binary, data_dir):
    def wall(frames):
        t = time.monotonic()
        subprocess.run([binary, "--headless", "--level", "1", "--frames", str(frames), "--data-dir", data_dir],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return time.monotonic() - t

    base = min(wall(1) for _ in range(3))
    long_run = min(wall(3001) for _ in range(2))
    return 3000 / max(long_run - base, 1e-6)


def peer_available(install):
    if os.path.exists(PEER_BINARY):
        return True
    if not install:
        return False
    # Only for this benchmark, so not in scripts/install-deps: it is large and play or test never
    # needs it.
    log(f"whole-game bench: installing the performance peer ({PEER_PACKAGE}) with apt-get")
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    ok = subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", PEER_PACKAGE],
                        env=env, stdout=subprocess.DEVNULL).returncode == 0
    return ok and os.path.exists(PEER_BINARY)


def fmt(v, spec):
    return "-" if v is None else format(v, spec)


def ratio(a, b):
    return None if a is None or b in (None, 0) else a / b


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--runs", type=int, default=5, help="starts timed per game (median)")
    ap.add_argument("--seconds", type=float, default=5, help="length of the standing and the running window")
    ap.add_argument("--no-peer", action="store_true", help="time Hoplands only")
    ap.add_argument("--no-install", action="store_true", help="do not install the peer when it is missing")
    a = ap.parse_args()

    binary = os.path.join(a.build, "app", "hoplands")
    probe_bin = os.path.join(a.build, "bench", "hoplands_xprobe")
    for need in (binary, probe_bin):
        if not os.path.exists(need):
            raise SystemExit(f"whole-game bench: {need} is missing (make build, with libx11-dev and libxtst-dev)")
    if not shutil.which("Xvfb"):
        raise SystemExit("whole-game bench: Xvfb is missing (scripts/install-deps installs it)")

    work = tempfile.mkdtemp(prefix="hoplands_whole_bench_")
    display = Display()
    try:
        # The software renderer for both, blitting straight to the X server: without the second
        # hint SDL would hand the peer's window surface to a GL renderer (Hoplands sets it itself).
        env = dict(os.environ, DISPLAY=display.name, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
        env.pop("SDL_VIDEODRIVER", None)
        probe = Probe(probe_bin, env)
        frame_log = os.path.join(work, "frames.txt")
        games = [Game("Hoplands", [binary, "--level", "1", "--window", f"{WINDOW[0]}x{WINDOW[1]}", "--data-dir",
                                   os.path.join(work, "data"), "--frame-log", frame_log], frame_log=frame_log)]
        if not a.no_peer and peer_available(not a.no_install):
            games.append(Game("peer", [PEER_BINARY, "--renderer", "sdl", "--window", "--geometry",
                                       f"{WINDOW[0]}x{WINDOW[1]}", "--userdir", os.path.join(work, "peer"),
                                       PEER_LEVEL], dismiss=PEER_DISMISS_KEY))
        results = {}
        for g in games:
            log(f"whole-game bench: {g.name}: start-up x{a.runs}")
            start = time_start(g, env, probe, a.runs)
            log(f"whole-game bench: {g.name}: standing and running, {a.seconds:g} s each")
            play = measure_play(g, env, probe, a.seconds)
            results[g.name] = (start, play)
        sim = headless_fps(binary, os.path.join(work, "data"))
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)

    report(results, sim, a)


def report(results, sim, a):
    hs, hp = results["Hoplands"]
    peer = results.get("peer")
    rows = [
        ("launch -> first level frame, ms (median)", "watched", ".0f"),
        ("CPU ms per frame standing, at 60 fps", "stand", ".2f"),
        ("CPU ms per frame running, at 60 fps", "run", ".2f"),
        ("core share standing", "stand_core", ".3f"),
        ("core share running", "run_core", ".3f"),
        ("resident memory in the level, MB", "rss_mb", ".1f"),
        ("peak resident memory, MB", "peak_mb", ".1f"),
    ]

    def value(s, p, key):
        if key == "watched":
            return s["watched"]
        if key == "stand":
            return p["stand_core"] * 1000 / 60
        if key == "run":
            return p["run_core"] * 1000 / 60
        return p[key]

    print()
    print(f"Whole game on a virtual display, software renderer, window {WINDOW[0]}x{WINDOW[1]}")
    head = f"{'':44} {'Hoplands':>10}"
    if peer:
        head += f" {'peer':>10} {'ratio':>7}"
    print(head)
    for label, key, spec in rows:
        mine = value(hs, hp, key)
        line = f"{label:44} {fmt(mine, spec):>10}"
        if peer:
            theirs = value(peer[0], peer[1], key)
            line += f" {fmt(theirs, spec):>10} {fmt(ratio(mine, theirs), '.2f'):>7}"
        print(line)
    print(f"{'headless simulated frames per second':44} {sim:>10.0f}")
    print()
    print(f"Hoplands by its frame log: first frame {fmt(hs['logged'], '.0f')} ms (median of "
          f"{len(hs['runs_logged'])}: {', '.join(f'{x:.0f}' for x in hs['runs_logged'])})")
    iv = hp["stand_intervals"]
    if iv:
        print(f"Hoplands standing: {fmt(hp['stand_fps'], '.1f')} fps, longest frame interval {max(iv) * 1000:.1f} ms, "
              f"{sum(1 for x in iv if x > 0.020)} of {len(iv)} over 20 ms")
    print(f"Hoplands running: {fmt(hp['run_fps'], '.1f')} fps ({hp['run_fps_source']})")
    if peer:
        print(f"peer start-up runs (ms, to the level after its title card): "
              f"{', '.join(f'{x:.0f}' for x in peer[0]['runs_watched'])}")
        print(f"peer running: {fmt(peer[1]['run_fps'], '.1f')} fps ({peer[1]['run_fps_source']}); "
              f"CPU per frame is counted at 60 fps for both")
    else:
        print("peer: not run (--no-peer, or not installed)")


if __name__ == "__main__":
    main()
