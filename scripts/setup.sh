#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the
# calendar. Does nothing slow when everything is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n qtkeychain-qt6-dev
  libgl-dev libsqlite3-dev sqlite3 libfontconfig-dev
  libical-dev libbenchmark-dev clang libclang-rt-14-dev
  dbus dbus-bin dbus-daemon xvfb xauth gnome-keyring libsecret-tools trayer xdotool strace
  python3 python3-icalendar python3-dateutil python3-dbus python3-dbusmock python3-gi
  python3-radicale xandikos python3-caldav python3-holidays vdirsyncer python3-authlib python3-flask
  openssl curl
  poppler-utils qpdf
  desktop-file-utils fonts-material-design-icons-iconfont fonts-noto-color-emoji
  nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The interface fonts come from npm into a git-ignored folder that the build embeds.
fonts="$top/.deps/fonts"
if [ ! -d "$fonts/node_modules/@ibm/plex-sans" ] || [ ! -d "$fonts/node_modules/@ibm/plex-mono" ]; then
  mkdir -p "$fonts"
  echo "Installing IBM Plex fonts into $fonts"
  npm install --silent --ignore-scripts --no-audit --no-fund --prefix "$fonts" @ibm/plex-sans@2 @ibm/plex-mono@2 >/dev/null
fi
