#!/usr/bin/env bash
# package_test.sh BUILD_DIR CHECK_SIZES -- the game as a player installs it: builds the .deb
# from the finished build (nothing is recompiled), checks its files, dependencies and sizes,
# validates the desktop entry, AppStream data and manual, unpacks it into a temporary root and
# plays the start-up flow from there with a fresh home folder.
set -euo pipefail
build=$1
check_sizes=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack failed"; }
debs=("$tmp"/out/gemroll_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no .deb made"

id=org.gemroll.gemroll
dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/files"
expected=(./usr/games/gemroll ./usr/share/gemroll/scenes/catalogue.json ./usr/share/applications/$id.desktop
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man6/gemroll.6.gz)
for size in 16 32 48 64 128 256; do expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png); done
for f in "${expected[@]}"; do grep -qxF "$f" "$tmp/files" || fail "$f is not in the package"; done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libbullet libsqlite3-0 libegl1 libgles2 fonts-dejavu-core libgl1-mesa-dri; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

deb_bytes=$(stat -c %s "$deb")
installed_kib=$(dpkg-deb -f "$deb" Installed-Size)
echo "package: $(basename "$deb") is $deb_bytes bytes; installed size $installed_kib KiB; $(wc -l <"$tmp/files") entries"
if [ "$check_sizes" = 1 ]; then
  [ "$deb_bytes" -lt $((2 * 1024 * 1024)) ] || fail "the .deb is over 2 MiB"
  [ "$installed_kib" -lt $((5 * 1024)) ] || fail "the installed game is over 5 MiB"
fi

root=$tmp/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry refused"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  { cat "$tmp/as.log"; fail "AppStream data refused"; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/gemroll.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual renders with warnings: $warnings"
for size in 16 256; do  # the PNG header's width and height, big-endian
  dims=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | tr -s ' ')
  side=" 0 0 $((size >> 8)) $((size & 255))"
  [ "$dims" = "$side$side" ] || fail "the ${size}px icon's header says$dims"
done

# A fresh player: an empty home, run from an unrelated folder, content found beside the binary.
game=$root/usr/games/gemroll
mkdir -p "$tmp/home" "$tmp/cwd"
touch "$tmp/before"
run() { (cd "$tmp/cwd" && env -u XDG_DATA_HOME HOME="$tmp/home" SDL_AUDIODRIVER=dummy "$game" "$@"); }
[ "$(run --version)" = "gemroll $(dpkg-deb -f "$deb" Version)" ] || fail "--version says $(run --version)"
run --help | grep -q -- "--headless" || fail "--help lacks the flags"
run --headless --mute --frames 300 || fail "the installed game failed to start"
[ -f "$tmp/home/.local/share/gemroll/prefs.sqlite" ] || fail "no progress saved in the player's data folder"
stray=$(find "$root" "$tmp/cwd" -newer "$tmp/before")
[ -z "$stray" ] || fail "the game wrote outside the player's data folder: $stray"
echo "package: installed game ran 300 frames; it wrote only $(cd "$tmp/home" && find . -type f | tr '\n' ' ')"
