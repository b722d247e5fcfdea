#!/usr/bin/env bash
# The CPU cost of the page's metrics poller beside top's own at the same refresh: each given
# orvane-cli serves get_metrics once a second through --stdio while `top -b -d 1` refreshes
# once a second. All of them run in the same span, so they share the machine's load; each
# one's user + system time over the span is printed in percent of one core, with each cli's
# ratio to top. Start-up and the first sample are left out. --rounds repeats the span (new
# processes each time) and sums the figures; the order the clis are asked in turns each second.
#   bench/poll_get_metrics.sh [--seconds N] [--rounds R] [cli ...]
# e.g. compare two builds:
#   bench/poll_get_metrics.sh --seconds 120 --rounds 3 /path/to/old/orvane-cli build/linux/tools/orvane-cli
set -euo pipefail
seconds=60
rounds=1
clis=()
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) clis+=("$1"); shift ;;
  esac
done
((${#clis[@]})) || clis=(build/linux/tools/orvane-cli)
n=${#clis[@]}
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_ticks() {  # utime + stime of a process, from the fields after the ')' of its stat line
  local stat rest
  stat=$(<"/proc/$1/stat")
  rest=${stat##*) }
  read -r -a f <<<"$rest"
  echo $((f[11] + f[12]))
}

ask() {  # ask cli i for get_metrics once and check the answer
  local reply
  echo "{\"id\":$2,\"cmd\":\"get_metrics\"}" >&"${to[$1]}"
  read -r reply <&"${from[$1]}"
  [[ $reply == *'"ok":'* ]] || { echo "bad reply from ${clis[$1]}: $reply" >&2; exit 1; }
}

declare -a used=() to=() from=() pids=() base=()
mkfifo "$work/idle"
exec {idle}<>"$work/idle"  # never written: reading it with a time limit is a sleep
top_used=0
wall=0
for ((i = 0; i < n; i++)); do used[i]=0; done
for ((r = 1; r <= rounds; r++)); do
  top -b -d 1 >/dev/null &
  top_pid=$!
  # Every cli starts before any pipe is opened here, so none holds another's pipe open.
  for ((i = 0; i < n; i++)); do
    mkfifo "$work/in$i" "$work/out$i"
    "${clis[i]}" --stdio <"$work/in$i" >"$work/out$i" &
    pids[i]=$!
  done
  for ((i = 0; i < n; i++)); do
    exec {fd}>"$work/in$i"
    to[i]=$fd
    exec {fd}<"$work/out$i"
    from[i]=$fd
    ask "$i" 0
  done
  sleep 1.5  # top's first full refresh is its start-up, as the clis' first sample is theirs
  for ((i = 0; i < n; i++)); do base[i]=$(cpu_ticks "${pids[i]}"); done
  top_base=$(cpu_ticks "$top_pid")
  start=$EPOCHREALTIME
  start_us=${start/./}
  for ((s = 1; s <= seconds; s++)); do
    for ((k = 0; k < n; k++)); do ask $(((k + s) % n)) "$s"; done
    # Waits without starting a process: a new process each second would be work of its own
    # for every process reader here to see.
    wait_us=$((start_us + s * 1000000 - ${EPOCHREALTIME/./}))
    if ((wait_us > 0)); then
      printf -v wait_s '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000))
      read -r -t "$wait_s" -u "$idle" || true
    fi
  done
  for ((i = 0; i < n; i++)); do used[i]=$((used[i] + $(cpu_ticks "${pids[i]}") - base[i])); done
  top_used=$((top_used + $(cpu_ticks "$top_pid") - top_base))
  wall=$(awk -v w="$wall" -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print w + b - a }')
  kill "$top_pid"
  wait "$top_pid" 2>/dev/null || true
  for ((i = 0; i < n; i++)); do exec {to[i]}>&- {from[i]}<&-; done
  for ((i = 0; i < n; i++)); do
    wait "${pids[i]}" || true
    rm -f "$work/in$i" "$work/out$i"
  done
done

printf 'get_metrics once a second, %d round(s) of %d s, %.1f s measured\n' "$rounds" "$seconds" "$wall"
awk -v t="$top_used" -v hz="$ticks" -v w="$wall" 'BEGIN { printf "  %-48s %7.3f %% of a core\n", "top -b -d 1", t / hz / w * 100 }'
for ((i = 0; i < n; i++)); do
  awk -v c="${clis[i]}" -v u="${used[i]}" -v t="$top_used" -v hz="$ticks" -v w="$wall" 'BEGIN {
    printf "  %-48s %7.3f %% of a core, %.2f x top\n", c, u / hz / w * 100, (t > 0 ? u / t : 0)
  }'
done
