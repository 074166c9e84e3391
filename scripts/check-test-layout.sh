#!/usr/bin/env bash
# Checks that the tests mirror the source tree (docs/CONVENTIONS.md, "Where a test goes"): every
# Tests/D/NameTest.cpp tests a source D/Stem.cpp or D/Stem.h, Name being Stem or Stem followed by
# an aspect (StemAspect: "LoaderRejection" of Loader, "ModelManagerGl" of ModelManager). The
# renderer's folders drop their long prefix (Tests/Graphics/X mirrors Graphics/X,
# Graphics/RenderInterface/DirectX/X or Graphics/RenderInterface/DirectX/DirectX10/X), and
# Tests/Tools/ mirrors tools/. The whole-game scenarios below test no one source.
# Prints one line per stray test and exits 1 when there is any; run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# The whole engine or the game's executable with the game's content: no one source is their subject.
scenarios=(
  Tests/Game/ContentEndsTest.cpp
  Tests/Game/ArchetypeSpritesTest.cpp
  Tests/Game/ContentClassTest.cpp
  Tests/Game/ContentReadersTest.cpp
  Tests/Game/EngineShutDownTest.cpp
  Tests/Game/FramePictureTest.cpp
  Tests/Game/GameContentTest.cpp
  Tests/Game/GameFlowTest.cpp
  Tests/Game/HostileScriptsTest.cpp
  Tests/Game/LevelContentTest.cpp
  Tests/Game/LevelRunTest.cpp
  Tests/Game/LongSessionTest.cpp
  Tests/Game/MalformedMessagesTest.cpp
  Tests/Game/MatchScenarioTest.cpp
  Tests/Game/MenuScenarioTest.cpp
  Tests/Game/PotatoScenarioTest.cpp
  Tests/Game/SmokeTest.cpp
  Tests/Game/SoakTest.cpp
)

strays=0
stray() {
  echo "check-test-layout: $1: $2"
  strays=$((strays + 1))
}

# Prints the source folders a test folder `dir` (relative to Tests/) may mirror, one a line.
mirrored_folders() {
  local dir=$1
  case $dir in
    Graphics | Graphics/*)
      local rest=${dir#Graphics}
      echo "Graphics$rest"
      echo "Graphics/RenderInterface/DirectX$rest"
      echo "Graphics/RenderInterface/DirectX/DirectX10$rest" ;;
    Tools | Tools/*) echo "tools${dir#Tools}" ;;
    *) echo "$dir" ;;
  esac
}

# True when the test name `name` (without "Test") is the stem of a source in `folder`, or that
# stem followed by an aspect that starts with a capital.
mirrors_source_in() {
  local name=$1 folder=$2 source stem
  [[ -d $folder ]] || return 1
  for source in "$folder"/*.cpp "$folder"/*.h; do
    [[ -f $source ]] || continue
    stem=${source##*/}
    stem=${stem%.*}
    if [[ $name == "$stem" || ($name == "$stem"* && ${name:${#stem}:1} == [A-Z]) ]]; then
      return 0
    fi
  done
  return 1
}

tests=()
while IFS= read -r file; do
  [[ -f $file ]] && tests+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- 'Tests/*Test.cpp')

for file in "${tests[@]}"; do
  if [[ " ${scenarios[*]} " == *" $file "* ]]; then
    continue
  fi
  rel=${file#Tests/}
  dir=${rel%/*}
  name=${rel##*/}
  name=${name%Test.cpp}
  found=0
  while IFS= read -r folder; do
    if mirrors_source_in "$name" "$folder"; then
      found=1
      break
    fi
  done < <(mirrored_folders "$dir")
  if [[ $found == 0 ]]; then
    stray "$file" "no source $(mirrored_folders "$dir" | head -1)/$name.{cpp,h} (or a shorter stem of its name) for it to mirror; see docs/CONVENTIONS.md"
  fi
done

# A scenario that went away leaves its name behind; the list stays exact.
for file in "${scenarios[@]}"; do
  [[ -f $file ]] || stray "$file" "listed as a whole-game scenario but missing; drop it from scripts/check-test-layout.sh"
done

if [[ $strays -ne 0 ]]; then
  echo "check-test-layout: FAILED: $strays test file(s) out of place"
  exit 1
fi
echo "check-test-layout: every test mirrors its source (${#tests[@]} files)"
