"""Run as root inside the virtual machine of tools/vm-host-root: starts udev,
seatd and a compositor on the kernel's own input devices, a "hand" mouse
made through uinput, a full-screen observer client, and the real program, and
writes what the observer saw to OUT/result.json for e2e_wayland.py to judge.
Usage: wayland_guest.py COMPOSITOR OUT PROGRAM OBSERVER"""
import fcntl
import glob
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import threading
import time

COMPOSITOR, OUT, PROGRAM, OBSERVER = sys.argv[1:5]
WIDTH, HEIGHT = 1920, 1080
BTN_LEFT, BTN_RIGHT = 0x110, 0x111
EV_SYN, EV_KEY, EV_REL = 0, 1, 2
REL_X, REL_Y = 0, 1
USER, UID = "tester", 4242
RUNTIME = f"/run/user/{UID}"
HOME = f"/home/{USER}"
AS_USER = {"user": UID, "group": UID, "extra_groups": []}
processes = []
result = {"compositor": COMPOSITOR}


def log(*args):
    print("guest:", *args, flush=True)


def wait_for(condition, seconds=10.0, step=0.02):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return condition()


def start(args, env=None, out=None, **kw):
    f = open(os.path.join(OUT, out), "w") if out else subprocess.DEVNULL
    p = subprocess.Popen(args, env=env, stdout=f, stderr=subprocess.STDOUT if out else f, **kw)
    processes.append(p)
    return p


class Hand:
    """A plain USB-like mouse of the test's own, written through uinput."""

    def __init__(self, name=b"Test hand mouse", product=0x5678):
        self.fd = os.open("/dev/uinput", os.O_WRONLY)
        for ioc, bits in ((0x40045564, (EV_KEY, EV_REL)), (0x40045566, (REL_X, REL_Y)),
                          (0x40045565, (BTN_LEFT, BTN_RIGHT, 0x112))):
            for b in bits:
                fcntl.ioctl(self.fd, ioc, b)
        setup = struct.pack("HHHH80sI", 0x03, 0x1234, product, 1, name, 0)
        fcntl.ioctl(self.fd, 0x405C5503, setup)
        fcntl.ioctl(self.fd, 0x5501)

    def unplug(self):
        fcntl.ioctl(self.fd, 0x5502)
        os.close(self.fd)

    def write(self, *events):
        data = b"".join(struct.pack("llHHi", 0, 0, t, c, v) for t, c, v in events)
        os.write(self.fd, data + struct.pack("llHHi", 0, 0, EV_SYN, 0, 0))

    def move(self, dx, dy):
        self.write(*[(EV_REL, c, v) for c, v in ((REL_X, dx), (REL_Y, dy)) if v])

    def stroke(self, dx, dy, reports=20, gap=0.01):
        """dx, dy counts spread over reports, one every gap seconds."""
        sent_x = sent_y = 0
        next_at = time.monotonic()
        for i in range(1, reports + 1):
            x, y = dx * i // reports, dy * i // reports
            self.move(x - sent_x, y - sent_y)
            sent_x, sent_y = x, y
            next_at += gap
            time.sleep(max(0.0, next_at - time.monotonic()))


class Observer:
    def __init__(self, env):
        self.lines = []
        self.x = self.y = None
        self.p = subprocess.Popen([OBSERVER], env=env, stdout=subprocess.PIPE, **AS_USER,
                                  stderr=open(os.path.join(OUT, "observer.err"), "w"), text=True)
        processes.append(self.p)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.p.stdout:
            words = line.split()
            if not words:
                continue
            stamp = time.monotonic()
            if words[0] == "enter":
                self.x, self.y = float(words[1]), float(words[2])
            elif words[0] == "motion":
                self.x, self.y = float(words[2]), float(words[3])
            self.lines.append((stamp, words, (self.x, self.y)))

    def buttons(self, since=0.0):
        return [(s, int(w[2]), int(w[3]), at) for s, w, at in self.lines
                if w[0] == "button" and s >= since]

    def position(self):
        return self.x, self.y


