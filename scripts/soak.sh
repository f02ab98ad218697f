#!/usr/bin/env bash
# Crash soak: plays headless in a scratch data folder and kills the game with SIGKILL
# at a random moment (uniform 0.05 to 3 s after start), KILLS times (default 200).
# After every kill the settings store must open and pass SQLite's integrity check, and
# the stored level and coins must never go back: not below what the store held after
# the previous kill, nor below what a run printed as done ("level N: ... coins C").
# Every tenth kill lands on a new, empty data folder early in the start-up (0.02 to
# 0.3 s), while the store is being created (some 30 to 50 ms after start). Lives are
# topped up between runs, so play never stops for want of them.
#
# The game plays against a devserver the script starts on a free loopback port (and
# stops at the end, failure or not), whose configuration switches red envelopes on
# with short offer waits; autoplay opens each data folder's first envelope. The stored
# red-envelope balance, what the player is shown, must never go back either: not
# below what the store held after the previous kill, nor below what a run printed
# ("red envelope: opened X, balance B").
#
# Usage: scripts/soak.sh [KILLS]     SOAK_SEED=N picks the kill moments (default: random)
# Exit status 1 on the first broken rule; the scratch folder is kept and named.
set -euo pipefail
cd "$(dirname "$0")/.."

KILLS=${1:-200}
case "$KILLS" in '' | *[!0-9]*)
    echo "soak: KILLS must be a whole number, not \"$KILLS\"" >&2
    exit 2
    ;;
esac
SEED=${SOAK_SEED:-$RANDOM}
RANDOM=$SEED

scripts/setup.sh >/dev/null
GAME=$PWD/build/idiom
DEVSERVER=$PWD/build/devserver

scratch=$(mktemp -d "${TMPDIR:-/tmp}/idiom-soak.XXXXXX")
keep=0
survived=0
devserver_pid=""
cleanup() {
    if [ -n "$devserver_pid" ]; then
        kill -TERM "$devserver_pid" 2>/dev/null || true
        wait "$devserver_pid" 2>/dev/null || true
    fi
    [ $keep -eq 1 ] || rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    keep=1
    echo "soak: FAILED after $survived kills (seed $SEED): $*" >&2
    echo "soak: data and logs kept in $scratch" >&2
    exit 1
}

# The devserver on a port of its choosing; its first line names the address. It reads
# its document at every request: the copy is made fit for the port once it is known.
cp content/devserver/GameConfig.json "$scratch/GameConfig.json"
"$DEVSERVER" --port 0 --data "$scratch/devserver" --doc "$scratch/GameConfig.json" \
    --log "$scratch/devserver.log" >"$scratch/devserver.out" 2>&1 &
devserver_pid=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's|^devserver: listening on https://127.0.0.1:\([0-9]*\)/.*|\1|p' "$scratch/devserver.out")
    [ -n "$port" ] && break
    kill -0 "$devserver_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || fail "the devserver did not start: $(cat "$scratch/devserver.out")"
# Its document, and the packed content with every service address, on that port;
# offers come a second apart, so short runs see them.
sed -i -e "s|127.0.0.1:8443|127.0.0.1:$port|g" \
    -e 's/"\(firstRedPacketInterval\|getRedPacket[A-Za-z]*Interval\)": [0-9]*/"\1": 1/' \
    "$scratch/GameConfig.json"
