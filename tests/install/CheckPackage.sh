#!/usr/bin/env bash
# Builds the Debian package from a finished build tree and checks it as an administrator's
# tools would see it: control fields, file list, that the extracted program finds every
# library it needs, and lintian without errors.
#   CheckPackage.sh BUILD-DIR SCRATCH-DIR HOMEPAGE
set -euo pipefail
build=$1 scratch=$2 homepage=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
shopt -s nullglob
packages=("$scratch"/veltrano_*_"$(dpkg --print-architecture)".deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one veltrano_<version>_<arch>.deb, found: ${packages[*]:-none}"; exit 1; }
deb=${packages[0]}

fail() { echo "FAIL: $*"; exit 1; }
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = veltrano ] || fail "Package: $(field Package)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage: $(field Homepage)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
# Computed from the binaries: this release's Qt libraries, whatever they are called here.
depends=$(field Depends)
names=" $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | tr '\n' ' ') "
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6 libqt6printsupport6 \
  libc6; do
  [[ "$names" == *" $library "* || "$names" == *" ${library}t64 "* ]] ||
    fail "Depends lacks $library: $depends"
done

# Every file the package carries, and nothing else.
expected=$(sort <<'LIST'
./usr/bin/veltrano
./usr/lib/veltrano/libveltrano_common.so
./usr/lib/veltrano/libveltrano_access.so
./usr/lib/veltrano/libveltrano_charts.so
./usr/lib/veltrano/libveltrano_figures.so
./usr/lib/veltrano/libveltrano_screen.so
./usr/lib/veltrano/libveltrano_widgets.so
./usr/lib/veltrano/veltrano_doppler_screen.so
./usr/lib/veltrano/veltrano_figure_export.so
./usr/lib/veltrano/veltrano_momentum_screen.so
./usr/share/applications/example.veltrano.Veltrano.desktop
./usr/share/doc/veltrano/changelog.gz
./usr/share/doc/veltrano/copyright
./usr/share/icons/hicolor/128x128/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/16x16/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/24x24/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/256x256/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/32x32/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/48x48/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/64x64/apps/example.veltrano.Veltrano.png
./usr/share/icons/hicolor/scalable/apps/example.veltrano.Veltrano.svg
./usr/share/man/man1/veltrano.1.gz
./usr/share/metainfo/example.veltrano.Veltrano.metainfo.xml
LIST
)
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$expected" != "$actual" ]; then
  diff <(echo "$expected") <(echo "$actual") || true
  fail "file list differs (< expected, > packaged)"
fi

# The program and its plugins, as unpacked, find every library they need.
dpkg-deb --extract "$deb" "$scratch/root"
for binary in usr/bin/veltrano usr/lib/veltrano/veltrano_momentum_screen.so \
  usr/lib/veltrano/veltrano_doppler_screen.so usr/lib/veltrano/veltrano_figure_export.so; do
  if ldd "$scratch/root/$binary" | grep "not found"; then
    fail "$binary: libraries not found"
  fi
done

# A link clicked in a browser, a PDF reader or a mail opens in Veltrano: once the menu entry
# is in the desktop database (dpkg's trigger puts it there on an installed system), the
# desktop names it as the handler of veltrano: links. A home of its own keeps the user's
# choices out of the answer.
update-desktop-database "$scratch/root/usr/share/applications"
mkdir -p "$scratch/home/config" "$scratch/home/data"
handler=$(env -i PATH="$PATH" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
  XDG_DATA_HOME="$scratch/home/data" XDG_DATA_DIRS="$scratch/root/usr/share" \
  xdg-mime query default x-scheme-handler/veltrano)
[ "$handler" = example.veltrano.Veltrano.desktop ] ||
  fail "veltrano: links are handled by '$handler', not by the menu entry"

lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | tee "$scratch/lintian.log" ||
  fail "lintian reports errors"
! grep -q '^E:' "$scratch/lintian.log" || fail "lintian reports errors"
echo "package valid: $(basename "$deb")"
