#!/usr/bin/env bash
# Prints how often each area of src/ includes each other area, and fails when an include runs upward or two
# areas of one floor include each other (directly or round a longer circle), or when a core file includes a header
# of QtWidgets (or of QtPrintSupport outside the files allowed below).
#
# Floors, lowest first: platform < common < data < members < the feature areas < screen < app.
# src/tools (programs beside the main one) may use platform and common only.
set -euo pipefail
cd "$(dirname "$0")/../src"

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

# "from to" for every include of another area's header.
edges=$(grep -rHo --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]*/' . \
    | sed -E 's|^\./([^/]+)/[^:]*:.*"([a-z_]+)/$|\1 \2|' \
    | while read -r from to; do
        [ -d "$to" ] && [ "$to" != "$from" ] && echo "$from $to"
    done || true)

counts=$(echo "$edges" | sort | uniq -c)
areas=$(ls -d */ | tr -d / | sort)
echo "includes from area (row) to area (column):"
printf '%-10s' ''
for to in $areas; do printf ' %9s' "$to"; done
printf '\n'
for from in $areas; do
    printf '%-10s' "$from"
    for to in $areas; do
        n=$(echo "$counts" | awk -v f="$from" -v t="$to" '$2 == f && $3 == t { print $1 }')
        printf ' %9s' "${n:-.}"
    done
    printf '\n'
done

bad=0
while read -r from to; do
    [ -z "$from" ] && continue
    if [ "$from" = tools ]; then
        case "$to" in platform|common) ;; *) echo "not allowed: tools includes $to"; bad=1 ;; esac
    elif [ "$(floor "$to")" -gt "$(floor "$from")" ]; then
        echo "upward: $from includes $to"
        bad=1
    fi
done < <(echo "$edges" | sort -u)

# tsort names a circle on stderr when the edges hold one.
if ! loops=$(echo "$edges" | sort -u | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
    echo "a circle between areas:"
    echo "$loops" | sed -n "s/^tsort: //p" | sed "s/^-: input contains a loop:/circle through:/"
    bad=1
fi

# Core (everything outside */ui/, app/ and tools/) sees no widget: no QtWidgets header at all, and QtPrintSupport
# only in the files named here, which still print to a QPrinter themselves until the printer moves behind a seam.
printer_files="print/print_job.cpp print/printer_offset.cpp"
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
    while IFS=: read -r file header; do
        [ -z "$file" ] && continue
        file=${file#./}
        name=${header#*/}
        module=${header%%/*}
        [ "$module" = "$header" ] && module=
        if [ "$module" = QtWidgets ] || grep -qxF "$name" <<<"$widgets"; then
            echo "core sees widgets: $file includes <$header>"
            bad=1
        elif [ "$module" = QtPrintSupport ] || grep -qxF "$name" <<<"$printing"; then
            case " $printer_files " in
                *" $file "*) ;;
                *) echo "core sees the printer outside $printer_files: $file includes <$header>"; bad=1 ;;
            esac
        fi
    done < <(grep -rHo --include='*.h' --include='*.cpp' --exclude-dir=ui --exclude-dir=app --exclude-dir=tools \
                 -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>' . \
             | sed -E 's|^([^:]*):.*<([^>]+)>$|\1:\2|' || true)
fi

[ "$bad" -eq 0 ] && echo "every include runs downward, with no circle, and core sees no widget"
exit "$bad"
