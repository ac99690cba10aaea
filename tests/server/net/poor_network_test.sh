#!/usr/bin/env bash
# Whole games of bemaze-rooms over poor networks between network namespaces this script makes:
# the server in one, each screen (tests/server/net/room_client) in one of its own, a watcher on
# the server's side as the server's own order of flips.
#   poor_network_test.sh game|cut|stall SERVER ROOM_CLIENT
#  game   150 ms round trip, 30 ms of jitter, 5 % of packets lost: a game to its end, no flip
#         lost, doubled or out of order on any screen
#  cut    a guest's network dropped for 30 s: its client notices, the server lets the
#         connection go, the guest comes back by Rejoin within the seat's hold, the game goes on
#  stall  a guest stops reading and floods the server with frames it refuses: the server closes
#         that connection once its queue is past its bound, its memory stays small, the others'
#         flips keep reaching them at once, and the guest comes back by Rejoin
# Exits 77 (a skip) only where namespaces cannot be made (not root); everything else it needs
# missing is a failure.
#
# How the networks are made, as found on this machine (Debian 12's kernel, vde2 2.3.2):
# - The kernel has no netem (tc's delay), so delay and jitter come from vde2: two vde_switch
#   processes joined by a wirefilter (-d 75+15U: 60 to 90 ms each way, uniform, in order),
#   the server's side on one switch, the screens' on the other. vde_plug2tap run under
#   `ip netns exec` makes its tap in that namespace, so each namespace gets its own port on a
#   switch; the switches' control sockets are files, which every namespace sees.
# - Loss and cuts are nftables rules in the screen's namespace: `numgen random mod 100 < 5`
#   drops 5 % of what comes in and 5 % of what goes out (each packet crosses one of the two
#   once), and a cut is a table that drops everything, deleted when the cut ends.
# - Where no delay is wanted (cut, stall) the screens' namespaces join the server's by veth
#   pairs on a bridge in the server's namespace: no user-space switch in the way, so a flood
#   from one screen cannot slow the others on the wire.
# - Namespaces are named after this run's pid, the switches' sockets live in this run's own
#   temporary folder, so runs side by side do not meet; the trap deletes all of it and ends
#   the processes this run started, whatever happens.
set -uo pipefail

case_name=${1:-}
server=${2:-}
client=${3:-}
[[ $case_name =~ ^(game|cut|stall)$ && -x $server && -x $client ]] || {
  echo "usage: $0 game|cut|stall SERVER ROOM_CLIENT" >&2
  exit 2
}
if ((EUID != 0)); then
  echo "SKIP: network namespaces need root (this runs as uid $EUID)"
  exit 77
fi
run=bz$$
if ! ip netns add "${run}s" 2>/dev/null; then
  echo "SKIP: this machine cannot make a network namespace (ip netns add failed)"
  exit 77
fi
for tool in nft vde_switch vde_plug2tap wirefilter; do
  command -v "$tool" >/dev/null || {
    ip netns del "${run}s"
    echo "FAIL: $tool is missing: tools/setup.sh --test installs it" >&2
    exit 1
  }
done

dir=$(mktemp -d)
namespaces=("${run}s")
pids=()
cleanup() {
  local ns pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for ns in "${namespaces[@]}"; do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
  done
  wait 2>/dev/null
  for ns in "${namespaces[@]}"; do ip netns del "$ns" 2>/dev/null; done
  if [[ ${keep_logs:-} ]]; then echo "logs kept in $dir"; else rm -rf "$dir"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
  echo "FAIL: $*"
  for log in "$dir"/*.log; do
    echo "--- ${log##*/} (last lines)"
    tail -n 12 "$log"
  done
  exit 1
}
ms() { "$client" now; }  # the clock of the clients' logs

server_ip=10.77.0.1
ip -n "${run}s" link set lo up

