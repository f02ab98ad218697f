#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when there is a
# display, headless otherwise (arguments are passed to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# The devserver stands in for every remote service (configuration, reports, red
# envelopes, wheel, rankings) on the address the packed build configuration names.
# It runs for as long as the game does; without it the game plays on its packed
# configuration.
devserver_port=8443
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home="$HOME/.local/share"
devserver_data="$data_home/idiom-devserver"
devserver_ca="$devserver_data/ca.pem"
devserver_pid=""
ca_args=()

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$devserver_port") 2>/dev/null; }
stop_devserver() {
  if [ -n "$devserver_pid" ]; then
    kill -TERM "$devserver_pid" 2>/dev/null || true
    wait "$devserver_pid" 2>/dev/null || true
  fi
}

if listening; then
  echo "play: a server already listens on 127.0.0.1:$devserver_port; the game uses it."
  if [ -f "$devserver_ca" ]; then
    ca_args=(--ca-file "$devserver_ca")
  else
    echo "play: no devserver CA at $devserver_ca; the game will not trust that server."
  fi
elif [ -x build/devserver ]; then
  build/devserver --port "$devserver_port" --data "$devserver_data" --log build/devserver.log \
    >>build/devserver.log 2>&1 &
  devserver_pid=$!
  trap stop_devserver EXIT
  for _ in $(seq 50); do
    if listening || ! kill -0 "$devserver_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if listening && [ -f "$devserver_ca" ]; then
    echo "play: devserver on https://127.0.0.1:$devserver_port/ (status page; log in build/devserver.log)."
    ca_args=(--ca-file "$devserver_ca")
  else
    echo "play: the devserver did not start (see build/devserver.log); the game plays on its packed configuration."
  fi
else
  echo "play: build/devserver is missing; the game plays on its packed configuration."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; starting headless (playing two levels by itself)."
  echo "play: to play in a window, run scripts/play.sh in a desktop session (or with DISPLAY set, e.g. ssh -X)."
  set -- --headless --autoplay 2 "$@"
fi
status=0
build/idiom ${ca_args[@]+"${ca_args[@]}"} "$@" || status=$?
exit "$status"
