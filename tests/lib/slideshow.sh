# shellcheck shell=bash
# What the tests with a slideshow share, on an X server of their own and on Xwayland: the
# tests' stand-in for a presentation (tests/slideshow/slideshow.cpp) full screen, its colour
# looked for on the screen, and taps and keys as a presenter gives them. Source harness.sh and
# x11.sh first. Sourcing this file only defines functions.
#
# SCREEN_DISPLAY names the display whose screen the class sees and whose pointer and keyboard
# the presenter uses: DISPLAY itself unless the programs' display is nested in another (KWin's
# Wayland session in an Xvfb). The stand-in records what is typed to it in $WORK/typed.

SLIDESHOW_COLOUR='#2060c0'

on_screen() { DISPLAY="${SCREEN_DISPLAY:-$DISPLAY}" "$@"; }
# tap <x> <y>: the pointer put there and pressed at once, as a finger on a whiteboard does it:
# no movement leads up to it.
tap() { on_screen xdotool mousemove "$1" "$2" click 1; }
type_keys() { on_screen xdotool type "$@"; }

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p'; }
# keyboard_with <id>: the window manager says that window has the keyboard.
keyboard_with() { [ "$(printf '%d' "$(active_window)" 2>/dev/null)" = "$1" ]; }

# start_slideshow <program> [<launcher...>]: the stand-in full screen, run through the
# launcher if one is given; sets SLIDES to its window once it covers the screen.
start_slideshow() {
  local program=$1
  shift
  (exec "$@" "$program" "$WORK/typed" --colour "$SLIDESHOW_COLOUR") >"$WORK/slideshow.log" 2>&1 &
  SLIDESHOW_PID=$!
  PIDS+=("$SLIDESHOW_PID")
  slideshow_up() {
    SLIDES=$(xdotool search --all --pid "$SLIDESHOW_PID" --onlyvisible --name '^slideshow$' \
      2>/dev/null | head -n1)
    [ -n "$SLIDES" ] && geometry_is "$SLIDES" "0 0 $SCREEN_W $SCREEN_H"
  }
  wait_for 30 slideshow_up || fail "the slideshow did not come up full screen"
}

# slideshow_pixels <shot> <x y w h>: how many pixels of the slideshow's colour that rectangle
# of $WORK/<shot>.png holds.
slideshow_pixels() {
  local x y w h
  read -r x y w h <<<"$2"
  convert "$WORK/$1.png" -crop "${w}x$h+$x+$y" +repage -fill black +opaque "$SLIDESHOW_COLOUR" \
    -fill white -opaque "$SLIDESHOW_COLOUR" -format '%[fx:round(mean*w*h)]' info:
}

# seen <id>: the screen shows the window's client area whole, with nothing of the slideshow
# in it, and the slideshow around it, filling the screen's bottom-left corner.
seen() {
  local client
  client=$(client_geometry "$1") || return 1
  on_screen import -window root "$WORK/seen.png" 2>/dev/null || return 1
  [ "$(slideshow_pixels seen "$client")" = 0 ] &&
    [ "$(slideshow_pixels seen "0 $((SCREEN_H - 40)) 40 40")" = 1600 ]
}

# slides_take_the_keyboard <id>: the presenter taps the slides, which take the keyboard; the
# program's window stays seen above them.
slides_take_the_keyboard() {
  tap 10 $((SCREEN_H - 10))
  wait_for 10 keyboard_with "$SLIDES" || fail "the slideshow did not get the keyboard"
  wait_for 10 seen "$1" || fail "Quorlin is covered by the slideshow"
  pass "Quorlin is seen above the slideshow that has the keyboard"
}

# draw_and_type <id>: with the slideshow's keyboard, two taps on the program's pick button
# draw, a digit typed meanwhile going to the pick button (0 arms no preset); then the keys
# typed next reach the slideshow, and nothing else did.
draw_and_type() {
  local bx by cx cy
  read -r bx by < <(designed_centre form1 Command1) || fail "no place for the pick button"
  read -r cx cy _ _ < <(client_geometry "$1") || fail "the main window is gone"
  tap $((cx + bx)) $((cy + by))
  changes "$1" 10 || fail "the tap did not start the draw"
  type_keys 0
  tap $((cx + bx)) $((cy + by))
  wait_for 10 keyboard_with "$SLIDES" || fail "the keyboard did not go back to the slideshow"
  type_keys next
  typed_next() { [ "$(cat "$WORK/typed" 2>/dev/null)" = next ]; }
  wait_for 10 typed_next ||
    fail "the slideshow got [$(cat "$WORK/typed" 2>/dev/null)], not the keys typed after the draw"
}