# screen NAME INDEX: a namespace for one screen, on the network this case uses.
screen_ns() {
  local ns="${run}$1" index=$2
  ip netns add "$ns" || fail "cannot make namespace $ns"
  namespaces+=("$ns")
  ip -n "$ns" link set lo up
  if [[ $case_name == game ]]; then
    ip netns exec "$ns" vde_plug2tap -s "$dir/screens.ctl" tap0 </dev/null >>"$dir/vde.out" 2>&1 &
    pids+=($!)
    wait_for "tap0 in $ns" "ip -n $ns link show tap0"
    ip -n "$ns" link set tap0 up
    ip -n "$ns" addr add "10.77.0.$((10 + index))/24" dev tap0
    ip netns exec "$ns" nft -f - <<EOF || fail "nftables refused the loss rules"
table inet lossy {
  chain in { type filter hook input priority 0; policy accept; iifname "tap0" numgen random mod 100 < 5 counter drop; }
  chain out { type filter hook output priority 0; policy accept; oifname "tap0" numgen random mod 100 < 5 counter drop; }
}
EOF
  else
    ip -n "${run}s" link add "v$index" type veth peer name eth0 netns "$ns" || fail "cannot make a veth pair"
    ip -n "${run}s" link set "v$index" master br0 up
    ip -n "$ns" link set eth0 up
    ip -n "$ns" addr add "10.77.0.$((10 + index))/24" dev eth0
  fi
}
wait_for() {  # WHAT COMMAND: up to 10 s
  local i
  for ((i = 0; i < 100; ++i)); do
    eval "$2" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no $1 after 10 s"
}

if [[ $case_name == game ]]; then
  vde_switch -s "$dir/server.ctl" -d --pidfile "$dir/server-switch.pid" </dev/null >>"$dir/vde.out" 2>&1 ||
    fail "vde_switch did not start"
  vde_switch -s "$dir/screens.ctl" -d --pidfile "$dir/screens-switch.pid" </dev/null >>"$dir/vde.out" 2>&1 ||
    fail "vde_switch did not start"
  pids+=("$(cat "$dir/server-switch.pid")" "$(cat "$dir/screens-switch.pid")")
  wirefilter -v "$dir/server.ctl:$dir/screens.ctl" -d 75+15U --daemon --pidfile "$dir/wire.pid" \
    </dev/null >>"$dir/vde.out" 2>&1 || fail "wirefilter did not start"
  wait_for "wirefilter" "test -s $dir/wire.pid"
  pids+=("$(cat "$dir/wire.pid")")
  ip netns exec "${run}s" vde_plug2tap -s "$dir/server.ctl" tap0 </dev/null >>"$dir/vde.out" 2>&1 &
  pids+=($!)
  wait_for "the server's tap" "ip -n ${run}s link show tap0"
  ip -n "${run}s" link set tap0 up
  ip -n "${run}s" addr add "$server_ip/24" dev tap0
else
  ip -n "${run}s" link add br0 type bridge || fail "cannot make a bridge"
  ip -n "${run}s" link set br0 up
  ip -n "${run}s" addr add "$server_ip/24" dev br0
fi

mkdir -p "$dir/root"
# A store of the run's own: the cases run side by side, and one server holds a store file.
ip netns exec "${run}s" "$server" --listen "$server_ip:8000" --root "$dir/root" --store "$dir/rooms.sqlite" \
  2>"$dir/server.log" &
server_pid=$!
pids+=("$server_pid")
wait_for "server listening" "ip netns exec ${run}s bash -c 'exec 3<>/dev/tcp/$server_ip/8000'"

# The screens: the host and its guests each in a namespace of their own, the watcher beside the
# server (on the loopback of the server's namespace: what the server sent, as sent).
case $case_name in
  game) guests=2 board=8 ;;  # the largest board: the most flips through the loss
  cut) guests=2 board=6 ;;
  stall) guests=3 board=6 ;;
esac
code="$dir/code"
common=(--server "$server_ip:8000" --code-file "$code" --give-up 600)
screen_ns host 0
ip netns exec "${run}s" "$client" watch --server "$server_ip:8000" --code-file "$code" --give-up 600 \
  --log "$dir/watcher.log" --ready-file "$dir/watching" &
