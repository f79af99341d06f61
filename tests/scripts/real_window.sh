#!/usr/bin/env bash
# The windowed program in a real X window, driven by xdotool: it shows a
# picture; the keypad's arrows move the menu highlight; F11 and Alt+Enter
# toggle full screen and back without reaching the program; with no sound
# device the terminal gets one notice and nothing from the sound library; it
# ends with exit code 0 after "Abandon program". With --classic-colours the
# old shades show; any other argument is refused.
# Run under tools/with_xvfb.sh. Usage: real_window.sh PROGRAM WORK_DIR
set -u
program=$1
work_dir=$2
rm -rf "$work_dir" && mkdir -p "$work_dir" && cd "$work_dir" || exit 1

fail() { echo "real window: $*" >&2; exit 1; }
for tool in xdotool import convert evilwm; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xdotool, imagemagick, evilwm)"
done

# Full screen is the window manager's to grant: a small one runs for the test.
evilwm -fn fixed >wm.log 2>&1 &
wm_pid=$!
sleep 0.3

# The X libraries keep allocations until exit; leak reports of a sanitizer
# build would be theirs, not the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# No sound device: ALSA asked for a card that is not there.
SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 "$program" >program.out 2>program.err &
program_pid=$!
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null' EXIT

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fiabilitate$' | head -n 1)
[ -n "$window" ] || fail "no window within 10 s: $(cat program.err)"

# The title screen is drawn in several colours on the green background.
colours=0
for _ in $(seq 25); do
  import -window root screen.png 2>/dev/null && colours=$(convert screen.png -format %k info:)
  [ "${colours:-0}" -ge 3 ] && break
  sleep 0.2
done
[ "${colours:-0}" -ge 3 ] || fail "the window shows no picture ($colours colours)"
# Shows the picture's colours, one "R,G,B" a line.
colours_of() { convert "$1" -format '%c' histogram:info: | sed -n 's/.*(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'; }
colours_of screen.png | grep -qx '0,48,16' || fail "the title is not on the readable dark green"

xdotool windowfocus --sync "$window"
press() {
  xdotool key "$@"
  sleep 0.4
}

# The top row of the orange ink (the highlighted item; the status line below
# it is orange too) in the window, or nothing when there is none.
highlight_top() {
  import -window "$window" shot.png 2>/dev/null || return
  convert shot.png -fuzz 15% -fill black +opaque 'rgb(255,128,0)' -format '%@' info: |
    sed -n 's/^[0-9]*x[0-9]*+[0-9]*+\([0-9]*\)$/\1/p'
}
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}"
}
wait_for_size() {
  for _ in $(seq 30); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

press space
first=$(highlight_top)
[ -n "$first" ] || fail "no highlighted menu item"
press KP_Down
moved=$(highlight_top)
[ "${moved:-0}" -gt "$first" ] || fail "KP_Down did not move the highlight down ($first, $moved)"
press KP_Up
[ "$(highlight_top)" = "$first" ] || fail "KP_Up did not move the highlight back"

windowed=$(window_size)
screen=$(xdotool getdisplaygeometry | tr ' ' x)
press F11
wait_for_size "$screen" || fail "F11: window $(window_size), screen $screen"
press alt+Return
wait_for_size "$windowed" || fail "Alt+Enter: window $(window_size), expected $windowed"
sleep 0.3
[ "$(highlight_top)" = "$first" ] || fail "Alt+Enter reached the program: the menu is gone"
press F11
wait_for_size "$screen" || fail "F11 again: window $(window_size), screen $screen"
press F11
wait_for_size "$windowed" || fail "F11 back: window $(window_size), expected $windowed"

# Through the keypad to "Executa": KP_Enter is Enter; N typed as "x" is
# refused with a tone, which finds no sound device.
press KP_Down
press KP_Enter
press KP_Up
press KP_Enter
xdotool type --delay 50 x
press KP_Enter
for _ in $(seq 50); do [ -s program.err ] && break; sleep 0.1; done
# The rest of a small lot, its report and its four chart screens, then the menu.
for answer in 2 n p 2 10 20 0.5; do
  xdotool type --delay 50 "$answer"
  case $answer in n | p) sleep 0.3 ;; *) press Return ;; esac
done
for _ in 1 2 3 4 5 6; do press space; done
press Escape Return

for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "still running after Abandon program"
wait "$program_pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code, expected 0: $(cat program.err)"

notice="Nu exista dispozitiv de sunet: programul continua fara sunet."
trap 'kill "$wm_pid" 2>/dev/null' EXIT
grep -q "ALSA lib" program.err && fail "the sound library wrote to the terminal: $(cat program.err)"
[ "$(cat program.err)" = "$notice" ] || fail "stderr is not the one notice: $(cat program.err)"

# The old shades on request: the title on the adapter's bright green. SIGTERM
# ends the program as closing the window does.
"$program" --classic-colours >classic.out 2>classic.err &
program_pid=$!
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null' EXIT
classic=""
for _ in $(seq 50); do
  import -window root classic.png 2>/dev/null && classic=$(colours_of classic.png)
  grep -qx '0,170,0' <<<"$classic" && grep -qx '255,255,85' <<<"$classic" && break
  sleep 0.2
done
grep -qx '0,170,0' <<<"$classic" || fail "--classic-colours: no classic green in the picture"
kill -TERM "$program_pid"
wait "$program_pid"
code=$?
[ "$code" -eq 0 ] || fail "--classic-colours: exit code $code after SIGTERM, expected 0"

"$program" --colours >bad.out 2>bad.err
code=$?
[ "$code" -eq 2 ] || fail "an unknown argument gave exit code $code, expected 2"
grep -q -- "--classic-colours" bad.err || fail "an unknown argument printed no usage"

echo "real window: picture with $colours colours, keypad, full screen $screen and back, one notice, exit code 0"