def settle(observer, quiet=0.3, seconds=5.0):
    """Waits until the observer has seen no motion for quiet seconds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        last = observer.lines[-1][0] if observer.lines else 0.0
        if time.monotonic() - last >= quiet:
            return observer.position()
        time.sleep(0.05)
    return observer.position()


def walk_to(hand, observer, x, y, tries=12):
    """Takes the pointer to (x, y) from the top left corner, in small slow
    steps corrected by what the observer saw."""
    hand.stroke(-4 * WIDTH, -4 * HEIGHT, reports=8)
    settle(observer)
    for _ in range(tries):
        px, py = settle(observer)
        if px is None:
            hand.move(1, 1)
            continue
        ex, ey = round(x - px), round(y - py)
        if abs(ex) <= 1 and abs(ey) <= 1:
            return True
        steps = max(1, max(abs(ex), abs(ey)) // 4)
        hand.stroke(ex, ey, reports=steps, gap=0.008)
    return False


class Session:
    """The compositor with the hand, the observer and, when asked, the program."""

    def __init__(self):
        self.env = dict(os.environ, XDG_RUNTIME_DIR=RUNTIME, LIBSEAT_BACKEND="seatd",
                        HOME=HOME, XDG_CONFIG_HOME=HOME + "/.config", USER=USER)
        self.program = None
        self.config = HOME + "/zelvaro-config"

    def start_sway(self):
        config = os.path.join(OUT, "sway.config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {WIDTH}x{HEIGHT} position 0 0\n"
                    "default_border none\n"
                    'for_window [app_id="zelvaro-observer"] fullscreen enable\n'
                    'assign [app_id="^(?!zelvaro-observer$)"] workspace 9\n'
                    "focus_follows_mouse no\n")
        env = dict(self.env, WLR_BACKENDS="headless,libinput", WLR_RENDERER="pixman",
                   WLR_LIBINPUT_NO_DEVICES="1")
        start(["sway", "-c", config], env=env, out="sway.log", **AS_USER)
        if not wait_for(lambda: glob.glob(RUNTIME + "/sway-ipc.*.sock") and
                        os.path.exists(RUNTIME + "/wayland-1"), 30):
            raise RuntimeError("sway did not start")
        self.env["SWAYSOCK"] = glob.glob(RUNTIME + "/sway-ipc.*.sock")[0]
        self.env["WAYLAND_DISPLAY"] = "wayland-1"

    def swaymsg(self, *args):
        return subprocess.run(["swaymsg", *args], env=self.env, capture_output=True, text=True,
                              timeout=10, **AS_USER).stdout

    def set_profile(self, profile):
        self.swaymsg("input", "type:pointer", "accel_profile", profile)

    def set_left_handed(self, on):
        self.swaymsg("input", "type:pointer", "left_handed", "enabled" if on else "disabled")

    def start_program(self, name, settle_s=1.0, **keys):
        self.stop_program()
        folder = os.path.join(self.config, "zelvaro")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        shutil.chown(self.config, UID, UID)
        shutil.chown(folder, UID, UID)
        with open(os.path.join(folder, "zelvaro.ini"), "wb") as f:
            f.write(b"[Settings]\r\n")
            for key, value in keys.items():
                f.write(f"{key}={value}\r\n".encode())
        env = dict(self.env, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM="wayland",
                   XDG_CONFIG_HOME=self.config)
        self.program = start([PROGRAM], env=env, out=f"program-{name}.log", **AS_USER)
        # Up once its pointer device is there.
        ok = wait_for(lambda: "Zelvaro pointer" in self.swaymsg("-t", "get_inputs") or
                      self.program.poll() is not None, 40, 0.5) and self.program.poll() is None
        time.sleep(settle_s)
        return ok

    def stop_program(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.program = None

    def press_f10(self):
        env = dict(self.env, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM="wayland",
                   XDG_CONFIG_HOME=self.config)
        return subprocess.run([PROGRAM, "--press-f10"], env=env, capture_output=True,
                              timeout=20, **AS_USER).returncode


STROKES = {"right": (200, 0, (300, 540)), "left": (-200, 0, (1620, 540)),
           "down": (0, 200, (960, 120)), "up": (0, -200, (960, 960))}


def travel(hand, observer, direction):
    dx, dy, (sx, sy) = STROKES[direction]
    walk_to(hand, observer, sx, sy)
    x0, y0 = settle(observer)
    hand.stroke(dx, dy)
    x1, y1 = settle(observer, quiet=0.4)
    return abs(x1 - x0) if dx else abs(y1 - y0)


def measure_travel(session, hand, observer, label):
    for profile in ("adaptive", "flat"):
        session.set_profile(profile)
        time.sleep(0.3)
        for direction in STROKES:
            result.setdefault("travel", {}).setdefault(profile, {}).setdefault(
                direction, {})[label] = travel(hand, observer, direction)
            log("travel", profile, direction, label,
                result["travel"][profile][direction][label])


def hot_plug(session, hand, observer):
    """A second mouse plugged in while the program runs is taken at once,
    and its going away leaves the program pushing the first one's strokes."""
    second = Hand(b"Test second mouse", 0x5679)
    subprocess.run(["udevadm", "settle", "-t", "10"], check=False)
    give_access("Test second mouse")
    time.sleep(1.0)
    dx, dy, (sx, sy) = STROKES["right"]
    walk_to(hand, observer, sx, sy)
    x0, _ = settle(observer)
    second.stroke(dx, dy)
    x1, _ = settle(observer, quiet=0.4)
    second.unplug()
    time.sleep(1.0)
    after = travel(hand, observer, "right")
    result["hotplug"] = {"plugged": abs(x1 - x0), "after_unplug": after,
                         "running": session.program.poll() is None}
    log("hotplug", result["hotplug"])