watcher_pid=$!
pids+=("$watcher_pid")
ip netns exec "${run}host" "$client" host "${common[@]}" --log "$dir/host.log" --guests "$guests" --board "$board" \
  --start-when "$dir/watching" &
host_pid=$!
pids+=("$host_pid")
guest_pids=()
for ((g = 1; g <= guests; ++g)); do
  screen_ns "g$g" "$g"
  extra=()
  # The staller's own kernel keeps little of what it does not read (a page's would keep
  # megabytes first), so what the server holds for it passes the server's bound in seconds.
  [[ $case_name == stall && $g == "$guests" ]] && extra=(--stall-after 6 --stall-seconds 12 --receive-buffer 8192)
  ip netns exec "${run}g$g" "$client" guest "${common[@]}" --log "$dir/guest$g.log" --name "Guest$g" "${extra[@]}" &
  guest_pids+=($!)
  pids+=($!)
done

# flips LOG: how many flips the screen has seen.
flips() { grep -c '^T ' "$1" 2>/dev/null || true; }
vm_peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$server_pid/status"; }

case $case_name in
  cut)
    # The cut, a few flips into the game: everything to and from guest 1's namespace dropped.
    for ((i = 0; i < 600 && $(flips "$dir/watcher.log") < 4; ++i)); do sleep 0.1; done
    (($(flips "$dir/watcher.log") >= 4)) || fail "the game did not start"
    cut_at=$(ms)
    ip netns exec "${run}g1" nft -f - <<EOF || fail "nftables refused the cut"
table inet cut {
  chain in { type filter hook input priority -10; policy drop; }
  chain out { type filter hook output priority -10; policy drop; }
}
EOF
    echo "cut guest 1 at $cut_at for 30 s"
    sleep 30
    ip netns exec "${run}g1" nft delete table inet cut
    back_at=$(ms)
    echo "guest 1's network back at $back_at"
    ;;
  stall)
    baseline_peak=""
    for ((i = 0; i < 600; ++i)); do
      [[ -z $baseline_peak ]] && (($(flips "$dir/watcher.log") >= 2)) && baseline_peak=$(vm_peak_kb)
      grep -qs '^STALL' "$dir/guest$guests.log" && break
      sleep 0.1
    done
    grep -q '^STALL' "$dir/guest$guests.log" || fail "the stalling guest never stalled"
    [[ $baseline_peak ]] || baseline_peak=$(vm_peak_kb)
    ;;
esac

