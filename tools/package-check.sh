#!/usr/bin/env bash
# Checks the Debian package the way a player's machine meets it: in a fresh minimal Debian 12 root
# (debootstrap minbase, as root) the .deb installs with apt, its menu entry and metainfo pass
# desktop-file-validate and appstreamcli validate, `showroom --headless --seconds 2` runs from
# PATH as a player, and `apt remove` leaves none of the package's files behind while the player's
# save stays in their data directory.
#   tools/package-check.sh [BUILD_DIR]
# BUILD_DIR defaults to build/default; the package is made there with cpack when it is missing or
# older than the program. The fresh root is cached as a tarball (FRESH_ROOT_CACHE, default
# /tmp/fresh-root.tar), so later runs start in seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
cache=${FRESH_ROOT_CACHE:-/tmp/fresh-root.tar}
say() { echo "package-check: $*"; }
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot)"
[ -x "$build/showroom" ] || fail "no $build/showroom: build it first"
deb=$(ls -t "$build"/showroom_*.deb 2>/dev/null | head -n 1 || true)
if [ -z "$deb" ] || [ "$build/showroom" -nt "$deb" ]; then
    say "making the package (cpack -G DEB)"
    (cd "$build" && cpack -G DEB >/dev/null)
    deb=$(ls -t "$build"/showroom_*.deb | head -n 1)
fi
say "package $(basename "$deb")"

root=$(mktemp -d /tmp/package-check.XXXXXX)
if [ ! -f "$cache" ]; then
    command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap >/dev/null
    # The machine's own Debian mirror, as apt has it configured.
    mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    say "making a fresh Debian 12 root (a few minutes, once)"
    debootstrap --variant=minbase bookworm "$root" ${mirror:+"$mirror"} >/tmp/package-check-debootstrap.log 2>&1 ||
        fail "debootstrap (log: /tmp/package-check-debootstrap.log)"
    tar -C "$root" -cf "$cache" .
else
    tar -C "$root" -xf "$cache"
fi
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount --bind /proc "$root/proc"
mount --bind /dev "$root/dev"
cleanup() {
    umount "$root/proc" "$root/dev" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
cp "$deb" "$root/tmp/showroom.deb"

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
as_player() {
    chroot "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
        setpriv --reuid=player --regid=player --init-groups "$@"
}

in_root apt-get update -qq >/dev/null || fail "apt-get update in the fresh root"
in_root apt-get install -y -qq /tmp/showroom.deb >/tmp/package-check-install.log 2>&1 ||
    fail "apt-get install of the package (log: /tmp/package-check-install.log)"
say "installed with apt: $(in_root dpkg-query -W -f='${Version}' showroom)"
in_root dpkg -L showroom | sort >"$root/tmp/files"

in_root apt-get install -y -qq --no-install-recommends desktop-file-utils appstream >/dev/null 2>&1 ||
    fail "installing the validators"
in_root desktop-file-validate /usr/share/applications/com.showroom.game.desktop || fail "desktop-file-validate"
in_root appstreamcli validate --no-net /usr/share/metainfo/com.showroom.game.metainfo.xml >/dev/null ||
    fail "appstreamcli validate"
say "desktop-file-validate and appstreamcli validate pass"
for size in 64 128 256 512; do
    [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/com.showroom.game.png" ] || fail "no ${size}px icon"
done

in_root useradd --create-home player
as_player showroom --headless --seconds 2 >/dev/null 2>"$root/tmp/run.err" ||
    fail "showroom --headless --seconds 2 from PATH: $(head -n 3 "$root/tmp/run.err")"
say "showroom --headless --seconds 2 runs from PATH"
# A player's save: the bot plays a minute into the player's own data directory.
as_player showroom --autoplay --headless --seconds 60 --data-dir /home/player/.local/share/showroom >/dev/null 2>&1 ||
    fail "an autoplay minute"
save=/home/player/.local/share/showroom/settings.db
[ -s "$root$save" ] || fail "the player's save was not made"

in_root apt-get remove -y -qq showroom >/dev/null 2>&1 || fail "apt-get remove"
left=0
while read -r f; do
    [ -n "$f" ] || continue
    if [ -e "$root$f" ] && [ ! -d "$root$f" ]; then
        echo "package-check: left behind: $f" >&2
        left=1
    fi
done <"$root/tmp/files"
[ "$left" -eq 0 ] || fail "apt remove left the package's files behind"
[ -s "$root$save" ] || fail "apt remove took the player's save"
say "apt remove leaves no file of the package; the player's save stays"
say "passed"
