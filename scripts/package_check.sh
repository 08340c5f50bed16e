#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root, runs the
# installed zemtext and the installed editor once on the offscreen platform, and validates the
# desktop entries. Usage: scripts/package_check.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
source scripts/deps.sh
zem_install_packages desktop-file-utils dpkg-dev

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/zem-editor_*.deb | head -n1)"
echo "package: $deb"
dpkg-deb -f "$deb" Depends
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# zemtext from the package: a round trip through UTF-8 and its version.
"$root/usr/bin/zemtext" --version
printf 'P\xf6yt\xe4\r\n' | "$root/usr/bin/zemtext" to-utf8 | "$root/usr/bin/zemtext" from-utf8 |
  cmp - <(printf 'P\xf6yt\xe4\r\n')

# Both editors start, show their window and are closed: each must still be running after a moment.
# Their own home and temporary folder: no editor of the user's takes their start over.
export QT_QPA_PLATFORM=offscreen HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" \
       XDG_STATE_HOME="$root/home/.local/state" TMP="$root/tmp"
mkdir -p "$HOME" && mkdir -m 700 -p "$TMP"
for program in "$root"/usr/bin/ZemEdit32 "$root"/usr/bin/ZemEdit; do
  if [ ! -x "$program" ]; then
    echo "$(basename "$program") is not in the package" >&2
    exit 1
  fi
  status=0
  timeout 3 "$program" || status=$?
  if [ "$status" -ne 124 ]; then
    echo "$program ended by itself (status $status)" >&2
    exit 1
  fi
  echo "$(basename "$program"): started"
done

for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry"
  echo "$(basename "$entry"): valid"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/zemedit.svg" ]
[ -f "$root/usr/share/man/man1/zemtext.1" ]
echo "package check: OK"
