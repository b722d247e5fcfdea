#!/usr/bin/env bash
# Compares `orvane-cli get_system_info` on this machine with df, /proc/uptime, os-release,
# uname and du. Usage: bench/check_system_info.sh [path/to/orvane-cli]
set -euo pipefail
cli=${1:-build/linux/tools/orvane-cli}
answer=$(mktemp)
trap 'rm -f "$answer"' EXIT
"$cli" get_system_info >"$answer"
uptime_now=$(cut -d' ' -f1 /proc/uptime)

python3 - "$answer" "$uptime_now" <<'PY'
import json, os, platform, shlex, subprocess, sys

info = json.load(open(sys.argv[1]))
uptime_now = float(sys.argv[2])
GiB = 2 ** 30
ok = True

def report(what, ours, theirs, good):
    global ok
    ok = ok and good
    print(f"{'ok  ' if good else 'DIFF'} {what}: orvane {ours} | system {theirs}")

for disk in info["disks"]:
    mount = disk["name"].split(" (")[0]
    size, avail = subprocess.check_output(["df", "-B1", "--output=size,avail", mount], text=True).split()[-2:]
    report(f"{mount} total bytes", round(disk["totalGb"] * GiB), int(size), round(disk["totalGb"] * GiB) == int(size))
    free = round(disk["freeGb"] * GiB)
    # Others write to the disk between the two reads; allow 256 MiB of drift.
    report(f"{mount} free bytes", free, int(avail), abs(free - int(avail)) < 256 * 2 ** 20)

report("uptime seconds", info["uptimeSeconds"], uptime_now, 0 <= uptime_now - info["uptimeSeconds"] < 3)

pretty = next((shlex.split(l.split("=", 1)[1])[0] for l in open("/etc/os-release") if l.startswith("PRETTY_NAME=")), None)
expected = f"{pretty} (Build {platform.release()})"
report("version", info["windowsVersion"], expected, info["windowsVersion"] == expected)

candidates = [os.environ.get("TMPDIR") or None, "/tmp", "/var/tmp"]
cache = os.environ.get("XDG_CACHE_HOME")
candidates.append(cache if cache and cache.startswith("/") else os.path.join(os.environ["HOME"], ".cache"))
seen, files_bytes, du_bytes = [], 0, 0
for c in candidates:
    if not c or not os.path.isdir(c):
        continue
    real = os.path.realpath(c)
    if real in seen:
        continue
    seen.append(real)
    # Every entry that is neither a folder nor a link, as the walk counts them.
    sizes = subprocess.run(["find", "-P", real, "!", "-type", "d", "!", "-type", "l", "-printf", "%s\n"],
                           capture_output=True, text=True).stdout.split()
    files_bytes += sum(map(int, sizes))
    du = subprocess.run(["du", "-s", "-b", "--apparent-size", "-P", "-l", real], capture_output=True, text=True)
    dirs = subprocess.run(["find", "-P", real, "-type", "d", "-printf", "%s\n"], capture_output=True, text=True)
    links = subprocess.run(["find", "-P", real, "-type", "l", "-printf", "%s\n"], capture_output=True, text=True)
    du_bytes += int(du.stdout.split()[0]) - sum(map(int, dirs.stdout.split())) - sum(map(int, links.stdout.split()))
temp = info["tempEstimate"]
report("temp locations", temp["locationsScanned"], len(seen), temp["locationsScanned"] == len(seen))
report("temp bytes (find: files)", temp["bytes"], files_bytes, abs(temp["bytes"] - files_bytes) < 8 * 2 ** 20)
report("temp bytes (du -b -l, less folders and links)", temp["bytes"], du_bytes, abs(temp["bytes"] - du_bytes) < 8 * 2 ** 20)
print(f"temp status {temp['status']}, {temp['inaccessibleEntries']} inaccessible; locations {', '.join(seen)}")
sys.exit(0 if ok else 1)
PY
