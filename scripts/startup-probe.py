#!/usr/bin/env python3
"""startup-probe.py <binary> <dir> <title regex> <rolls: yes|no> [runs] [--no-cpu]

Starts a program in <dir> on the current X display, over and over, and prints one JSON line:
the median time from launch until its window is mapped, the median resident memory two
seconds after the map, and the CPU it used over ten seconds idle and (rolls=yes) over ten
seconds rolling, started and stopped with a click on the pick button (none of it with
--no-cpu). "Mapped" is the
MapNotify the window manager's frame sends to the root window, caught through Xlib itself,
so no polling delay is added."""
import ctypes
import json
import os
import select
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int),
                ("pad", ctypes.c_long * 24)]


def cpu_seconds(pid):
    # Time on a CPU in nanoseconds, summed over the threads (the X event reader is one):
    # utime and stime count in clock ticks of 10 ms, too coarse for a tenth of a percent
    # over ten seconds.
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except FileNotFoundError:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def cpu_percent(pid, seconds=10.0):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def click_button(title):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    # The pick button's middle, in the client area's coordinates.
    subprocess.run(["xdotool", "mousemove", "--window", window, "476", "52", "click", "1"],
                   check=True)


def one_run(binary, workdir, measure_cpu, rolls, title):
    display = xlib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the display")
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 0)
    fd = xlib.XConnectionNumber(display)
    event = MapEvent()
    start = time.monotonic()
    proc = subprocess.Popen([binary], cwd=workdir, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    mapped = None
    try:
        while mapped is None:
            if time.monotonic() - start > 20:
                raise RuntimeError(f"{binary}: no window mapped within 20 s")
            if not xlib.XPending(display):
                select.select([fd], [], [], 0.5)
                continue
            xlib.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.override_redirect:
                mapped = time.monotonic() - start
        result = {"map_ms": mapped * 1000}
        time.sleep(2)
        result["rss_kib"] = rss_kib(proc.pid)
        if measure_cpu:
            result["idle_cpu_pct"] = cpu_percent(proc.pid)
            if rolls:
                click_button(title)
                result["rolling_cpu_pct"] = cpu_percent(proc.pid)
                click_button(title)
        return result
    finally:
        proc.terminate()
        proc.wait()
        xlib.XCloseDisplay(display)


def main():
    cpu = "--no-cpu" not in sys.argv
    args = [a for a in sys.argv[1:] if a != "--no-cpu"]
    binary, workdir, title, rolls = args[:4]
    runs = int(args[4]) if len(args) > 4 else 5
    one_run(binary, workdir, False, False, title)  # warms the page cache; not counted
    results = [one_run(binary, workdir, cpu and i == 0, rolls == "yes", title)
               for i in range(runs)]
    summary = {"runs": runs,
               "map_ms": statistics.median(r["map_ms"] for r in results),
               "map_ms_all": [round(r["map_ms"], 1) for r in results],
               "rss_kib": statistics.median(r["rss_kib"] for r in results),
               "idle_cpu_pct": results[0].get("idle_cpu_pct"),
               "rolling_cpu_pct": results[0].get("rolling_cpu_pct")}
    print(json.dumps(summary))


if __name__ == "__main__":
    main()
