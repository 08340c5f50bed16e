#!/usr/bin/env bash
# Starts a private CUPS daemon with one cups-pdf queue, made its default, for the real-printer
# print test. The daemon listens only on a socket in the given folder (a link to the queue's own), so the machine's own
# printing is untouched; clients reach it through CUPS_SERVER=<folder>/cups.sock. The PDFs land
# where cups-pdf puts them for this user; that folder is written to <folder>/outdir.
# Stop it with: kill "$(cat <folder>/cupsd.pid)".
# Usage: scripts/cups_queue.sh <folder>     (as root; exits non-zero when it cannot be set up)
set -euo pipefail
link=$(realpath -m -s "$1")
[ -f "$link/cupsd.pid" ] && kill "$(cat "$link/cupsd.pid")" 2>/dev/null || true  # an earlier run's daemon
[ -L "$link" ] && rm -rf "$(readlink "$link")"
rm -rf "$link"
[ "$(id -u)" -eq 0 ] || { echo "the print queue needs root" >&2; exit 1; }
# The filters run as the unprivileged user lp and must reach the spool, the PPD and the temporary
# folder: the queue lives in a folder of its own under /tmp (a clone's folder may be closed to
# others, as mktemp -d makes it), and the given folder is a link to it.
dir=$(mktemp -d /tmp/zem-cups.XXXXXX)
chmod 0755 "$dir"
mkdir -p "$(dirname "$link")"
ln -s "$dir" "$link"
[ -x /usr/sbin/cupsd ] && [ -e /usr/lib/cups/backend/cups-pdf ] || { echo "cups or cups-pdf missing" >&2; exit 1; }
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
[ -n "$ppd" ] || { echo "no cups-pdf PPD" >&2; exit 1; }
mkdir -p "$dir"/{root/ppd,spool/tmp,cache,state,log}
chmod 1777 "$dir"/spool/tmp
cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
CONF
/usr/sbin/cupsd -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" -f &
echo $! >"$dir/cupsd.pid"
export CUPS_SERVER="$dir/cups.sock"
# A loaded machine can take seconds to start the daemon.
for _ in $(seq 300); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpadmin -p ZemPDF -v cups-pdf:/ -P "$ppd" -E
lpadmin -d ZemPDF
# cups-pdf's own setting (the backend reads only its system file): "${HOME}/PDF" by default.
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
out=${out:-'${HOME}/PDF'}
echo "${out//\$\{HOME\}/$HOME}" >"$dir/outdir"
lpstat -d
