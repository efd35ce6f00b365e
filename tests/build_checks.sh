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
#   probed OBJDUMP PROGRAM...    each program's main, whose frame holds the 128 KiB input block,
#                                probes the stack as it grows it (x86: or or mov of 0 at the stack
#                                pointer itself)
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
      # GNU objdump's option, then LLVM's.
      code=$("$tool" --disassemble=main "$file" 2>/dev/null || "$tool" --disassemble-symbols=main "$file")
      if ! printf '%s\n' "$code" | grep -Eq '(or|mov)[lq]?[[:space:]]+\$(0x)?0,[[:space:]]*\(%[er]sp\)'; then
        fail "$file does not probe the stack in main"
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
