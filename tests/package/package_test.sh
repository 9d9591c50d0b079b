#!/usr/bin/env bash
# Checks the Debian package the build tree made, unpacked into a throwaway root as dpkg would lay it
# out: its control fields, its file list, the desktop entry, the AppStream metainfo, the man page,
# and the installed program itself, started headless from that root.
#   package_test.sh CHECK DEB SOURCE_DIR APP_ID VERSION
set -euo pipefail
check=$1 deb=$2 source_dir=$3 app_id=$4 version=$5

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[[ -f $deb ]] || { echo "FAIL: no package at $deb (cpack did not run?)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

data=usr/share/games/quorvel
desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
man_page=usr/share/man/man6/quorvel.6.gz
icon_sizes=(16 22 24 32 48 64 128 256 512)

field() { dpkg-deb --field "$deb" "$1"; }

check_fields() {
  [[ $(field Package) == quorvel ]] || fail "Package is '$(field Package)'"
  [[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', the project is $version"
  [[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
  [[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
  local depends
  depends=$(field Depends)
  # Qt and the C library come from dpkg-shlibdeps reading the program; the voice's libraries are
  # opened at run time and must be named by hand.
  for lib in libc6 libqt6core6 libqt6widgets6 libqt6charts6 zlib1g libisal2 libsdl2-2.0-0 libmpg123-0; do
    grep -Eq "(^|, )$lib( \(|,|\$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
  done
}

check_files() {
  local expected=(usr/games/quorvel usr/lib/games/quorvel/quorvel-protocol.so "$data/data0.qvl" "$data/help/index.html" "$desktop" "$metainfo"
    usr/share/icons/hicolor/scalable/apps/quorvel.svg usr/share/icons/hicolor/symbolic/apps/quorvel-symbolic.svg
    "$man_page" usr/share/doc/quorvel/copyright usr/share/doc/quorvel/changelog.gz)
  for size in "${icon_sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png"); done
  for f in "${expected[@]}"; do [[ -f $root/$f ]] || fail "missing /$f"; done
  [[ -x $root/usr/games/quorvel ]] || fail "/usr/games/quorvel is not executable"
  # Qt Charts comes with the protocol window's module, which the program opens from beside its
  # installation; the module's libraries are all there and it offers its entry.
  local module=$root/usr/lib/games/quorvel/quorvel-protocol.so out
  ! readelf -d "$root/usr/games/quorvel" | grep -q 'libQt6Charts' || fail "the program links Qt Charts itself"
  if [[ -f $module ]]; then
    out=$(python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).quorvel_protocol_window_maker' "$module" 2>&1) ||
      fail "the protocol window's module does not open: $out"
  fi

  # Nothing outside the places the package owns, and no file of the build tree's paths.
  local stray
  stray=$(cd "$root" && find . -type f | sed 's|^\./||' |
    grep -Ev "^(usr/games/quorvel|usr/lib/games/quorvel/quorvel-protocol.so|$data/.+|usr/share/(applications|metainfo|man/man6|doc/quorvel)/[^/]+|usr/share/icons/hicolor/[^/]+/apps/[^/]+)\$" || true)
  [[ -z $stray ]] || fail "files outside the package's places: $stray"

  # Each PNG is as large as the folder it lies in says (width and height from the PNG header).
  for size in "${icon_sizes[@]}"; do
    local png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png dims
    [[ -f $png ]] || continue
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ $dims == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $dims"
  done

  local copyright=$root/usr/share/doc/quorvel/copyright
  if [[ -f $copyright ]]; then
    head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "copyright is not in the machine-readable format"
    # The voice's licence asks for its speaker and collection to be credited.
    grep -q 'Chen Wang' "$copyright" && grep -q 'audio-cmn' "$copyright" || fail "copyright does not credit the voice"
  fi
  local changelog=$root/usr/share/doc/quorvel/changelog.gz
  [[ ! -f $changelog ]] || zcat "$changelog" | head -1 | grep -q "^quorvel ($version)" ||
    fail "changelog's newest entry is not $version: $(zcat "$changelog" | head -1)"
}

check_desktop() {
  local file=$root/$desktop report
  report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $report"
  # Hints pass; errors and warnings do not.
  ! grep -Eq ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
  local categories main
  categories=$(sed -n 's/^Categories=//p' "$file")
  main=$(tr ';' '\n' <<<"$categories" |
    grep -xE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
  [[ $main == Game ]] || fail "main categories are '$(echo $main)', want Game alone"
  local icon exec
  icon=$(sed -n 's/^Icon=//p' "$file")
  [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon is not in the package's hicolor theme"
  exec=$(sed -n 's/^Exec=//p' "$file" | awk '{print $1}')
  [[ -x $root/usr/games/$exec ]] || fail "Exec=$exec is not the installed program"
}

check_metainfo() {
  local file=$root/$metainfo report
  report=$(appstreamcli validate --no-net "$file" 2>&1) || fail "appstreamcli validate: $report"
  report=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $report"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$file" || fail "metainfo launches no $app_id.desktop"
  local newest
  newest=$(grep -o '<release version="[^"]*"' "$file" | head -1 | cut -d'"' -f2)
  [[ $newest == "$version" ]] || fail "metainfo's newest release is '$newest', the project is $version"
  # Every screenshot the metainfo names is a file kept in the repository, ready to be published.
  local shots
  shots=$(grep -o '<image[^>]*>[^<]*</image>' "$file" | sed 's|.*>\(.*\)</image>|\1|')
  [[ -n $shots ]] || fail "metainfo has no screenshot"
  for url in $shots; do
    [[ $url == https://* ]] || fail "screenshot $url is not https"
    [[ -f $source_dir/resources/screenshots/${url##*/} ]] || fail "screenshot ${url##*/} is not in resources/screenshots/"
  done
}

check_man_page() {
  local page=$root/$man_page warnings text
  # What lintian runs: any message on stderr is a fault in the page.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man could not format the page: $warnings"
  [[ -z $warnings ]] || fail "man page warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
  grep -q '^QUORVEL(6)' <<<"$text" || fail "the man page is not in section 6"
  # It tells where the installed game keeps its data: the paths this package installs.
  grep -q "/$data/data0.qvl" <<<"$text" || fail "the man page does not name /$data/data0.qvl"
}

check_program() {
  local home=$work/home shot=$work/shot.png out
  mkdir -p "$home"
  touch "$work/before"
  sleep 1
  local run=(env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
             XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy)
  out=$("${run[@]}" timeout 60 "$root/usr/games/quorvel" --screenshot "$shot" 2>&1) ||
    fail "the installed program did not take its screenshot: $out"
  if [[ -f $shot ]]; then
    [[ $(od -An -tx1 -N8 "$shot" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the screenshot is not a PNG"
    local width
    width=$(od -An -tu1 -j16 -N4 "$shot" | awk '{print (($1*256+$2)*256+$3)*256+$4}')
    ((width >= 400)) || fail "the screenshot is only $width pixels wide"
  else
    fail "no screenshot at $shot"
  fi
  local written
  written=$(find "$root" -newer "$work/before" -print)
  [[ -z $written ]] || fail "the program wrote into its installation: $written"
  out=$("${run[@]}" "$root/usr/games/quorvel" --version) && [[ $out == "quorvel $version" ]] ||
    fail "--version printed '$out'"

  # The program reads the container of its own installation, whatever else may be installed on
  # this machine: with that one damaged, it reports just what it reports when pointed at it.
  local container=$root/$data/data0.qvl own named
  [[ -f $container ]] || { fail "no container at /$data/data0.qvl"; return; }
  truncate --no-create -s 1000000 "$container"
  own=$("${run[@]}" "$root/usr/games/quorvel" --inspect-container 2>&1) &&
    fail "the program read some other container than its installation's: $own"
  named=$("${run[@]}" "$root/usr/games/quorvel" --inspect-container "$container" 2>&1) || true
  [[ $own == "$named" ]] || fail "the program looked elsewhere for its container: '$own', not '$named'"
}

case $check in
  fields) check_fields ;;
  files) check_files ;;
  desktop) check_desktop ;;
  metainfo) check_metainfo ;;
  man-page) check_man_page ;;
  program) check_program ;;
  *) echo "unknown check: $check" >&2; exit 2 ;;
esac
((failures == 0)) || exit 1
echo "package $check: all checks passed"
