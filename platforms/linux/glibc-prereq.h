// The C++ library's headers ask which glibc they are built on; with musl
// there is none.
#pragma once
#define __GLIBC_PREREQ(major, minor) 0
