# Starting and stopping private X displays; sourced by run and test.

LUMORA_XVFB_PIDS=()

# Starts an Xvfb on a display number it picks itself and sets
# LUMORA_XVFB_DISPLAY to it (":N"). Xvfb's -displayfd takes the first number
# whose lock it wins, so runs that start displays at the same moment (several
# slots of one test run, or the runs of other worktrees) never pick the same
# one. It writes the number once it accepts connections.
lumora_new_xvfb() {
  local out
  out=$(mktemp /tmp/lumora-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  local pid=$!
  LUMORA_XVFB_PIDS+=("$pid")
  local i
  for i in $(seq 1 100); do
    if [ -s "$out" ]; then
      LUMORA_XVFB_DISPLAY=":$(tr -dc 0-9 <"$out")"
      rm -f "$out"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$out"
  echo "could not start Xvfb" >&2
  return 1
}

# Starts one Xvfb and exports DISPLAY.
lumora_start_xvfb() {
  lumora_new_xvfb || return 1
  export DISPLAY=$LUMORA_XVFB_DISPLAY
}

# Stops every display this shell started.
lumora_stop_xvfb() {
  local pid
  for pid in "${LUMORA_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${LUMORA_XVFB_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  LUMORA_XVFB_PIDS=()
}
