#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the fuzzers need.
# A no-op when everything is already there, and a quick one when neither this script nor
# the installed packages changed since the last check.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimdjson-dev libplist-dev libplist-utils libicu-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libcairo2-dev libpango1.0-dev fonts-noto-cjk
  libpng-dev libjpeg62-turbo-dev libgif-dev libwebp-dev
  libxml2-dev libmujs-dev
  libwebkit2gtk-4.1-dev xvfb xauth
  libdw-dev libunwind-dev libmimalloc-dev
  libzbar-dev libqrencode-dev
  libidn-dev prosody
  ejabberd erlang-base fonts-noto-color-emoji
  libsecret-1-dev
)

# What was checked last is recorded: the same script (by its content) over the same package
# database (by its time of change) finds the same, so the check is skipped.
stamp_dir=${XDG_CACHE_HOME:-$HOME/.cache}/kesto
stamp=$stamp_dir/install-deps.stamp
key="$(sha256sum "$0" | cut -d' ' -f1) $(stat -c %Y /var/lib/dpkg/status 2>/dev/null || echo none)"
if [ -f "$stamp" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then
  exit 0
fi
record() {
  mkdir -p "$stamp_dir" 2>/dev/null && printf '%s\n' \
    "$(sha256sum "$0" | cut -d' ' -f1) $(stat -c %Y /var/lib/dpkg/status 2>/dev/null || echo none)" \
    >"$stamp" 2>/dev/null || true
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  record
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists when they are missing or older than a day.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -n 1)" ]; then
  $sudo apt-get update -q
fi
# The tests and the demo run XMPP servers of their own: the package's system server (which
# listens on every interface) must not start during the install, nor at the next boot.
policy=/usr/sbin/policy-rc.d
made_policy=""
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  made_policy=1
fi
status=0
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || status=$?
if [ -n "$made_policy" ]; then $sudo rm -f "$policy"; fi
for server in prosody ejabberd; do
  if [ -e /lib/systemd/system/$server.service ] || [ -e /etc/init.d/$server ]; then
    if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
      $sudo systemctl disable --now $server >/dev/null 2>&1 || true
    elif command -v update-rc.d >/dev/null 2>&1; then
      $sudo update-rc.d $server disable >/dev/null 2>&1 || true
    fi
  fi
done
[ $status -eq 0 ] && record
exit $status
