#!/usr/bin/env bash
# Remakes AutoUtf8Dll's text model (TextModelTables.cpp) from the real text
# that Debian's packages ship: installs them where they are missing, then
# counts them (make-model.py says which text and how). The model is checked
# in; run this only to remake it.
#
#   bash plugins/autoutf8/make-model.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=(python3 manpages-ja debian-reference-ja developers-reference-ja debian-policy-ja gimp-help-ja enamdict
  manpages-de manpages-fr manpages-es manpages-it manpages-pt-br manpages-pl manpages-ru
  manpages-el manpages-cs manpages-hu)
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -q >/dev/null
  sudo_if_needed apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
python3 "$here/make-model.py"
