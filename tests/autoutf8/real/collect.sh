#!/usr/bin/env bash
# Collects AutoUtf8Dll's test set of real text (realtext.py says what it
# holds and how it is cut) from the Debian packages that ship it, into
# SET_DIR; score.sh makes it in the build tree. Quick when the set there was
# made by the same scripts from the same packages (SET_DIR/stamp); a full
# collection takes about a minute.
#
#   bash tests/autoutf8/real/collect.sh SET_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
set_dir=${1:?usage: collect.sh SET_DIR}

# The packages the texts come from (scripts/setup.sh installs them), and
# the tools that label and score them.
packages=(skkdic skkdic-extra edict kanjidic kakasi-dic ddskk vim-runtime
  libpython3.11-testsuite libpython3.11-stdlib mecab-ipadic emacs-el nkf uchardet python3)
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "collect: missing packages: ${missing[*]} (scripts/setup.sh installs them)" >&2
  exit 2
fi

# The set depends on these scripts, the packages' versions and the
# copyright files there are (real UTF-8 comes from them too).
stamp=$({
  cat "$here/realtext.py" "$0"
  dpkg-query -W "${packages[@]}"
  printf '%s\n' /usr/share/doc/*/copyright
} | sha256sum | cut -d' ' -f1)
if [ -f "$set_dir/stamp" ] && [ "$(cat "$set_dir/stamp")" = "$stamp" ]; then
  echo "collect: the set in $set_dir is up to date"
  exit 0
fi

echo "collect: collecting the set of real text into $set_dir"
rm -rf "$set_dir" "$set_dir.new"
mkdir -p "$(dirname "$set_dir")"
python3 "$here/realtext.py" collect "$set_dir.new"
echo "$stamp" >"$set_dir.new/stamp"
mv "$set_dir.new" "$set_dir"
sed -n '/^Pieces dropped/,$p' "$set_dir/summary.txt"
