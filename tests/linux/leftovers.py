"""Every Linux test ends what it starts. The run's tests carry a marker in
their environment (ZELVARO_TEST_RUN, the build folder), which every process
they start inherits.

    leftovers.py start FILE   notes in FILE when the run begins
    leftovers.py check FILE   after the run's tests: fails, naming them, when
                              processes that carry the marker and began since
                              are still there, and ends them

Only processes of this run count: not the machine's own, which lack the
marker, nor those of another build folder, nor any left from an earlier run."""
import os
import signal
import sys
import time

MARKER = "ZELVARO_TEST_RUN"


def started(pid):
    """When the process began, in clock ticks since boot."""
    with open(f"/proc/{pid}/stat") as f:
        # The name, in parentheses, may hold spaces: fields follow the last ")".
        return int(f.read().rsplit(")", 1)[1].split()[19])


def ancestors():
    pids, pid = set(), os.getpid()
    while pid > 1:
        pids.add(pid)
        with open(f"/proc/{pid}/stat") as f:
            pid = int(f.read().rsplit(")", 1)[1].split()[1])
    return pids


def left(marker, since):
    """The processes, other than this one and its parents, that carry the
    marker and began at or after `since`, with their command lines."""
    mark = f"{MARKER}={marker}".encode()
    own = ancestors()
    found = {}
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in own:
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                if mark not in f.read().split(b"\0"):
                    continue
            if started(name) < since:
                continue
            with open(f"/proc/{name}/cmdline", "rb") as f:
                found[int(name)] = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            # Gone meanwhile, or another user's.
            continue
    return found


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "check"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, path = sys.argv[1:]
    marker = os.environ.get(MARKER, "")
    if not marker:
        print(f"leftovers: {MARKER} is not set", file=sys.stderr)
        return 2
    if mode == "start":
        with open(path, "w") as f:
            f.write(f"{started(os.getpid())}\n")
        return 0
    try:
        with open(path) as f:
            since = int(f.read())
    except (OSError, ValueError):
        # Without the start's note, every process of this build folder counts.
        since = 0
    # A process sent its end by a test that has just finished may take a
    # moment to go.
    end = time.monotonic() + 5
    found = left(marker, since)
    while found and time.monotonic() < end:
        time.sleep(0.1)
        found = left(marker, since)
    for pid, command in sorted(found.items()):
        print(f"left behind: {pid} {command}")
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