def dwell(session, hand, observer, name, double, left_handed):
    session.set_left_handed(left_handed)
    walk_to(hand, observer, 700, 500)
    keys = {"CHK1": "1", "AUTOcLICKTIME": os.environ.get("ZELVARO_DWELL", "1500")}
    if double:
        keys["CHK2"] = "1"
    session.start_program(name, settle_s=0.0, **keys)
    since = time.monotonic()
    # A move well beyond the dwell radius, right as the program is up, starts
    # the rest, as a hand coming to a stop does.
    hand.stroke(40, 0, reports=4)
    rest = settle(observer, quiet=0.2)
    time.sleep(3.5)
    clicks = observer.buttons(since)
    result.setdefault("dwell", {})[name] = {
        "rest": rest, "presses": [b for _, b, state, _ in clicks if state == 1],
        "at": [at for _, _, state, at in clicks if state == 1],
        "gaps_ms": [round((b[0] - a[0]) * 1000) for a, b in zip(clicks, clicks[1:])]}
    log("dwell", name, result["dwell"][name])
    session.stop_program()
    session.set_left_handed(False)


def auto_click(session, hand, observer):
    walk_to(hand, observer, 800, 600)
    session.start_program("autoclick", CHK3="1")
    since = time.monotonic()
    first = session.press_f10()
    wait_for(lambda: len(observer.buttons(since)) >= 40, 5)
    second = session.press_f10()
    stopped_at = time.monotonic()
    time.sleep(0.8)
    clicks = [s for s, b, state, _ in observer.buttons(since) if state == 1]
    after = [s for s in clicks if s > stopped_at + 0.3]
    gaps = [round((b - a) * 1000, 1) for a, b in zip(clicks, clicks[1:]) if b <= stopped_at]
    result["autoclick"] = {"status": [first, second], "clicks": len(clicks),
                           "after_stop": len(after),
                           "median_gap_ms": statistics.median(gaps) if gaps else None,
                           "gaps_ms": gaps}
    log("autoclick", result["autoclick"])
    session.stop_program()


