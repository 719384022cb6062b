#!/usr/bin/env bash
# The demo host in a real X server (Xvfb, 1600x1000, through xvfb-run), driven
# with the mouse and keyboard as an operator would, and checked from the window
# system's own geometry and pixels:
#   - the main window shows on the screen;
#   - the four pages are reached through the navigation bar (its current item
#     is drawn highlighted);
#   - the add device dialog opens as a floating frame over the page; its Add
#     with nothing picked raises a notification, which lies inside the main
#     window and clear of the frame; Escape closes the frame;
#   - the Dial Manager's cut name cell shows its full text as a tooltip, and
#     Modify saved on the table's second page leaves that page shown;
#   - the message editor opens on the screen and Escape closes it;
#   - the tree's delete with the park selected raises "Cannot delete the park",
#     which lies inside the main window;
#   - the host is alive at the end.
#
#   demo_host_in_x.sh <intercom-host>      (run from the host's folder)
#
# Needs xvfb-run, xauth, xdotool, xwininfo and ImageMagick's import
# (scripts/deps.sh installs them). The positions below are the demo host's
# layout at its start size (1280x760), relative to the main window.
set -euo pipefail

host=${1:?usage: demo_host_in_x.sh <intercom-host>}
for tool in xvfb-run xauth xdotool xwininfo import; do
  if ! command -v "$tool" >/dev/null; then
    echo "realwindow: $tool is missing (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done
if [ -z "${REALWINDOW_IN_X:-}" ]; then
  export REALWINDOW_IN_X=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$0" "$@"
fi

# --- the demo host's layout (main-window coordinates) ---------------------------
nav_x=31; nav_first_y=37; nav_step=58      # navigation items: 56 px tall, 2 apart
highlight_x=10                             # inside an item, left of its icon
highlight="srgb(214,228,247)"              # the current item's fill
dial_add=(115 22)                          # Dial Manager: "Add"
message_add=(107 13)                       # Message Manager: "Add"
park_item=(135 48)                         # Building Manager tree: the park
tree_delete=(132 21)                       # Building Manager tree: delete
frame_add_from_corner=(144 33)             # the add device frame's "Add" (and "Save"), from its bottom-right
dial_name_cell=(438 88)                    # Dial Manager: the first row's "Name" ("Indoor ...", 100 px wide)
dial_name_width=100
dial_page2=(1010 734)                      # Dial Manager's page bar: "2"
dial_page2_look=(990 734)                  # inside it: its fill while it is the current page
current_page_fill="grey86"
dial_modify_row2=(1132 119)                # Dial Manager: the second row's Modify

work=$(mktemp -d)
pid=""
finish() {
  local rc=$?
  if [ $rc -ne 0 ]; then
    import -window root "$work/screen.png" 2>/dev/null && cp "$work/screen.png" ./realwindow-failure.png || true
    echo "realwindow: failed; screen saved as $(pwd)/realwindow-failure.png; host output:" >&2
    cat "$work/host.out" >&2 2>/dev/null || true
  fi
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit $rc
}
trap finish EXIT

fail() { echo "realwindow: $*" >&2; exit 1; }
step() { echo "realwindow: $*"; }

# geometry <window id>: "x y width height viewable override" from xwininfo.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    /Map State:/ {m=($NF=="IsViewable")} /Override Redirect State:/ {o=($NF=="yes")}
    END {print x, y, w, h, m+0, o+0}'
}

# wait_for <what> <command...>: runs the command every 0.1 s until it succeeds (10 s at most).
wait_for() {
  local what=$1; shift
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# The first viewable window of that exact title.
window_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    read -r _ _ _ _ viewable _ <<<"$(geometry "$id")"
    if [ "$viewable" = 1 ]; then echo "$id"; return 0; fi
  done
  return 1
}
has_window() { window_named "$1" >/dev/null; }
no_window() { ! window_named "$1" >/dev/null; }

# The notifications shown: viewable override-redirect top-level windows, less
# the ones listed before.
toasts() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    read -r _ _ _ _ viewable override <<<"$(geometry "$id")"
    if [ "$viewable" = 1 ] && [ "$override" = 1 ]; then echo "$id"; fi
  done
}
a_toast() { [ -n "$(toasts)" ]; }

inside() {   # inside <x y w h of A> <x y w h of B>: A lies within B
  [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]
}
apart() {    # apart <x y w h of A> <x y w h of B>: no pixel in common
  [ $(($1 + $3)) -le "$5" ] || [ $(($5 + $7)) -le "$1" ] || [ $(($2 + $4)) -le "$6" ] || [ $(($6 + $8)) -le "$2" ]
}

click() {    # click <x> <y> in main-window coordinates
  xdotool mousemove $((main_x + $1)) $((main_y + $2)) click 1
}
pixel() {    # pixel <x> <y> in main-window coordinates: "srgb(r,g,b)"
  import -window root -crop "1x1+$((main_x + $1))+$((main_y + $2))" txt:- | awk 'NR == 2 {print $NF}'
}
current_item() { [ "$(pixel "$highlight_x" $((nav_first_y + $1 * nav_step)))" = "$highlight" ]; }
visit() {
  click "$nav_x" $((nav_first_y + $1 * nav_step))
  wait_for "the navigation bar to show page $1" current_item "$1"
  for other in 0 1 2 3; do
    if [ "$other" != "$1" ] && current_item "$other"; then fail "items $1 and $other both show current"; fi
  done
}