content=$scratch/content
mkdir -p "$content"
for entry in build/content/*; do
    [ "$(basename "$entry")" = Configs ] || ln -s "$PWD/$entry" "$content/"
done
cp -r build/content/Configs "$content/Configs"
find "$content/Configs" -name '*.json' -exec sed -i "s|127.0.0.1:8443|127.0.0.1:$port|g" {} +

# Value of an integer setting, or empty when the key (or the table) is not there yet.
stored() {
    local db=$1 key=$2
    if [ "$(sqlite3 "$db" "SELECT count(*) FROM sqlite_master WHERE name='settings'")" = 0 ]; then
        return 0
    fi
    sqlite3 "$db" "SELECT value FROM settings WHERE key='$key'"
}

# The stored red-envelope balance of the player the store names, or empty.
stored_balance() {
    local db=$1 id
    id=$(stored "$db" PlayerId)
    case "$id" in '' | *[!0-9]*) return 0 ;; esac
    sqlite3 "$db" "SELECT value FROM settings WHERE key='${id}PlayerMoney'"
}

# True when decimal $1 is below decimal $2 by more than a rounding step.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0.000001 < b) }'; }
larger() { if below "$1" "$2"; then echo "$2"; else echo "$1"; fi; }

# A random delay in milliseconds, uniform in [lo, hi].
draw() { echo $(($1 + (RANDOM * 32768 + RANDOM) % ($2 - $1 + 1))); }

folder=0
data=""
floor_level=0 floor_coins=0 floor_balance=0 # what the current folder must never fall below
levels_done=0 envelopes=0
for ((k = 1; k <= KILLS; k++)); do
    if [ $((k % 10)) -eq 1 ]; then
        folder=$((folder + 1))
        data=$scratch/data$folder
        floor_level=0 floor_coins=0 floor_balance=0
        ms=$(draw 20 300)
    else
        ms=$(draw 50 3000)
    fi
    log=$scratch/run$k.log
    # Headless play finishes a level in a few frames and spends a life on each; lives
    # are topped up while the game is down so every run plays until it is killed.
    if [ -e "$data/settings.sqlite" ] && [ -n "$(stored "$data/settings.sqlite" num_lives)" ]; then
        sqlite3 "$data/settings.sqlite" "UPDATE settings SET value = 1000000 WHERE key = 'num_lives'"
    fi
    "$GAME" --headless --autoplay 100000 --data "$data" --seed "$k" --content "$content" \
        --ca-file "$scratch/devserver/ca.pem" >"$log" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null || true
    else
        # It stopped by itself before the kill: only running out of lives is expected.
        status=0
        wait "$pid" || status=$?
        if ! grep -q "no life left" "$log"; then
            fail "the game exited with status $status before the kill (run $k): $(tail -n 3 "$log")"
        fi
    fi
    # The game's own refusals of its data folder, whether or not the kill came first.
    if grep -qE "cannot open the settings store|cannot use the data folder|another copy of the game" "$log"; then
        fail "run $k could not use its data folder: $(grep -m1 -E "settings store|data folder" "$log")"
    fi
    # The highest level the run printed as done, and the coins it showed then.
    done_line=$(grep -E '^level [0-9]+: ' "$log" | tail -1 || true)
    printed_level=0 printed_coins=0
    if [ -n "$done_line" ]; then
        printed_level=$(sed -E 's/^level ([0-9]+):.*/\1/' <<<"$done_line")
        printed_coins=$(sed -E 's/.*coins ([0-9]+).*/\1/' <<<"$done_line")
        levels_done=$((levels_done + $(grep -cE '^level [0-9]+: ' "$log")))
    fi
    [ "$printed_level" -gt "$floor_level" ] && floor_level=$printed_level
    [ "$printed_coins" -gt "$floor_coins" ] && floor_coins=$printed_coins
    # The balance the last opened envelope showed.
    opened=$(grep -E '^red envelope: opened ' "$log" | tail -1 || true)
    if [ -n "$opened" ]; then
        envelopes=$((envelopes + $(grep -cE '^red envelope: opened ' "$log")))
        floor_balance=$(larger "$floor_balance" "$(sed -E 's/.*balance ([0-9.]+).*/\1/' <<<"$opened")")
    fi

    db=$data/settings.sqlite
    if [ -e "$db" ]; then
        verdict=$(sqlite3 "$db" "PRAGMA integrity_check" 2>&1) ||
            fail "the store does not open after kill $k at ${ms} ms: $verdict"
        [ "$verdict" = ok ] || fail "integrity check after kill $k at ${ms} ms: $verdict"
        level=$(stored "$db" num_Level_Id)
        coins=$(stored "$db" num_coins)
        balance=$(stored_balance "$db")
    else
        level="" coins="" balance=""
    fi
    if [ "$floor_level" -gt 0 ] && [ -z "$level" ]; then
        fail "the stored level is gone after kill $k at ${ms} ms (was at least $floor_level)"
    fi
    if [ -n "$level" ] && [ "$level" -lt "$floor_level" ]; then
        fail "the stored level went back to $level from $floor_level after kill $k at ${ms} ms"
    fi
    if [ "$floor_coins" -gt 0 ] && { [ -z "$coins" ] || [ "$coins" -lt "$floor_coins" ]; }; then
        fail "the stored coins went back to ${coins:-none} from $floor_coins after kill $k at ${ms} ms"
    fi
    if below 0 "$floor_balance" && { [ -z "$balance" ] || below "$balance" "$floor_balance"; }; then
        fail "the stored red-envelope balance went back to ${balance:-none} from $floor_balance after kill $k at ${ms} ms"
    fi
    [ -n "$level" ] && [ "$level" -gt "$floor_level" ] && floor_level=$level
    [ -n "$coins" ] && [ "$coins" -gt "$floor_coins" ] && floor_coins=$coins
    [ -n "$balance" ] && floor_balance=$(larger "$floor_balance" "$balance")
    survived=$k
done
echo "soak: $survived kills survived ($folder fresh data folders, $levels_done levels printed as done," \
    "$envelopes red envelopes opened; last folder at level ${floor_level}, coins ${floor_coins}," \
    "balance ${floor_balance}; seed $SEED)"
