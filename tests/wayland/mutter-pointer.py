"""Moves mutter's pointer as a person's mouse would, through its remote desktop D-Bus service.

mutter-pointer.py WIDTH HEIGHT: opens a remote desktop session on the session bus and takes
one command a line on standard input, answering "ok" once its events are sent:

    home                         the pointer into the top left corner, at 0, 0
    at X Y                       the pointer to X, Y
    slide X0 Y0 X1 Y1 STEP       from X0, Y0 to X1, Y1 in steps of STEP pixels
    push DX DY                   one move of DX, DY, which the screen's border may stop short
    down, up                     the left button pressed, released

Without a PipeWire daemon mutter takes no absolute moves (they need a screen cast), only
relative ones, which it does not accelerate for a virtual device: the pointer's place is
kept here, from the corner that "home" pins it to, and clamped to the screen as mutter
clamps it.
"""

import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
BTN_LEFT = 0x110


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, args=None):
        return bus.call_sync(SERVICE, path, interface, method, args, None,
                             Gio.DBusCallFlags.NONE, -1, None).unpack()

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession")[0]
    call(session, SERVICE + ".Session", "Start")
    at = [0, 0]

    def move(dx, dy):
        call(session, SERVICE + ".Session", "NotifyPointerMotionRelative",
             GLib.Variant("(dd)", (float(dx), float(dy))))
        at[0] = min(max(at[0] + dx, 0), width - 1)
        at[1] = min(max(at[1] + dy, 0), height - 1)

    def go(x, y):
        if (x, y) != tuple(at):
            move(x - at[0], y - at[1])

    def button(pressed):
        call(session, SERVICE + ".Session", "NotifyPointerButton",
             GLib.Variant("(ib)", (BTN_LEFT, pressed)))

    for line in sys.stdin:
        words = line.split()
        if words[0] == "home":
            move(-4 * width, -4 * height)
            at[:] = [0, 0]
        elif words[0] == "at":
            go(int(words[1]), int(words[2]))
        elif words[0] == "slide":
            x0, y0, x1, y1, step = map(int, words[1:6])
            go(x0, y0)
            span = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(1, span // step + 2):
                t = min(1.0, i * step / span)
                go(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t))
                time.sleep(0.005)  # a mouse reports a few hundred times a second
        elif words[0] == "push":
            move(int(words[1]), int(words[2]))
        elif words[0] in ("down", "up"):
            button(words[0] == "down")
        else:
            sys.exit(f"unknown command: {line.strip()}")
        print("ok", flush=True)


main()
