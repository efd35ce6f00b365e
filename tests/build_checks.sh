#!/bin/sh
# What the built programs really are, read off the files themselves.
# Usage: build_checks.sh CHECK TOOL FILE...
#   needed READELF PROGRAM...    no program needs libstdc++ or libm: each links only the C library
#   fortified NM PROGRAM...      each program calls the C library's checked formatting
#                                (__vsnprintf_chk), as an optimised GCC build against glibc with
#                                _FORTIFY_SOURCE does
#   probed OBJDUMP PROGRAM...    no function of a program grows the stack by more than 256 KiB
#                                without touching it in between: every larger frame is probed
#                                (x86 and x86-64: each `sub $N` or `lea -N` of the stack pointer
#                                counts, a probe, call or push at the stack pointer ends the run)
#   marked READELF OBJECT...     each object is marked for the CPU's indirect branch tracking and
#                                shadow stack (x86 -fcf-protection)
#   musl READELF PROGRAM...      each program is linked without glibc: no GNU ABI tag, which
#                                glibc's start files carry and musl's do not
set -eu
check=$1 tool=$2
shift 2
status=0
fail() {
  echo "$1"
  status=1
}
for file in "$@"; do
  case $check in
    needed)
      if "$tool" --dynamic --wide "$file" | grep -E '\(NEEDED\)' | grep -Eq 'libstdc\+\+|libm\.'; then
        fail "$file needs libstdc++ or libm: $("$tool" --dynamic --wide "$file" | grep NEEDED | tr -s ' ')"
      fi
      ;;
    fortified)
      if ! "$tool" "$file" 2>/dev/null | grep -q '__vsnprintf_chk'; then
        if ! "$tool" --dynamic "$file" 2>/dev/null | grep -q '__vsnprintf_chk'; then
          fail "$file calls no checked vsnprintf: not built with _FORTIFY_SOURCE"
        fi
      fi
      ;;
    probed)
      # The stack grows in steps; a store at the stack pointer (a probe: or or mov of 0), a call or
      # a push touches it. Read in address order, function by function, the steps since the last
      # touch must stay within the guard: Linux keeps 1 MiB below the stack, the probes assume a
      # quarter of it. Immediates in hex (GNU objdump) or decimal (LLVM's). A file that cannot be
      # disassembled shows no main.
      found=$("$tool" -d --no-show-raw-insn "$file" 2>&1 | awk -v guard=262144 '
        function value(text,   n, i) {
          if (text !~ /^0x/) return text + 0
          n = 0
          for (i = 3; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
          return n
        }
        # A function that grows the stack in a loop, up to a bound taken from the stack pointer
        # (GCC: lea -N(%rsp); clang: mov %rsp then sub $N), must probe in it.
        function looped_unprobed() {
          if (looped && !probes) printf "%s grows the stack in a loop unprobed\n", name
        }
        /^[0-9a-f]+ <.*>:$/ {
          looped_unprobed()
          name = $2; run = 0; looped = 0; probes = 0; last = ""
          if (name == "<main>:") seen = 1
          next
        }
        {
          insn = $0
          sub(/^[[:space:]]*[0-9a-f]+:[[:space:]]*/, "", insn)
          sub(/[[:space:]]*#.*$/, "", insn)
          step = 0
          if (insn ~ /^sub[lq]?[[:space:]]+\$(0x[0-9a-f]+|[0-9]+),[[:space:]]*%[er]sp$/) {
            step = insn; sub(/^sub[lq]?[[:space:]]+\$/, "", step); sub(/,.*/, "", step)
          } else if (insn ~ /^lea[lq]?[[:space:]]+-(0x[0-9a-f]+|[0-9]+)\(%[er]sp\),[[:space:]]*%[er]sp$/) {
            step = insn; sub(/^lea[lq]?[[:space:]]+-/, "", step); sub(/\(.*/, "", step)
          } else if (insn ~ /^(or|mov)[bwlq]?[[:space:]]+\$(0x)?0,[[:space:]]*(0x[0-9a-f]+|[0-9]+)?\(%[er]sp\)$/) {
            run = 0; probes = 1
          } else if (insn ~ /^(call|push)/) {
            run = 0
          } else if (insn ~ /^lea[lq]?[[:space:]]+-(0x[0-9a-f]+|[0-9]+)\(%[er]sp\),/ ||
                     (last ~ /^mov[lq]?[[:space:]]+%[er]sp,/ && insn ~ /^sub[lq]?[[:space:]]+\$/)) {
            # Below the red zone of 128 bytes only a bound points: a page or more.
            bound = insn; sub(/^[a-z]+[[:space:]]+[-$]*/, "", bound); sub(/[(,].*/, "", bound)
            if (value(bound) >= 4096) looped = 1
          }
          last = insn
          if (step != 0) {
            run += value(step)
            if (run > guard && !(name in told)) {
              told[name] = 1
              printf "%s grows the stack by %d bytes unprobed\n", name, run
            }
          }
        }
        END { looped_unprobed(); if (!seen) print "no main in the disassembly" }')
      if [ -n "$found" ]; then
        fail "$file: $(printf '%s' "$found" | tr '\n' ';')"
      fi
      ;;
    marked)
      if ! "$tool" --notes --wide "$file" | grep -Eq 'x86 feature: IBT, SHSTK'; then
        fail "$file is not marked for indirect branch tracking and shadow stack"
      fi
      ;;
    musl)
      if "$tool" --notes --wide "$file" | grep -q 'NT_GNU_ABI_TAG'; then
        fail "$file is linked with glibc's start files"
      fi
      ;;
    *)
      echo "no check $check" >&2
      exit 2
      ;;
  esac
done
exit $status
