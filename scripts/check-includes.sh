#!/usr/bin/env bash
# Checks the layer rules on every source file (docs/CONVENTIONS.md, "Layers and includes"):
# library headers only where their layer allows them, engine folders including only Core and
# the platform layers they link, back-end headers only inside Platform/ and tests, the Lua
# API only in AI/Script/, and AI/Script/'s headers only there and in the scripting system itself.
# Prints one line per breach and exits 1 when there is any; run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# The library header families, as extended regexes over the included name.
declare -A FAMILY=(
  [SDL]='^SDL2?/|^SDL(_[A-Za-z0-9_]+)?\.h$'
  [GL]='^GL/|^GLES[0-9]*/|^epoxy/|^EGL/'
  [AL]='^AL/|^(al|alc|alext|efx)\.h$'
  [sndfile]='^sndfile\.hh?$'
  [Bullet]='^bt[A-Z]|^(Bullet[A-Za-z]*|LinearMath)/'
  [inotify]='^sys/inotify\.h$'
  [tiff]='^tiff'
  [stb]='^stb[/_]'
  [Lua]='^(lua|lauxlib|lualib|luaconf)\.h(pp)?$'
)
# The families each platform layer wraps, and the platform layers each engine folder links (and
# its tests may use): read from cmake/layers.txt, the table the build links the systems from.
declare -A LAYER_LIBS=()
declare -A FOLDER_LAYERS=()
while read -r kind name rest; do
  case $kind in
    layer) LAYER_LIBS[$name]=$rest ;;
    folder | tests) FOLDER_LAYERS[$name]=$rest ;;
  esac
done < <(grep -E '^[a-z]' cmake/layers.txt)
# pkg-config names in bench/<program>.libs, as header families.
declare -A PKG_FAMILY=(
  [sdl2]=SDL [epoxy]=GL [openal]=AL [sndfile]=sndfile [bullet]=Bullet [libtiff-4]=tiff [lua5.2-c++]=Lua
)

breaches=0
breach() {
  echo "check-includes: $1:$2: $3"
  breaches=$((breaches + 1))
}

# Sets FAMILY_OF to the library family of the included `name`, empty for none.
family_of() {
  local family
  FAMILY_OF=""
  for family in "${!FAMILY[@]}"; do
    if [[ $1 =~ ${FAMILY[$family]} ]]; then
      FAMILY_OF=$family
      return
    fi
  done
}

