#!/bin/sh
# What the built programs really are, read off the files themselves.
# Usage: build_checks.sh CHECK TOOL FILE...
#   needed READELF PROGRAM...    no program needs libstdc++ or libm: each links only the C library
#   fortified NM PROGRAM...      the programs format through the C library's checked calls, as
#                                an optimised GCC build against glibc with _FORTIFY_SOURCE does:
#                                none calls an unchecked printf, and one at least a checked one
#                                (link-time optimisation may leave a program that formats nothing)
#   strong NM OBJECT             the hardening probe, built with the programs' options, has the
#                                canary of -fstack-protector-strong in a frame without chars
#   fortify3 NM OBJECT           the hardening probe checks a copy whose size is known only at
#                                run time (__memcpy_chk), as _FORTIFY_SOURCE level 3 alone does
#   fortify2 NM OBJECT           the hardening probe does not: a level below 3 was kept as it was
#   probed OBJDUMP PROGRAM...    no function of a program grows the stack by more than 256 KiB
#                                without touching it in between: every larger frame is probed
#                                (x86 and x86-64: each `sub $N` or `lea -N` of the stack pointer
#                                counts, a probe, call or push at the stack pointer ends the run;
#                                64-bit ARM: each `sub sp, sp, #N`, or by a register that mov
#                                and movk set, and a store at sp or a call ends it; not read: a
#                                stack pointer set from another register, as clang sets it for
#                                an aligned frame there)
#   unpaged OBJDUMP PROGRAM...   main of each program grows the stack by its frame of the
#                                console's blocks in one step of 128 KiB or more and never by a
#                                page: the probe guard the build chose took effect (read as for
#                                probed; on 64-bit ARM in steps of 64 KiB, its largest guard)
#   marked READELF OBJECT...     each object is marked for the CPU's indirect branch tracking and
#                                shadow stack (x86 -fcf-protection); an object of LLVM's bitcode,
#                                which clang's link-time optimisation compiles only when linking,
#                                carries the same in its module flags, read with $LLVM_DIS
#   hardfloat READELF PROGRAM... each program passes floating-point arguments in VFP registers,
#                                as armhf's hard-float ABI does
#   softfloat READELF PROGRAM... each program passes them in core registers, as armel does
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
      symbols=$("$tool" "$file" 2>/dev/null || true; "$tool" --dynamic "$file" 2>/dev/null || true)
      if printf '%s\n' "$symbols" | grep -Eq ' U v?(f|s|sn)?printf(@|$)'; then
        fail "$file calls an unchecked printf: not built with _FORTIFY_SOURCE"
      fi
      if printf '%s\n' "$symbols" | grep -Eq ' __v?(f|s|sn)?printf_chk(@|$)'; then
        checked=yes
      fi
      ;;
    strong)
      "$tool" --undefined-only "$file" | grep -Eq ' __stack_chk_(fail|fail_local|guard)$' ||
        fail "$file has no canary in a frame without chars: not -fstack-protector-strong"
      ;;
    fortify3)
      "$tool" --undefined-only "$file" | grep -Eq ' __memcpy_chk$' ||
        fail "$file does not check a copy of a size known at run time: not _FORTIFY_SOURCE=3"
      ;;
    fortify2)
      ! "$tool" --undefined-only "$file" | grep -Eq ' __memcpy_chk$' ||
        fail "$file checks a copy of a size known at run time: _FORTIFY_SOURCE=3, not the level asked for"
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
        # 64-bit ARM: sub sp, sp, #N, with lsl #12 for N pages of 4 KiB; or by a register that
        # mov and movk set to a constant (held).
        function arm64_step(insn,   n) {
          n = insn; sub(/^[^#]*#/, "", n); sub(/,.*/, "", n)
          return value(n) * (insn ~ /lsl/ ? 4096 : 1)
        }
        function arm64_hold(insn,   reg, n, shift) {
          reg = insn; sub(/^movk?[[:space:]]+/, "", reg); sub(/,.*/, "", reg)
          n = insn; sub(/^[^#]*#/, "", n); sub(/,.*/, "", n)
          shift = insn ~ /lsl[[:space:]]+#16/ ? 65536 : insn ~ /lsl[[:space:]]+#32/ ? 4294967296 : 1
          held[reg] = (insn ~ /^movk/ ? held[reg] : 0) + value(n) * shift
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
          sub(/[[:space:]]+(#|\/\/)[[:space:]].*$/, "", insn)
          step = 0
          if (insn ~ /^sub[[:space:]]+sp,[[:space:]]*sp,[[:space:]]*#(0x[0-9a-f]+|[0-9]+)(,[[:space:]]*lsl[[:space:]]+#12)?$/) {
            step = arm64_step(insn)
          } else if (insn ~ /^sub[[:space:]]+sp,[[:space:]]*sp,[[:space:]]*x[0-9]+$/) {
            reg = insn; sub(/^.*,[[:space:]]*/, "", reg); step = held[reg]
          } else if (insn ~ /^movk?[[:space:]]+x[0-9]+,[[:space:]]*#(0x[0-9a-f]+|[0-9]+)(,[[:space:]]*lsl[[:space:]]+#(16|32))?$/) {
            arm64_hold(insn)
          } else if (insn ~ /^(str|stp)[[:space:]].*\[sp[],]/ || insn ~ /^blr?[[:space:]]/) {
            run = 0; if (insn ~ /^str[[:space:]]+xzr,/) probes = 1
          } else if (insn ~ /^sub[lq]?[[:space:]]+\$(0x[0-9a-f]+|[0-9]+),[[:space:]]*%[er]sp$/) {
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
    unpaged)
      found=$("$tool" -d --no-show-raw-insn "$file" 2>&1 | awk '
        function value(text,   n, i) {
          if (text !~ /^0x/) return text + 0
          n = 0
          for (i = 3; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
          return n
        }
        /^[0-9a-f]+ <.*>:$/ { inside = $2 == "<main>:"; if (inside) seen = 1; next }
        !inside { next }
        {
          insn = $0
          sub(/^[[:space:]]*[0-9a-f]+:[[:space:]]*/, "", insn)
          sub(/[[:space:]]+(#|\/\/)[[:space:]].*$/, "", insn)
        }
        insn ~ /^(sub[lq]?[[:space:]]+\$|lea[lq]?[[:space:]]+-)(0x[0-9a-f]+|[0-9]+)[(,].*%[er]sp$/ {
          step = insn; sub(/^[^$-]*[$-]/, "", step); sub(/[(,].*/, "", step)
          grew(value(step))
        }
        insn ~ /^sub[[:space:]]+sp,[[:space:]]*sp,[[:space:]]*#/ {
          step = insn; sub(/^[^#]*#/, "", step); sub(/,.*/, "", step); arm64 = 1
          grew(value(step) * (insn ~ /lsl[[:space:]]+#12/ ? 4096 : 1))
        }
        function grew(step) {
          if (step == 4096) paged = 1
          if (step > largest) largest = step
        }
        # 64-bit ARM: GCC has guards of 4 and 64 KiB alone, and probes main every 64 KiB.
        END {
          least = arm64 ? 65536 : 131072
          if (!seen) print "no main in the disassembly"
          else if (paged) print "main grows the stack a page at a time: the probe choice did not take effect"
          else if (largest < least) printf "main grows the stack by %d bytes at most in a step: no frame of the blocks\n", largest
        }')
      if [ -n "$found" ]; then
        fail "$file: $found"
      fi
      ;;
    marked)
      if [ "$(head -c 2 "$file")" = BC ]; then
        flags=$("${LLVM_DIS:-llvm-dis}" -o - "$file" | grep -E '"cf-protection-(branch|return)", i32 1' | wc -l)
        [ "$flags" -eq 2 ] || fail "$file (bitcode) is not marked for indirect branch tracking and shadow stack"
      elif ! "$tool" --notes --wide "$file" | grep -Eq 'x86 feature: IBT, SHSTK'; then
        fail "$file is not marked for indirect branch tracking and shadow stack"
      fi
      ;;
    hardfloat)
      "$tool" -A "$file" | grep -q 'Tag_ABI_VFP_args: VFP registers' ||
        fail "$file is not built for the hard-float ABI"
      ;;
    softfloat)
      ! "$tool" -A "$file" | grep -q 'Tag_ABI_VFP_args: VFP registers' ||
        fail "$file is built for the hard-float ABI"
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
if [ "$check" = fortified ] && [ -z "${checked:-}" ]; then
  fail "no program calls a checked printf: not built with _FORTIFY_SOURCE"
fi
exit $status
