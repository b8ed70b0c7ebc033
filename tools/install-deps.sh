#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need,
# and generates the locales the tests pin. Quiet and quick when all is there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev
    qtbase5-dev qttranslations5-l10n wx3.2-i18n libexpat1-dev openssl
    librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool poppler-utils imagemagick unzip
    locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

need_gen=0
for loc in fr_FR.UTF-8 en_US.UTF-8; do
    norm=$(echo "$loc" | tr '[:upper:]' '[:lower:]' | sed 's/-//g')
    if ! locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$norm"; then
        need_gen=1
        if ! grep -qx "$loc UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$loc UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    fi
done
if [ $need_gen -eq 1 ]; then
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
