/* Included first in a build against musl: see musl.cmake. */
#define __GLIBC_PREREQ(major, minor) 0
