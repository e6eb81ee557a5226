#!/usr/bin/env bash
# The files that go to the desktop, to software centres and to man, checked by
# the tools that read them, and against the project's version.
#
#   tests/pakning_valider.sh KILDEMAPPE VERSION
set -uo pipefail

kilde=$1
version=$2
desktop=$kilde/packaging/rundbordet.desktop
metainfo=$kilde/packaging/dk.rundbordet.Rundbordet.metainfo.xml
fejl=0
fejl() { echo "FEJL: $*" >&2; fejl=$((fejl + 1)); }

for v in desktop-file-validate appstreamcli groff; do
  command -v "$v" >/dev/null || { echo "FEJL: $v mangler (scripts/install-deps installerer det)" >&2; exit 1; }
done

# Hints and warnings count: a key the desktop ignores is a fault all the same.
if ! ud=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$ud" ]; then
  fejl "desktop-file-validate: $ud"
fi

# Infos count too: a missing content rating is only an info, yet software
# centres hide or flag an application without one.
if ! ud=$(appstreamcli validate --no-net "$metainfo" 2>&1) || grep -Eq '^[IWE]:' <<<"$ud"; then
  fejl "appstreamcli validate: $ud"
fi

for side in "$kilde"/packaging/man/*.1; do
  # troff reports a warning but still exits 0.
  ud=$(groff -ww -man -z "$side" 2>&1)
  [ -z "$ud" ] || fejl "groff om $(basename "$side"): $ud"
  grep -q "^\.TH .*\"Rundbordet $version\"" "$side" \
    || fejl "$(basename "$side") nævner ikke Rundbordet $version i .TH"
done

# A new version needs its release entry, or software centres show the old one.
grep -q "<release version=\"$version\"" "$metainfo" \
  || fejl "$(basename "$metainfo") har ingen <release version=\"$version\">"

# The metainfo names the desktop entry it belongs to, and the file types it
# claims are the ones the desktop entry opens.
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$kilde/packaging/$launchable" ] || fejl "launchable '$launchable' findes ikke i packaging/"
typer_desktop=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
typer_metainfo=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)
[ "$typer_desktop" = "$typer_metainfo" ] \
  || fejl "filtyper: desktop [$(echo $typer_desktop)] mod metainfo [$(echo $typer_metainfo)]"

if [ $fejl -gt 0 ]; then
  echo "$fejl fejl" >&2
  exit 1
fi
echo "Skrivebordsfil, metainfo og manualsider er i orden"
