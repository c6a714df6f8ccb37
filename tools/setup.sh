#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs; does nothing when all are present.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libgl1-mesa-dri libglm-dev
  libimgui-dev fonts-dejavu-core librecast-dev libopenal-dev libsqlite3-dev libtweeny-dev
  libstb-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev xdg-utils sqlite3 python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  sh -c "$line"
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  echo "setup: installing ${missing[*]}"
  sudo sh -c "$line"  # asks for the password when it needs one
else
  # One line to paste as it stands: the whole line runs as root, not only its first command.
  if command -v sudo >/dev/null 2>&1; then
    echo "setup: cannot install packages without a terminal for sudo's password. Run this line, then start again:" >&2
    echo "  sudo sh -c '$line'" >&2
  else
    echo "setup: cannot install packages (not root, no sudo). Run this line (su asks for root's password), then start again:" >&2
    echo "  su -c '$line'" >&2
  fi
  exit 1
fi
