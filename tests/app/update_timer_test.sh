#!/bin/sh
# The packaged update timer: both units pass `systemd-analyze verify` without a word,
# the service runs `zelvo update --if-stale`, and the timer fires on weekdays only,
# shortly after 15:30 Istanbul time, whatever the zone of the machine.
#   update_timer_test.sh PACKAGING_DIR ZELVO_EXECUTABLE
set -eu
# The day names and dates of `date` and `systemd-analyze` are read below in English.
export LC_ALL=C.UTF-8
packaging=$1
zelvo=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

grep -qx 'ExecStart=zelvo update --if-stale' "$packaging/zelvo-update.service"
grep -qx 'Persistent=true' "$packaging/zelvo-update.timer"
# The service names the installed command; here it runs the one just built.
sed "s|^ExecStart=zelvo |ExecStart=$zelvo |" "$packaging/zelvo-update.service" > "$scratch/zelvo-update.service"
cp "$packaging/zelvo-update.timer" "$scratch/"
# verify warns without failing: any output fails. The manual page is not installed here.
out=$(systemd-analyze verify --man=no "$scratch/zelvo-update.service" "$scratch/zelvo-update.timer" 2>&1) ||
  { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }

# Every elapse of every OnCalendar line, in UTC: a weekday, at 15:35 Istanbul time
# (12:35 UTC) or at an hour of the evening, never at the weekend.
grep '^OnCalendar=' "$packaging/zelvo-update.timer" | cut -d= -f2- > "$scratch/calendars"
[ "$(wc -l < "$scratch/calendars")" -ge 2 ]
while read -r calendar; do
  case "$calendar" in *" Europe/Istanbul") ;; *) echo "not on Istanbul time: $calendar"; exit 1 ;; esac
  TZ=America/New_York systemd-analyze calendar --iterations=12 "$calendar" > "$scratch/elapses"
  grep -E '(Next elapse|Iter\. #)' "$scratch/elapses" | sed -E 's/.*: (.*)/\1/' > "$scratch/times"
  [ "$(wc -l < "$scratch/times")" = 12 ]
  while read -r when; do
    utc=$(TZ=UTC date -d "$when" '+%a %H:%M')
    case "$utc" in
      Mon\ 1[2-8]:[03]5 | Tue\ 1[2-8]:[03]5 | Wed\ 1[2-8]:[03]5 | Thu\ 1[2-8]:[03]5 | Fri\ 1[2-8]:[03]5) ;;
      *) echo "$calendar elapses at $utc UTC"; exit 1 ;;
    esac
  done < "$scratch/times"
done < "$scratch/calendars"
[ "$(TZ=UTC systemd-analyze calendar "$(head -n1 "$scratch/calendars")" | sed -n 's/.*Next elapse: ... [0-9-]* \([0-9:]*\) UTC/\1/p')" = 12:35:00 ]
echo ok
