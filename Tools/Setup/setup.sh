#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are missing, and the copy-paste
# detector of check-size.py.
# Idempotent and quiet; costs one dpkg-query when everything is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/debian-packages.txt" | grep -v '^$')
missing=()
sudo_cmd=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The copy-paste detector of check-size.py, from the npm registry at the version its lock pins.
cpd="$here/cpd"
if ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
if [[ ! -x "$cpd/node_modules/.bin/jscpd" || "$cpd/package-lock.json" -nt "$cpd/node_modules/.package-lock.json" ]]; then
  echo "setup: installing the copy-paste detector (npm ci in $cpd)"
  npm ci --prefix "$cpd" --no-audit --no-fund --loglevel=error >/dev/null
fi
