#!/usr/bin/env bash
# The layers the tree keeps, checked over its #include lines:
#   R1 engine/ and sdk/ include nothing from game/ or apps/.
#   R2 a record header (one that declares a JSON form: SC_JSON_RECORD, SC_JSON_ENUM or SC_JSON_CLOSED_ENUM)
#      includes only the standard library, engine/math, game/data/JsonRecord.h, game/data/JsonValue.h
#      (a member kept as JSON) and other record headers.
#   R3 game/core and game/data include from the rest of game/ only record headers.
#   R4 outside game/ui and game/battle/hud nothing includes a screen header (any other header there):
#      screens open through events.
# Usage: check-layers.sh [ROOT [EXCEPTIONS]]. An exception is a line "<file> -> <included file>"; one
# that no longer occurs fails too, so the list can only shrink.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
exceptions="${2:-$root/tests/layering/exceptions.txt}"
cd "$root"
[ -f "$exceptions" ] || exceptions=/dev/null

{
    grep -rlE '^\s*SC_JSON_(RECORD|RECORD_DERIVED|ENUM|CLOSED_ENUM)\(' --include='*.h' game 2>/dev/null | sed 's/^/R /' || true
    grep -vE '^\s*(#|$)' "$exceptions" | sed -E 's/\s+$//; s/^/X /' || true
    grep -rHE '^\s*#\s*include\s*"' --include='*.h' --include='*.cpp' --include='*.inc' engine sdk game apps 2>/dev/null |
        sed -E 's/^([^:]+):[^"]*"([^"]+)".*$/I \1 \2/' || true
} | awk -v list="$(basename "$exceptions")" '
    $1 == "R" { record[$2] = 1; next }
    $1 == "X" { line = substr($0, 3); allowed[line] = 1; next }
    $1 == "I" { file = $2; inc = $3; rule = ""
        if (file ~ /^(engine|sdk)\// && inc ~ /^(game|apps)\//) rule = "R1"
        else if (file ~ /^game\//) {
            if (file in record) {
                if (inc !~ /^engine\/math\// && inc != "game/data/JsonRecord.h" && inc != "game/data/JsonValue.h" && !(inc in record)) rule = "R2"
            } else if (file ~ /^game\/(core|data)\// && inc ~ /^game\// && inc !~ /^game\/(core|data)\// && !(inc in record)) rule = "R3"
            if (rule == "" && file !~ /^game\/(ui|battle\/hud)\// && inc ~ /^game\/(ui|battle\/hud)\// && !(inc in record)) rule = "R4"
        }
        if (rule != "") { edge = file " -> " inc; if (!(edge in seen)) { seen[edge] = rule; order[++n] = edge } }
    }
    END {
        bad = 0
        for (i = 1; i <= n; ++i) if (!(order[i] in allowed)) { print "layering " seen[order[i]] ": " order[i]; bad = 1 }
        kept = 0
        for (edge in allowed) {
            if (edge in seen) ++kept
            else { print "layering: the exception \"" edge "\" no longer occurs: remove it from " list; bad = 1 }
        }
        if (!bad) print "layering: " kept " listed exceptions, no new violation"
        exit bad
    }'
