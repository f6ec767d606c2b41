#!/bin/sh
# Opens every scene of the game's scene list alone (--scene NAME) for a few frames:
# each must run (exit 0) or be refused with a message (exit 2); any other end fails.
game="$1" content="$2" data="$3"
status=0
for file in "$content"/scenes/*.json "$content"/scenes/menus/*.json "$content"/scenes/levels/*.json; do
  name=$(basename "$file" .json)
  [ "$name" = catalogue ] && continue
  out=$("$game" --headless --mute --ads instant --scene "$name" --frames 10 --data-dir "$data" 2>&1)
  rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 2 ]; then
    echo "\"$name\" ended with $rc: $out"
    status=1
  elif [ "$rc" -eq 2 ] && [ -z "$out" ]; then
    echo "\"$name\" was refused without a message"
    status=1
  fi
done
exit $status
