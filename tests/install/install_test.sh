#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed batch program
# from there: it must find its catalogue in share/strovia/ and compute what
# the build tree's program computes.
set -euo pipefail
build=$1
built_cli=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for file in bin/strovia-cli \
  share/strovia/DEFAULT.DAT share/strovia/resources.zip share/strovia/ReleaseInfo.txt \
  share/strovia/brevald_ag_eula.pdf share/strovia/COPYING share/strovia/licence-information.md \
  share/strovia/examples/pick_and_place.qxc share/strovia/Tutorial/Tutorial.pdf \
  share/applications/example.brevald.Strovia.desktop \
  share/icons/hicolor/scalable/apps/example.brevald.Strovia.svg \
  share/metainfo/example.brevald.Strovia.metainfo.xml \
  share/mime/packages/example.brevald.Strovia.xml; do
  if [[ ! -f $prefix/$file ]]; then
    echo "not installed: $file"
    status=1
  fi
done
if ls "$prefix"/share/strovia/Kavrel_*.dat >/dev/null 2>&1; then :; else
  echo "not installed: share/strovia/Kavrel_*.dat"
  status=1
fi
((status == 0)) || exit 1

# Away from the build tree, so nothing there can be found by accident.
cd "$prefix"
example=$prefix/share/strovia/examples/pick_and_place.qxc
installed=$("$prefix/bin/strovia-cli" analyze "$example" --json)
reference=$("$built_cli" analyze "$example" --json)
if [[ $installed != *'"cycle"'* ]]; then
  echo "installed strovia-cli analyze printed no cycle: $installed"
  exit 1
fi
if [[ $installed != "$reference" ]]; then
  echo "the installed and the built strovia-cli disagree"
  diff <(echo "$reference") <(echo "$installed") | head -20
  exit 1
fi

# The file types register: the MIME database built from the installed
# package maps both extensions.
update-mime-database "$prefix/share/mime" >/dev/null
for pair in 'application/x-strovia-design:*.qxc' 'application/x-strovia-test:*.qxt'; do
  if ! grep -qF ":$pair" "$prefix/share/mime/globs2"; then
    echo "no MIME glob $pair"
    exit 1
  fi
done
echo "installed into $prefix and analysed $example"
