#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need, when any is missing.
# Sourced by ./test, ./run and tests/fuzz/run.sh (which asks for clang and its libFuzzer runtime
# as further packages); safe to run again.
zem_install_deps() {
  zem_install_packages g++ cmake ninja-build libgtest-dev libgmock-dev qt6-base-dev libgl-dev qt6-translations-l10n \
    fonts-liberation fonts-dejavu-core fontconfig util-linux \
    poppler-utils cups-client desktop-file-utils dpkg-dev "$@"
  zem_install_spelling_deps
}

# What the end-to-end walks need: a virtual X server, a window manager, key and mouse events,
# screenshots, a font with emoji. Optional: the walks say they are skipped when these cannot be installed.
zem_install_e2e_deps() {
  zem_install_packages xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick xclip fonts-symbola
}

zem_install_packages() {
  local pkgs=("$@")
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# The packages of the real-printer test's private print queue; fails when they cannot be had.
zem_install_print_queue_deps() {
  zem_install_packages cups printer-driver-cups-pdf
}

# The package check's judges: lintian for Debian's packaging rules, appstreamcli for the
# software-centre listing.
zem_install_package_check_deps() {
  zem_install_packages desktop-file-utils dpkg-dev lintian appstream
}

# The Wayland walk: a headless compositor, the editor's Wayland platform plugin, the clipboard
# tools. Optional: the walk says it is skipped when these cannot be installed.
zem_install_wayland_deps() {
  zem_install_packages weston qt6-wayland wl-clipboard
}

# Finnish spelling and hyphenation: libvoikko, its headers and the Finnish dictionary, and the
# Finnish locale that the sort comparison test checks against. A build without them still builds
# (the editor says spelling and hyphenation are not available), so a failed install is no reason to stop.
zem_install_spelling_deps() {
  zem_install_packages libvoikko-dev voikko-fi locales || echo "libvoikko could not be installed: building without spelling and hyphenation"
}

# The spelling benchmark's peer: the spelling wrapper's list mode with its Voikko back end.
zem_install_spelling_bench_deps() {
  zem_install_packages enchant-2 libenchant-2-voikko
}

# What the screen reader walk of the end-to-end tests needs: a private session bus, the AT-SPI
# bus and registry, and an AT-SPI client for Python. Optional: the walk is skipped without them.
zem_install_a11y_deps() {
  zem_install_packages dbus-bin at-spi2-core python3-pyatspi
}
