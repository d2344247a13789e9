#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that are missing).
set -euo pipefail
pkgs=(cmake ninja-build ccache g++ pkg-config qt6-base-dev libsqlite3-dev sqlite3 libsodium-dev
      fonts-liberation2 qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev libgl-dev libxml2-dev
      mdbtools-dev libshp-dev lld
      xvfb openbox x11-utils)   # the display tests: an X server, a window manager, xprop to see it is up
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
