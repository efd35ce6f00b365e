# Sourced by the man page tests: man reads the pages in a locale of the test's own, not the
# caller's, which may not be installed: C.UTF-8 where there is one, else none at all (under
# LC_ALL=C man shows the letters of a translated page as escapes). Nothing of the caller's man
# settings either. man-db's sandbox kills its filters when a preloaded library (a faked clock, say)
# makes a call it does not allow, which says nothing of a page.
unset LANG LANGUAGE LC_ALL LC_CTYPE LC_COLLATE LC_MESSAGES LC_MONETARY LC_NUMERIC LC_TIME
unset MANOPT MANPATH MANSECT MANROFFOPT MAN_KEEP_FORMATTING MANPAGER PAGER
if locale -a 2>/dev/null | grep -qix 'c\.utf-\{0,1\}8'; then
  LC_ALL=C.UTF-8
  export LC_ALL
fi
if [ -n "${LD_PRELOAD:-}" ]; then
  MAN_DISABLE_SECCOMP=1
  export MAN_DISABLE_SECCOMP
fi