# The end: every screen's client ends by itself once the game is over.
# One that fails ends the test at once: the others would wait for it to the end of their patience.
left=("$host_pid" "${guest_pids[@]}" "$watcher_pid")
while ((${#left[@]})); do
  status=0
  wait -n -p ended "${left[@]}" || status=$?
  ((status == 0)) || fail "a screen's client failed (exit $status)"
  for i in "${!left[@]}"; do [[ ${left[i]} == "$ended" ]] && unset 'left[i]'; done
  left=("${left[@]}")
done
peak=$(vm_peak_kb)

screens=("$dir/host.log")
for ((g = 1; g <= guests; ++g)); do screens+=("$dir/guest$g.log"); done
"$client" compare "$dir/watcher.log" "${screens[@]}" || fail "the screens' flips differ from the server's"

reconnections() { grep -c '^CONNECTED' "$1"; }
case $case_name in
  game)
    # At this loss TCP recovers every packet; a connection given up would be a fault of its own.
    for log in "${screens[@]}"; do
      (($(reconnections "$log") == 1)) || fail "${log##*/} lost its connection: $(grep '^LOST' "$log")"
    done
    # The network was as poor as said: packets dropped on every screen's side, and a flip's way
    # from its picker back to the screens no shorter than the round trip's least.
    for ns in host g1 g2; do
      dropped=$(ip netns exec "${run}$ns" nft list table inet lossy | awk '{ for (i = 1; i < NF; ++i) if ($i == "packets") n += $(i + 1) } END { print n + 0 }')
      ((dropped > 0)) || fail "no packet was dropped in $ns"
      echo "$ns: $dropped packets dropped"
    done
    read -r count median largest <<<"$("$client" latency 0 "$(ms)" "${screens[@]}")"
    echo "a flip from its picker to the screens: median $median ms, largest $largest ms ($count seen)"
    ((median >= 120)) || fail "the delay was not there: a median of $median ms"
    echo "PASS: $(flips "$dir/watcher.log") flips at 150 ms round trip, 30 ms jitter, 5 % loss, on every screen in order"
    ;;
  cut)
    log=$dir/guest1.log
    lost=$(awk '$1 == "LOST" { print $2; exit }' "$log")
    [[ $lost ]] || fail "guest 1 never noticed the cut"
    ((lost - cut_at <= 10000)) || fail "guest 1 noticed the cut only after $((lost - cut_at)) ms"
    # The server's side: the seat shown away on the host's screen while the network was still cut.
    away=$(awk -v cut="$cut_at" '$1 == "SEAT" && $3 == 1 && $4 == 2 && $2 >= cut { print $2; exit }' "$dir/host.log")
    [[ $away ]] || fail "the server never let guest 1's dead connection go"
    ((away < back_at)) || fail "the server let the dead connection go only after the cut ($((away - cut_at)) ms)"
    # (A connection attempt under way as the cut ends may get through before the line above saw the time.)
    rejoined=$(awk -v lost="$lost" '$1 == "ROOM" && $2 > lost { print $2; exit }' "$log")
    [[ $rejoined ]] || fail "guest 1 did not come back"
    ((rejoined - back_at <= 15000)) || fail "guest 1 came back $((rejoined - back_at)) ms after the cut ended"
    grep -q '^SEAT [0-9]* 1 3' "$dir/host.log" && fail "the seat's hold ran out"
    echo "PASS: guest 1 noticed after $((lost - cut_at)) ms, the server after $((away - cut_at)) ms," \
      "back $((rejoined - back_at)) ms after the cut, the game played to its end"
    ;;
  stall)
    log=$dir/guest$guests.log
    stall_at=$(awk '$1 == "STALL" { print $2; exit }' "$log")
    cut=$(awk '$1 == "CUT" { print $2, $3; exit }' "$log")
    [[ $cut ]] || fail "the server kept the connection of a screen that stopped reading: $(grep '^FLOODED' "$log")"
    read -r cut_at frames <<<"$cut"
    back_at=$(awk -v s="$stall_at" '$1 == "ROOM" && $2 > s { print $2; exit }' "$log")
    [[ $back_at ]] || fail "the stalled guest did not come back"
    ((peak - baseline_peak <= 16384)) ||
      fail "the server's memory grew by $(((peak - baseline_peak) / 1024)) MB while one screen did not read"
    others=("$dir/host.log")
    for ((g = 1; g < guests; ++g)); do others+=("$dir/guest$g.log"); done
    read -r count median largest <<<"$("$client" latency "$stall_at" "$back_at" "${others[@]}")"
    read -r count0 median0 largest0 <<<"$("$client" latency 0 "$stall_at" "${others[@]}")"
    echo "before the stall: $count0 flips seen, median $median0 ms, largest $largest0 ms"
    echo "during the stall: $count flips seen, median $median ms, largest $largest ms"
    ((count >= 4)) || fail "too few flips while the guest stalled to tell ($count)"
    # Bounds far above the loopback's few ms, so the machine's other work does not decide them.
    ((median <= 50 && largest <= 500)) ||
      fail "the others' flips slowed while one screen stalled: median $median ms, largest $largest ms"
    echo "PASS: the server closed the stalled connection after $frames frames ($((cut_at - stall_at)) ms)," \
      "its peak memory grew by $(((peak - baseline_peak))) kB, the others' flips arrived within $largest ms"
    ;;
esac
exit 0