# --- the run --------------------------------------------------------------------------
start=$SECONDS
QT_QPA_PLATFORM=xcb "$host" --data "$work/host" >"$work/host.out" 2>&1 &
pid=$!
wait_for "the main window" has_window "VideoIntercom Config Details"
main=$(window_named "VideoIntercom Config Details")
read -r main_x main_y main_w main_h _ _ <<<"$(geometry "$main")"
screen=(0 0 1600 1000)
inside "$main_x" "$main_y" "$main_w" "$main_h" "${screen[@]}" || fail "the main window is not on the screen"
step "main window ${main_w}x${main_h}+${main_x}+${main_y}"

for page in 0 1 2 3; do
  visit "$page"
  step "page $page shown"
done

visit 1
click "${dial_add[@]}"
wait_for "the add device dialog" has_window "Add Device"
frame=$(window_named "Add Device")
frame_in_place() {   # slid in over the main window
  read -r fx fy fw fh _ _ <<<"$(geometry "$frame")"
  inside "$fx" "$fy" "$fw" "$fh" "$main_x" "$main_y" "$main_w" "$main_h"
}
wait_for "the add device frame to slide in over the main window" frame_in_place
before=$(toasts)
xdotool mousemove $((fx + fw - frame_add_from_corner[0])) $((fy + fh - frame_add_from_corner[1])) click 1
wait_for "a notification from the add device dialog" a_toast
for toast in $(toasts); do
  case " $before " in *" $toast "*) continue ;; esac
  read -r tx ty tw th _ _ <<<"$(geometry "$toast")"
  inside "$tx" "$ty" "$tw" "$th" "$main_x" "$main_y" "$main_w" "$main_h" ||
    fail "notification ${tw}x${th}+${tx}+${ty} outside the main window"
  apart "$tx" "$ty" "$tw" "$th" "$fx" "$fy" "$fw" "$fh" || fail "notification ${tw}x${th}+${tx}+${ty} over the open frame"
  step "notification ${tw}x${th}+${tx}+${ty} inside the main window, clear of the frame"
done
xdotool key Escape
wait_for "the add device dialog to close" no_window "Add Device"
step "add device dialog opened and closed"

# A tooltip: a new override-redirect window just below and right of the pointer.
tooltip_at() {   # tooltip_at <x> <y> <windows before>: the tooltip's "x y w h", else fails
  local id
  for id in $(toasts); do
    case " $3 " in *" $id "*) continue ;; esac
    read -r wx wy ww wh _ _ <<<"$(geometry "$id")"
    if [ "$wx" -ge $((main_x + $1 - 8)) ] && [ "$wx" -le $((main_x + $1 + 40)) ] &&
       [ "$wy" -ge $((main_y + $2 - 8)) ] && [ "$wy" -le $((main_y + $2 + 40)) ]; then
      echo "$wx $wy $ww $wh"; return 0
    fi
  done
  return 1
}
a_tooltip() { tooltip_at "$@" >/dev/null; }
visit 1   # the main window active again: Qt shows tooltips in the active window
before=$(toasts)
xdotool mousemove $((main_x + dial_name_cell[0] - 6)) $((main_y + dial_name_cell[1]))
xdotool mousemove $((main_x + dial_name_cell[0])) $((main_y + dial_name_cell[1]))
wait_for "the name cell's tooltip" a_tooltip "${dial_name_cell[@]}" "$before"
read -r _ _ tw _ <<<"$(tooltip_at "${dial_name_cell[@]}" "$before")"
[ "$tw" -gt "$dial_name_width" ] || fail "the name cell's tooltip is ${tw} px wide: not the full name"
step "the cut name cell's tooltip is ${tw} px wide, wider than its ${dial_name_width} px column"

page2_current() { [ "$(pixel "${dial_page2_look[@]}")" = "$current_page_fill" ]; }
click "${dial_page2[@]}"
wait_for "the Dial Manager's page 2" page2_current
click "${dial_modify_row2[@]}"
wait_for "the edit device dialog" has_window "Edit Device"
frame=$(window_named "Edit Device")
wait_for "the edit device frame to slide in over the main window" frame_in_place
xdotool mousemove $((fx + fw - frame_add_from_corner[0])) $((fy + fh - frame_add_from_corner[1])) click 1
wait_for "the edit device dialog to close" no_window "Edit Device"
sleep 0.5
page2_current || fail "after Modify the Dial Manager left its page 2"
step "Modify saved on page 2 keeps page 2"

visit 3
click "${message_add[@]}"
wait_for "the message editor" has_window "Add topic"
read -r ex ey ew eh _ _ <<<"$(geometry "$(window_named "Add topic")")"
inside "$ex" "$ey" "$ew" "$eh" "${screen[@]}" || fail "the message editor is not on the screen"
xdotool key Escape
wait_for "the message editor to close" no_window "Add topic"
step "message editor opened and closed"

visit 0
click "${park_item[@]}"
click "${tree_delete[@]}"
wait_for "the park's notification" has_window "Cannot delete the park"
read -r tx ty tw th _ _ <<<"$(geometry "$(window_named "Cannot delete the park")")"
inside "$tx" "$ty" "$tw" "$th" "$main_x" "$main_y" "$main_w" "$main_h" ||
  fail "\"Cannot delete the park\" at ${tw}x${th}+${tx}+${ty}, outside the main window"
step "\"Cannot delete the park\" ${tw}x${th}+${tx}+${ty} inside the main window"

kill -0 "$pid" 2>/dev/null || fail "the host is gone"
has_window "VideoIntercom Config Details" || fail "the main window is gone"
step "host alive after $((SECONDS - start)) s"
