#!/usr/bin/env bash
# Checks the printed-line rules (docs/CONVENTIONS.md, "Errors and printed lines"): engine code
# prints only through Core/Print.h, never with the C or C++ streams directly, and every system
# name that becomes a line's prefix (listener tables, refused messages, device records) is one of
# the areas Core/Print.h lists. Tests, tools, benchmarks and fuzz targets are not engine code.
# Prints one line per breach and exits 1 when there is any; run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

breaches=0
breach() {
  echo "check-prints: $1:$2: $3"
  breaches=$((breaches + 1))
}

sources=()
while IFS= read -r file; do
  # The helper itself is the one writer.
  [[ -f $file && $file != Core/Print.cpp ]] && sources+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- \
           'Core' 'AI' 'Physics' 'Graphics' 'Audio' 'Input' 'Networking' 'Platform' |
         grep -E '\.(c|cc|cpp|h|hpp|inl)$')

# Direct writes: the printf family and puts to stdout, the C++ streams, and the stdio calls that
# take the standard streams by name. Comments are left out.
direct='(^|[^A-Za-z0-9_.>])(std::)?(printf|vprintf|puts|putchar|perror)[[:space:]]*\('
direct+='|std::(cout|cerr|clog|wcout|wcerr|print|println)\b'
direct+='|\b(fprintf|vfprintf|fputs|fputc|putc|fwrite|fflush)[[:space:]]*\(.*\bstd(out|err)\b'
while IFS=: read -r file line text; do
  code=${text%%//*}
  if [[ $code =~ $direct ]]; then
    breach "$file" "$line" "prints directly; use Print(PrintArea::..., ...) or, for a fixed text, PrintRaw (Core/Print.h)"
  fi
done < <(grep -nHE "$direct" "${sources[@]}" || true)

# The areas, as Core/Print.cpp spells them.
areas=" $(sed -n '/^const char\* PrintAreaName/,/^}/p' Core/Print.cpp | sed -nE 's/.*return "([A-Za-z0-9]+)";.*/\1/p' |
  tr '\n' ' ') "
if [[ $areas == "  " ]]; then
  echo "check-prints: FAILED: no area names found in Core/Print.cpp"
  exit 1
fi

# System names written as a line's prefix: the first string of a listener table (on its line or
# the next), of an argument check or refused-message report, and the last of a device-record read.
names() {
  grep -nHE '(MakeListenerTable|ArgumentsFit|Report(Refused|Ignored)Message)\("' "${sources[@]}" |
    sed -nE 's/^([^:]+):([0-9]+):.*(MakeListenerTable|ArgumentsFit|Report(Refused|Ignored)Message)\("([A-Za-z0-9]*)".*/\1:\2:\5/p'
  grep -nHA1 -E 'MakeListenerTable\($' "${sources[@]}" |
    sed -nE 's/^([^:]+)-([0-9]+)-[[:space:]]*"([A-Za-z0-9]*)".*/\1:\2:\3/p'
  grep -nHoE 'FromMessage\([^;]*"[A-Za-z0-9]*"\)' "${sources[@]}" |
    sed -nE 's/^([^:]+):([0-9]+):.*"([A-Za-z0-9]*)"\)$/\1:\2:\3/p'
}
while IFS=: read -r file line name; do
  if [[ $areas != *" $name "* ]]; then
    breach "$file" "$line" "\"$name\" is not an area of Core/Print.h; printed lines start with one"
  fi
done < <(names)

if [[ $breaches -ne 0 ]]; then
  echo "check-prints: FAILED: $breaches line(s) print outside Core/Print.h or under no area"
  exit 1
fi
echo "check-prints: every line goes through Core/Print.h (${#sources[@]} files)"
