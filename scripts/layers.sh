#!/usr/bin/env bash
# Prints how often each area of src/ includes each other area, and fails when an include runs upward, when one
# feature area includes another along a pair the table below does not name, when areas include each other round a
# circle, when a core file includes a header of QtWidgets or QtPrintSupport, or when the built core library needs a
# symbol of either.
#
# Usage: scripts/layers.sh [libdongmun_core.so]   (without it, the newest one in a build folder of the checkout)
#
# Floors, lowest first: platform < common < data < members < the feature areas < screen < app.
# src/tools (programs beside the main one) may use platform and common only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
core_library=${1:-}
[ -n "$core_library" ] && core_library=$(realpath -m "$core_library")
cd "$root/src"

floor() {
    case "$1" in
        platform) echo 0 ;;
        common) echo 1 ;;
        data) echo 2 ;;
        members) echo 3 ;;
        screen) echo 5 ;;
        app) echo 6 ;;
        tools) echo 6 ;;
        *) echo 4 ;;
    esac
}

# Between two feature areas an include runs only along a pair named here, "from to", one way: a new pair is a
# decision about the design, taken here and not by an include. (These are the pairs there are.)
feature_pairs="
addresses shell
books shell
dues print
dues shell
giro print
giro shell
print addresses
print shell
roster addresses
roster dues
roster shell
sms shell
transfer shell
"

# Areas that may include only the areas named after them.
only_includes="
tools platform common
"

# "from to" for every include of another area's header.
edges=$(grep -rHo --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]*/' . \
    | sed -E 's|^\./([^/]+)/[^:]*:.*"([a-z_]+)/$|\1 \2|' \
    | while read -r from to; do
        [ -d "$to" ] && [ "$to" != "$from" ] && echo "$from $to"
    done || true)

counts=$(echo "$edges" | sort | uniq -c)
areas=$(ls -d */ | tr -d / | sort)
echo "includes from area (row) to area (column):"
awk -v areas="$(echo $areas)" '
    { n[$2 " " $3] = $1 }
    END {
        count = split(areas, a, " ")
        printf "%-10s", ""
        for (j = 1; j <= count; ++j) printf " %9s", a[j]
        printf "\n"
        for (i = 1; i <= count; ++i) {
            printf "%-10s", a[i]
            for (j = 1; j <= count; ++j) printf " %9s", ((a[i] " " a[j]) in n) ? n[a[i] " " a[j]] : "."
            printf "\n"
        }
    }' <<<"$counts"

bad=0
feature_floor=$(floor feature)
while read -r from to; do
    [ -z "$from" ] && continue
    allowed=$(awk -v f="$from" '$1 == f { $1 = ""; print }' <<<"$only_includes")
    if [ -n "$allowed" ]; then
        case " $allowed " in *" $to "*) ;; *) echo "not allowed: $from includes $to (only$allowed)"; bad=1 ;; esac
    elif [ "$(floor "$to")" -gt "$(floor "$from")" ]; then
        echo "upward: $from includes $to"
        bad=1
    elif [ "$(floor "$to")" -eq "$feature_floor" ] && [ "$(floor "$from")" -eq "$feature_floor" ] \
        && ! grep -qxF "$from $to" <<<"$feature_pairs"; then
        echo "between feature areas without a pair in the table: $from includes $to"
        bad=1
    fi
done < <(echo "$edges" | sort -u)
# A pair nobody includes along any more is only told, so that the table can lose it.
while read -r from to; do
    [ -z "$from" ] && continue
    grep -qxF "$from $to" <<<"$edges" || echo "note: the table allows $from to include $to, which no file does"
done <<<"$feature_pairs"