def no_access(session):
    """The program as the seat's user without the package's rule."""
    os.chown("/dev/uinput", 0, 0)
    os.chmod("/dev/uinput", 0o600)
    env = dict(session.env, XDG_SESSION_TYPE="wayland", QT_QPA_PLATFORM="wayland",
               XDG_CONFIG_HOME=HOME + "/no-access")
    p = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, **AS_USER)
    processes.append(p)
    time.sleep(6.0)
    running = p.poll() is None
    p.terminate()
    try:
        out, err = p.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
    result["no_access"] = {"running": running, "stderr": err}
    log("no_access", result["no_access"])


def give_access(name):
    """What the package's rule does for the seat's user: uinput and the mice."""
    for sys_name in glob.glob("/sys/class/input/event*/device/name"):
        with open(sys_name) as f:
            if f.read().strip() == name:
                os.chown("/dev/input/" + sys_name.split("/")[4], UID, UID)
    os.chown("/dev/uinput", UID, UID)


def add_user():
    with open("/etc/passwd", "a") as f:
        f.write(f"{USER}:x:{UID}:{UID}::{HOME}:/bin/sh\n")
    with open("/etc/group", "a") as f:
        f.write(f"{USER}:x:{UID}:\n")
    for folder in (HOME, RUNTIME):
        os.makedirs(folder, mode=0o700, exist_ok=True)
        shutil.chown(folder, UID, UID)


def main():
    os.environ["PATH"] = "/usr/sbin:/usr/bin:/sbin:/bin"
    started = time.monotonic()
    for m in ("uinput", "evdev"):
        subprocess.run(["modprobe", m], check=False)
    add_user()
    # What the package's rule gives the seat's user, set as udev makes each
    # node, before the program hears of it.
    with open("/etc/udev/rules.d/70-zelvaro-test.rules", "w") as f:
        f.write(f'SUBSYSTEM=="input", KERNEL=="event*", ENV{{ID_INPUT_MOUSE}}=="1", '
                f'OWNER="{UID}"\nKERNEL=="uinput", OWNER="{UID}"\n')
    start(["/lib/systemd/systemd-udevd"], out="udevd.log")
    time.sleep(0.5)
    subprocess.run(["udevadm", "trigger", "--action=add"], check=False)
    subprocess.run(["udevadm", "settle", "-t", "15"], check=False)
    start(["seatd", "-g", USER], out="seatd.log")
    wait_for(lambda: os.path.exists("/run/seatd.sock"), 10)
    hand = Hand()
    subprocess.run(["udevadm", "settle", "-t", "10"], check=False)
    give_access("Test hand mouse")

    session = Session()
    session.start_sway()
    observer = Observer(session.env)
    wait_for(lambda: observer.lines, 15)
    hand.move(5, 5)
    if not wait_for(lambda: observer.position()[0] is not None, 10):
        raise RuntimeError("the observer never saw the pointer")
    result["boot_to_compositor_s"] = round(time.monotonic() - started, 1)

    parts = os.environ.get("ZELVARO_PARTS", "travel dwell autoclick access").split()
    if "travel" in parts:
        measure_travel(session, hand, observer, "none")
    for speed in (0, 25, 50) if "travel" in parts else ():
        if not session.start_program(f"speed{speed}", CHK0="1", SPEED=str(speed)):
            result.setdefault("errors", []).append(f"program at {speed} % did not start")
            continue
        measure_travel(session, hand, observer, str(speed))
        if speed == 50:
            hot_plug(session, hand, observer)
        session.stop_program()

    if "dwell" in parts:
        dwell(session, hand, observer, "single", False, False)
        dwell(session, hand, observer, "double", True, False)
        dwell(session, hand, observer, "left_handed", False, True)
    if "autoclick" in parts:
        auto_click(session, hand, observer)
    if "access" in parts:
        no_access(session)
    result["guest_s"] = round(time.monotonic() - started, 1)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # written down for the host's verdict
        result.setdefault("errors", []).append(repr(e))
        log("error", repr(e))
    finally:
        with open(os.path.join(OUT, "result.json"), "w") as f:
            json.dump(result, f, indent=1)
        for p in reversed(processes):
            if p.poll() is None:
                p.kill()
        sys.stdout.flush()
