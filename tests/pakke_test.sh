#!/usr/bin/env bash
# Unpacks the Debian package into a throw-away root, as dpkg would lay it out,
# and runs both programs from there: the package must hold what it promises and
# its programs must start without the build tree.
#
#   tests/pakke_test.sh build-pakke/rundbordet_2.0_amd64.deb [VERSION]
#
# Every check runs even when an earlier one fails; the exit status is the
# number of failed checks (capped at 1).
set -uo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "Brug: $0 PAKKE.deb [VERSION]" >&2
  exit 2
fi
deb=$1
version=${2:-$(dpkg-deb -f "$deb" Version)}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fejl=0
fejl() { echo "FEJL: $*" >&2; fejl=$((fejl + 1)); }
ok() { echo "ok: $*"; }

dpkg-deb -x "$deb" "$root" || { echo "FEJL: dpkg-deb -x $deb" >&2; exit 1; }

# dpkg-shlibdeps must have seen both programs: the converter's Qt Core and the
# window program's Qt Widgets both belong in Depends, and so does the process
# that renders the information window's pages, which the web engine's library
# itself does not pull in; so do zlib and zstd, which unpack PGN files.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6widgets6 libqt6webenginecore6-bin libzstd1 zlib1g; do
  if [[ ",$depends," =~ [,\ ]$p[\ ,\(] ]]; then ok "Depends nævner $p"; else fejl "Depends mangler $p: $depends"; fi
done

for f in usr/bin/rundbordet usr/bin/rundbordet-konverter; do
  if [ -x "$root/$f" ]; then ok "$f"; else fejl "$f mangler eller kan ikke køres"; fi
  # Debian forbids a run path; one left over from the build tree would load
  # the build's libraries, or none.
  if [ -x "$root/$f" ] && readelf -d "$root/$f" 2>/dev/null | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fejl "$f har en run path: $(readelf -d "$root/$f" | grep -E 'RPATH|RUNPATH')"
  fi
done

# The information window's browser is a library the program loads when the
# window first shows; it is looked for under the prefix's library folder.
browser=$(find "$root/usr/lib" -path '*/rundbordet/rundbordet-browser.so' 2>/dev/null | head -n 1)
if [ -n "$browser" ]; then ok "${browser#$root/}"; else fejl "rundbordet-browser.so mangler under usr/lib"; fi

desktop=$root/usr/share/applications/rundbordet.desktop
metainfo=$root/usr/share/metainfo/dk.rundbordet.Rundbordet.metainfo.xml
ikon=$root/usr/share/icons/hicolor/scalable/apps/rundbordet.svg
for f in "$desktop" "$metainfo" "$ikon"; do
  if [ -s "$f" ]; then ok "${f#"$root"/}"; else fejl "${f#"$root"/} mangler"; fi
done
if [ -f "$desktop" ]; then
  if ud=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$ud" ]; then ok "desktop-file-validate"
  else fejl "desktop-file-validate: $ud"; fi
fi
if [ -f "$metainfo" ]; then
  if ud=$(appstreamcli validate --no-net "$metainfo" 2>&1); then ok "appstreamcli validate"
  else fejl "appstreamcli validate: $ud"; fi
fi

for side in rundbordet rundbordet-konverter; do
  man=$root/usr/share/man/man1/$side.1
  if [ -f "$man.gz" ]; then tekst=$(zcat "$man.gz")
  elif [ -f "$man" ]; then tekst=$(cat "$man")
  else fejl "manualsiden $side.1 mangler"; continue; fi
  advarsler=$(printf '%s\n' "$tekst" | groff -ww -man -z 2>&1)
  if [ -z "$advarsler" ]; then ok "manualsiden $side.1"; else fejl "groff om $side.1: $advarsler"; fi
done

# The programs run with a data root of their own, never the caller's.
export RUNDBORDETMAPPE=$root/data HOME=$root/hjem
mkdir -p "$HOME"

konverter=$root/usr/bin/rundbordet-konverter
ud=$("$konverter" --hjaelp 2>&1); kode=$?
if [ $kode -eq 0 ] && grep -q '^Brug: rundbordet-konverter' <<<"$ud"; then ok "rundbordet-konverter --hjaelp"
else fejl "rundbordet-konverter --hjaelp gav $kode: $ud"; fi

# A position there and back: the installed converter reads and writes files.
fen='r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1'
if "$konverter" opstilling "$fen" "$root/stilling.rec" >/dev/null 2>&1 \
   && tilbage=$("$konverter" fen "$root/stilling.rec" 2>&1) && [ "$tilbage" = "$fen" ]; then
  ok "rundbordet-konverter opstilling og fen"
else
  fejl "FEN gennem en opstillingsfil kom tilbage som '${tilbage:-}'"
fi

# Without --version the program would open its window and wait; the time
# limit turns that into a failure instead of a hang.
ud=$(QT_QPA_PLATFORM=offscreen timeout -k 5 60 "$root/usr/bin/rundbordet" --version 2>&1); kode=$?
if [ $kode -eq 0 ] && grep -qF -- "$version" <<<"$ud"; then ok "rundbordet --version: $(grep -F -- "$version" <<<"$ud" | head -n 1)"
elif [ $kode -eq 124 ] || [ $kode -eq 137 ]; then fejl "rundbordet --version sluttede ikke inden 60 s (åbnede vinduet?): $ud"
else fejl "rundbordet --version gav $kode og ikke $version: $ud"; fi

if [ $fejl -gt 0 ]; then
  echo "$fejl fejl i $deb" >&2
  exit 1
fi
echo "Pakken $deb er i orden"
