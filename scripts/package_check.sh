#!/usr/bin/env bash
# Builds the Debian package from a built tree and has lintian judge it (errors fail the check),
# unpacks it into a scratch root, runs the installed zemtext and both installed editors once on
# the offscreen platform, and validates the desktop entries, the file types they declare and the
# software-centre listing. Usage: scripts/package_check.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
source scripts/deps.sh
zem_install_package_check_deps

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/zem-editor_*.deb | head -n1)"
echo "package: $deb"
dpkg-deb -f "$deb" Depends Recommends
echo "size: $(stat -c %s "$deb") bytes"
# Every finding is shown (less its note on running as root); errors end the check.
lintian --display-info --fail-on error "$deb" >"$build/lintian.log" 2>&1 && lintian_status=0 || lintian_status=$?
grep -v '^running with root privileges' "$build/lintian.log" || true
[ "$lintian_status" -eq 0 ] || { echo "lintian found errors in the package" >&2; exit 1; }
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# zemtext from the package: a round trip through UTF-8 and its version.
"$root/usr/bin/zemtext" --version
printf 'P\xf6yt\xe4\r\n' | "$root/usr/bin/zemtext" to-utf8 | "$root/usr/bin/zemtext" from-utf8 |
  cmp - <(printf 'P\xf6yt\xe4\r\n')

# One program file: ZemEdit is a link to ZemEdit32 and the name picks the variant.
[ "$(readlink "$root/usr/bin/ZemEdit")" = ZemEdit32 ] || { echo "ZemEdit is not a link to ZemEdit32" >&2; exit 1; }
for answer in "ZemEdit32 1.15.54 (22.2.2025)" "ZemEdit 0.0.0 (00.00.2000)"; do
  program="${answer%% *}"
  [ "$("$root/usr/bin/$program" --version)" = "$answer" ] ||
    { echo "$program --version does not answer \"$answer\"" >&2; exit 1; }
done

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
# As a desktop's install sees the entries: only ZemEdit32 becomes a program for text files.
update-desktop-database "$root/usr/share/applications"
for type in text/plain text/html application/rtf text/rtf; do
  grep -qx "$type=ZemEdit32.desktop;" "$root/usr/share/applications/mimeinfo.cache" ||
    { echo "$type is not ZemEdit32's alone" >&2; exit 1; }
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
[ -f "$root/usr/share/icons/hicolor/scalable/apps/zemedit.svg" ]
for page in ZemEdit32 ZemEdit zemtext; do [ -f "$root/usr/share/man/man1/$page.1.gz" ]; done
echo "package check: OK"
