#!/usr/bin/env bash
# Runs a test program on a display and a session bus of its own, with the accessibility bus that
# screen readers use, the program's Qt answering on it. Without the tools for that (Xvfb,
# dbus-run-session, at-spi2-core, Debian's pyatspi) the test is skipped: exit status 77.
set -euo pipefail
program=$1
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
[ -x "$launcher" ] || { echo "SKIP: no $launcher"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no pyatspi"; exit 77; }

dir=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Xvfb takes a free display number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { cat "$dir/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$dir/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# The launcher puts the accessibility bus on the session bus; it goes with the test.
dbus-run-session -- bash -c '
  "$1" --launch-immediately &
  launcher=$!
  status=0
  "$2" || status=$?
  kill "$launcher"
  wait "$launcher" 2>/dev/null || true
  exit "$status"' run "$launcher" "$program"