# Sets ALLOWED to the library families `file` may include, space-delimited.
allowed_libs() {
  local file=$1 rest layer pkg
  local layers=""
  ALLOWED=" "
  case $file in
    Platform/*) rest=${file#Platform/}; layers=${rest%%/*} ;;
    AI/Script/*) ALLOWED=" Lua " ;;
    # Shared test helpers drive the layers' libraries directly (virtual pads, SDL events, sound files).
    Tests/Support/*) ALLOWED=" SDL sndfile " ;;
    Tests/Platform/*) rest=${file#Tests/Platform/}; layers=${rest%%/*} ;;
    Tests/*) rest=${file#Tests/}; rest=${rest%%/*}; layers=${FOLDER_LAYERS[$rest]:-} ;;
    bench/*)
      if [[ -f ${file%.*}.libs ]]; then
        while read -r pkg; do ALLOWED+="${PKG_FAMILY[$pkg]:-} "; done < "${file%.*}.libs"
      fi ;;
  esac
  for layer in $layers; do ALLOWED+="${LAYER_LIBS[$layer]:-} "; done
}

# Project headers: engine folders include Core, their own folder and the public (top-level)
# headers of the layers they link; platform layers include other layers, the failure check and the
# printed lines.
check_project_include() {
  local file=$1 line=$2 name=$3 top=${1%%/*}
  local target_top=${name%%/*} layer public=0
  if [[ $name == Platform/* ]]; then
    layer=${name#Platform/}
    [[ $layer == */*/* ]] || public=1
    layer=${layer%%/*}
  fi
  case $file in
    Platform/*)
      if [[ $target_top != Platform && $name != Core/Assert.h && $name != Core/Print.h ]]; then
        breach "$file" "$line" "\"$name\": a platform layer includes only Platform/, Core/Assert.h and Core/Print.h"
      fi ;;
    Core/Bootstrapper/*)
      if [[ $target_top == Platform && $public == 0 ]]; then
        breach "$file" "$line" "\"$name\" is a back-end header; outside Platform/ use the layer's top-level headers"
      fi ;;
    Core/* | AI/* | Physics/* | Graphics/* | Audio/* | Input/* | Networking/*)
      if [[ $target_top == Platform ]]; then
        if [[ $public == 0 ]]; then
          breach "$file" "$line" "\"$name\" is a back-end header; outside Platform/ use the layer's top-level headers"
        elif [[ " ${FOLDER_LAYERS[$top]} " != *" $layer "* ]]; then
          breach "$file" "$line" "\"$name\": $top/ does not link the $layer layer (links: ${FOLDER_LAYERS[$top]:-none})"
        fi
      elif [[ $name == Core/Bootstrapper/* ]]; then
        breach "$file" "$line" "\"$name\": only the bootstrapper and tests include Core/Bootstrapper/"
      elif [[ $name == AI/Script/* && $file != AI/Script/* && $file != AI/AILibraryInterface.* ]]; then
        # The Lua glue is the scripting system's own: the system at the top of AI/ starts, runs
        # and closes it, and the other AI rooms reach the engine's data through Core/.
        breach "$file" "$line" "\"$name\": AI/Script/ headers are included only in AI/Script/ and AI/AILibraryInterface"
      elif [[ $name =~ ^(AI|Physics|Graphics|Audio|Input|Networking)/[A-Za-z]+Messages\.h$ ||
              $name =~ ^Input/(Keyboard|Mouse|XboxControllerHub)\.h$ ||
              $name == Physics/Physics/PhysicsRayCast.h ]]; then
        # Message names are shared constants, the device records travel in the device messages
        # (Input/DeviceMessages.h reads them out), and the scripts' ray cast is the one service a
        # system calls in another.
        :
      elif [[ $target_top != Core && $target_top != "$top" && -e $name ]]; then
        breach "$file" "$line" "\"$name\": an engine system includes only Core/, its own folder and its layers"
      fi ;;
  esac
}

sources=()
while IFS= read -r file; do
  [[ -f $file ]] && sources+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- \
           'Core' 'AI' 'Physics' 'Graphics' 'Audio' 'Input' 'Networking' 'Platform' 'Tests' 'bench' |
         grep -E '\.(c|cc|cpp|h|hpp|inl)$')

current=""
while IFS=: read -r file line text; do
  [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([<\"])([^>\"]+) ]] || continue
  name=${BASH_REMATCH[2]}
  quote=${BASH_REMATCH[1]}
  if [[ $file != "$current" ]]; then
    current=$file
    allowed_libs "$file"
  fi
  family_of "$name"
  if [[ -n $FAMILY_OF ]]; then
    if [[ $ALLOWED != *" $FAMILY_OF "* ]]; then
      breach "$file" "$line" "<$name> is a $FAMILY_OF header, not allowed here (library headers stay in the layer that wraps them; see docs/CONVENTIONS.md)"
    fi
  elif [[ $quote == '"' ]]; then
    check_project_include "$file" "$line" "$name"
  fi
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include' "${sources[@]}" || true)

# The Lua API itself, not only its headers, stays in AI/Script/: a header there may bring <lua.h>
# along to any file that includes it.
engine_sources=(/dev/null)
for file in "${sources[@]}"; do
  if [[ $file =~ ^(Core|AI|Physics|Graphics|Audio|Input|Networking)/ && $file != AI/Script/* ]]; then
    engine_sources+=("$file")
  fi
done
while IFS=: read -r file line text; do
  breach "$file" "$line" "the Lua API is used only in AI/Script/ (see docs/CONVENTIONS.md)"
done < <(grep -nHE '\b(lua|luaL|LUA)_[A-Za-z]' "${engine_sources[@]}" || true)

if [[ $breaches -ne 0 ]]; then
  echo "check-includes: FAILED: $breaches breach(es) of the layer rules"
  exit 1
fi
echo "check-includes: layer rules hold (${#sources[@]} files)"
