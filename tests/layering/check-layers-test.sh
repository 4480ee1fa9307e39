#!/usr/bin/env bash
# The layering check on small trees of its own: a clean tree passes, each planted violation fails with
# its file and include, a listed exception passes, and an exception that no longer occurs fails.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {  # a fresh tree with one file of each layer
    rm -rf "$tmp/t" && mkdir -p "$tmp/t"/{engine/math,engine/object,sdk,game/core,game/data,game/meta,game/ui/hub,game/battle/hud,apps}
    cd "$tmp/t"
    printf '#pragma once\nstruct V {};\n' >engine/math/V.h
    printf '#pragma once\n#include "engine/math/V.h"\n' >engine/object/O.h
    printf '#pragma once\n#include "engine/object/O.h"\n' >sdk/S.h
    printf '#pragma once\n#include "engine/math/V.h"\n#include "game/data/JsonRecord.h"\nstruct R {};\nSC_JSON_RECORD(R, a)\n' >game/meta/R.h
    printf '#pragma once\n' >game/data/JsonRecord.h
    printf '#include "game/meta/R.h"\n#include "game/core/C.h"\n' >game/data/D.cpp
    printf '#pragma once\n#include "engine/object/O.h"\n' >game/core/C.h
    printf '#pragma once\n#include "game/data/JsonRecord.h"\n' >game/meta/Sys.h
    printf '#include "game/meta/Sys.h"\n#include "game/ui/hub/Menu.h"\n' >game/ui/hub/Screen.cpp
    printf '#pragma once\n' >game/ui/hub/Menu.h
    printf '#include "game/battle/hud/Panel.h"\n' >game/ui/hub/Other.cpp
    printf '#pragma once\n' >game/battle/hud/Panel.h
    printf '#include "game/ui/hub/Menu.h"\n' >apps/main.cpp
    : >"$tmp/exceptions.txt"
}

expect() {  # expect <pass|fail> <text the output must hold> <what>
    local out status
    out=$(bash "$check" "$tmp/t" "$tmp/exceptions.txt" 2>&1); status=$?
    if { [ "$1" = pass ] && [ $status -ne 0 ]; } || { [ "$1" = fail ] && [ $status -eq 0 ]; } ||
       ! grep -qF -- "$2" <<<"$out"; then
        echo "FAIL: $3 (exit $status): $out"; failures=$((failures + 1))
    fi
}

tree; expect pass "no new violation" "a clean tree"
tree; echo '#include "game/meta/Sys.h"' >>engine/object/O.h
expect fail "layering R1: engine/object/O.h -> game/meta/Sys.h" "engine including game"
tree; echo '#include "apps/x.h"' >>sdk/S.h
expect fail "layering R1: sdk/S.h -> apps/x.h" "sdk including apps"
tree; echo '#include "engine/object/O.h"' >>game/meta/R.h
expect fail "layering R2: game/meta/R.h -> engine/object/O.h" "a record header including engine objects"
tree; echo '#include "game/meta/Sys.h"' >>game/data/D.cpp
expect fail "layering R3: game/data/D.cpp -> game/meta/Sys.h" "data including a system above it"
tree; echo '#include "game/ui/hub/Menu.h"' >>game/core/C.h
expect fail "layering R3: game/core/C.h -> game/ui/hub/Menu.h" "core including a screen"
tree; echo '#include "game/battle/hud/Panel.h"' >>game/meta/Sys.h
expect fail "layering R4: game/meta/Sys.h -> game/battle/hud/Panel.h" "a system including a screen"
tree; echo '#include "game/meta/Sys.h"' >>game/data/D.cpp; echo "game/data/D.cpp -> game/meta/Sys.h" >"$tmp/exceptions.txt"
expect pass "1 listed exceptions" "a listed exception"
tree; echo "game/data/D.cpp -> game/meta/Gone.h" >"$tmp/exceptions.txt"
expect fail "no longer occurs" "an exception that no longer occurs"

[ $failures -eq 0 ] && echo "layering check: all cases hold"
exit $failures