# tsort names a circle on stderr when the edges hold one.
if ! loops=$(echo "$edges" | sort -u | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
    echo "a circle between areas:"
    echo "$loops" | sed -n "s/^tsort: //p" | sed "s/^-: input contains a loop:/circle through:/"
    bad=1
fi

# Core (everything outside */ui/, app/ and tools/) sees no widget and no printer: no header of QtWidgets or of
# QtPrintSupport (core paints on QPagedPaintDevice and reaches printers through print/printer_seam.h).
qt_headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
if [ ! -d "$qt_headers/QtWidgets" ] || [ ! -d "$qt_headers/QtPrintSupport" ]; then
    echo "Qt's headers are not found under $qt_headers: the core's includes cannot be checked"
    bad=1
else
    # A module's own headers; a name Gui or Core also has (QtWidgets forwards qaction.h ...) is theirs.
    module_names() {
        comm -23 <(ls "$qt_headers/$1" | sort -u) <(ls "$qt_headers/QtGui" "$qt_headers/QtCore" | sort -u)
        echo "$1"
    }
    widgets=$(module_names QtWidgets)
    printing=$(module_names QtPrintSupport)
    # file:header for every <...> include of core, told against both modules' names in one pass.
    found=$(grep -rHo --include='*.h' --include='*.cpp' --exclude-dir=ui --exclude-dir=app --exclude-dir=tools \
                -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>' . \
            | sed -E 's|^\./([^:]*):.*<([^>]+)>$|\1:\2|' \
            | awk -F: -v widgets="$(echo $widgets)" -v printing="$(echo $printing)" '
                BEGIN {
                    split(widgets, w, " "); for (i in w) isWidgets[w[i]] = 1
                    split(printing, p, " "); for (i in p) isPrinting[p[i]] = 1
                }
                {
                    name = $2; sub(/^[^\/]*\//, "", name)
                    module = index($2, "/") ? substr($2, 1, index($2, "/") - 1) : ""
                    if (module == "QtWidgets" || (name in isWidgets))
                        print "core sees widgets: " $1 " includes <" $2 ">"
                    else if (module == "QtPrintSupport" || (name in isPrinting))
                        print "core sees the printer: " $1 " includes <" $2 ">"
                }' || true)
    if [ -n "$found" ]; then
        echo "$found"
        bad=1
    fi

    # The built core library: it links neither module, and needs no class of theirs (QWidget, QApplication,
    # QPrinter ...), whatever way a header got in.
    if [ -z "$core_library" ]; then
        core_library=$(find "$root" -maxdepth 3 -name libdongmun_core.so -type f -printf '%T@ %p\n' 2>/dev/null \
                       | sort -rn | head -n 1 | cut -d' ' -f2- || true)
    fi
    if [ -z "$core_library" ] || [ ! -f "$core_library" ]; then
        echo "the core library is not built (no libdongmun_core.so in a build folder): its symbols are not checked"
    elif ! command -v nm >/dev/null || ! command -v objdump >/dev/null; then
        echo "nm or objdump (binutils) is not installed: the core library's symbols cannot be checked"
        bad=1
    else
        echo "core library checked: $core_library"
        if needed=$(objdump -p "$core_library" 2>/dev/null | awk '$1 == "NEEDED" { print $2 }' \
                    | grep -E '^libQt[0-9]*(Widgets|PrintSupport)\.'); then
            sed 's/^/the core library links /' <<<"$needed"
            bad=1
        fi
        classes=$(sed -n 's/^\(Q[A-Za-z0-9_]*\)$/\1/p' <<<"$widgets"$'\n'"$printing" | grep -v '^Qt' || true)
        if symbols=$(nm -D --undefined-only -C "$core_library" | grep -wF -f <(echo "$classes")); then
            echo "the core library needs widget or printer symbols, of" \
                 "$(grep -owF -f <(echo "$classes") <<<"$symbols" | sort -u | paste -sd ' '); the first of them:"
            sed -e 's/^ *U /  /' -e '10q' <<<"$symbols"
            bad=1
        fi
    fi
fi

[ "$bad" -eq 0 ] && echo "every include runs downward, with no circle, and core sees no widget and no printer"
exit "$bad"
