#!/bin/sh
# `zelvo calc` in a conversation: a program that sends one line through a pipe and waits
# for its answer before it sends the next must get every answer at once, although a
# file on standard input is answered in full buffers.
set -eu
zelvo=$1
home=$(mktemp -d)
trap 'exec 3>&- 4<&-; rm -rf "$home"' EXIT
mkfifo "$home/in" "$home/out"
"$zelvo" calc --workdir "$home/work" < "$home/in" > "$home/out" 2> "$home/err" &
exec 3> "$home/in" 4< "$home/out"

# Each answer must come while the input stays open; an answer held back in the
# output buffer ends the wait after 20 seconds and fails the test.
ask() {
  printf '%s\n' "$1" >&3
  answer=$(timeout 20 head -n 1 <&4) || { echo "no answer to $1"; exit 1; }
  [ "$answer" = "$2" ] || { echo "$1 gave '$answer', expected '$2'"; exit 1; }
}
ask 2USD+5EUR= 12,042,463TRL
ask 2USD= 2,992,288TRL
ask 1X= ""
exec 3>&-
wait $! && { echo "a refused line must end with status 1"; exit 1; }
echo ok
