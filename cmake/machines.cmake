# Every Linux machine the game is built for, declared once each: Debian's
# release architectures. A line gives the Debian architecture, the GNU
# triplet of its cross compiler (Debian package g++-TRIPLET), the machine as
# qemu-user names it (qemu-QEMU-static), who has such a machine (in at most
# 64 columns, for the tarballs' README), and for a machine that has a static
# tarball of its own, its name in the tarball's (STATIC NAME), what
# `uname -m` says on such a machine (UNAME, where that is not just NAME) and
# the compiler's flags for that build (FLAGS). Where the static programs are
# built for an older processor than the cross compiler's own default, CPU
# names that processor as qemu-user does, to play them on, and OLDEST as a
# player knows it, for the README ("the OLDEST or a later processor");
# DEBIAN_CPU is the processor that qemu-user plays the Debian package on,
# the oldest that Debian's own build of that architecture runs on:
#
#   kitsora_machine(ARCH TRIPLET QEMU "WHO HAS IT" [STATIC NAME] [UNAME NAME...]
#                   [FLAGS "..."] [CPU NAME OLDEST "PROCESSOR"] [DEBIAN_CPU NAME])
#
# Every architecture has its Debian package, linked against Debian's C
# library and built for the processors Debian builds that architecture for.
# The tarballs' programs are static, with musl linked in, and run on any
# Linux kernel of their machine, whatever its C library. The 32-bit ARM
# tarball is armel's soft-float build for ARMv5, so that one program runs on
# every ARM from the ARM926 on, the first Raspberry Pis' included; armhf,
# which needs ARMv7, has its Debian package only. The 32-bit PC tarball is
# built for the 486, where Debian's i386 (its C library, and so the Debian
# package) needs a Pentium Pro: what the programs link of musl's libc.a
# uses nothing newer than the 486's cmpxchg and xadd.
#
# The lists that come of it:
#   KITSORA_ARCHES     every Debian architecture, in this order;
#   KITSORA_MACHINES   the tarballs' machines, in the same order;
# and for each ARCH, KITSORA_TRIPLET_ARCH, KITSORA_QEMU_ARCH,
# KITSORA_WHO_ARCH, KITSORA_MACHINE_ARCH (empty where there is no
# tarball), KITSORA_UNAME_ARCH (a list), KITSORA_FLAGS_ARCH,
# KITSORA_CPU_ARCH, KITSORA_OLDEST_ARCH and KITSORA_DEBIAN_CPU_ARCH; for
# each MACHINE, KITSORA_ARCH_OF_MACHINE. The toolchain file
# cmake/toolchains/linux.cmake, the tests and the tarballs' README take them
# from here, and `cmake -P cmake/scripts/list.cmake machines` lists them for
# the scripts.
include_guard(GLOBAL)
cmake_policy(VERSION 3.25)
set(KITSORA_ARCHES)
set(KITSORA_MACHINES)
function(kitsora_machine arch triplet qemu who)
  cmake_parse_arguments(PARSE_ARGV 4 on "" "STATIC;FLAGS;CPU;OLDEST;DEBIAN_CPU" "UNAME")
  if(on_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: ${on_UNPARSED_ARGUMENTS} is none of "
      "STATIC, UNAME, FLAGS, CPU, OLDEST and DEBIAN_CPU")
  endif()
  string(LENGTH "${who}" length)
  if(length GREATER 64)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: who has it takes ${length} columns, "
      "not at most 64")
  endif()
  if(on_CPU AND NOT on_OLDEST OR on_OLDEST AND NOT on_CPU)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: CPU and OLDEST name one processor, "
      "and come together")
  endif()
  if(arch IN_LIST KITSORA_ARCHES)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch} is declared twice")
  endif()
  set(KITSORA_ARCHES ${KITSORA_ARCHES} ${arch} PARENT_SCOPE)
  if(on_STATIC)
    if(on_STATIC IN_LIST KITSORA_MACHINES)
      message(FATAL_ERROR "cmake/machines.cmake: two architectures are the machine ${on_STATIC}")
    endif()
    set(KITSORA_MACHINES ${KITSORA_MACHINES} ${on_STATIC} PARENT_SCOPE)
    set(KITSORA_ARCH_OF_${on_STATIC} ${arch} PARENT_SCOPE)
  elseif(on_UNAME OR on_FLAGS OR on_CPU OR on_OLDEST)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: UNAME, FLAGS, CPU and OLDEST are for a "
      "STATIC build")
  endif()
  if(NOT on_UNAME)
    set(on_UNAME ${on_STATIC})
  endif()
  set(KITSORA_TRIPLET_${arch} ${triplet} PARENT_SCOPE)
  set(KITSORA_QEMU_${arch} ${qemu} PARENT_SCOPE)
  set(KITSORA_WHO_${arch} "${who}" PARENT_SCOPE)
  set(KITSORA_MACHINE_${arch} "${on_STATIC}" PARENT_SCOPE)
  set(KITSORA_UNAME_${arch} "${on_UNAME}" PARENT_SCOPE)
  set(KITSORA_FLAGS_${arch} "${on_FLAGS}" PARENT_SCOPE)
  set(KITSORA_CPU_${arch} "${on_CPU}" PARENT_SCOPE)
  set(KITSORA_OLDEST_${arch} "${on_OLDEST}" PARENT_SCOPE)
  set(KITSORA_DEBIAN_CPU_${arch} "${on_DEBIAN_CPU}" PARENT_SCOPE)
endfunction()

kitsora_machine(amd64    x86_64-linux-gnu        x86_64   "PCs with a 64-bit Intel or AMD processor"
                STATIC x86_64)
kitsora_machine(i386     i686-linux-gnu          i386
                "PCs with a 32-bit x86 processor or a 32-bit system"
                STATIC i686 UNAME i686 i586 i486 FLAGS "-march=i486 -mtune=generic"
                CPU 486 OLDEST 486 DEBIAN_CPU pentium2)
kitsora_machine(arm64    aarch64-linux-gnu       aarch64
                "64-bit ARM: Raspberry Pi OS 64-bit, ARM Chromebooks, Termux"
                STATIC aarch64 UNAME aarch64 arm64)
kitsora_machine(armhf    arm-linux-gnueabihf     arm
                "32-bit ARMv7 and later, hard float: Raspberry Pi 2 and later")
kitsora_machine(armel    arm-linux-gnueabi       arm
                "32-bit ARM: every Raspberry Pi's 32-bit system, 32-bit phones"
                STATIC arm UNAME armv8l armv7l armv6l armv5tel armv5tejl
                FLAGS "-march=armv5te -marm" CPU arm926 OLDEST "ARM926 (ARMv5)"
                DEBIAN_CPU arm926)
kitsora_machine(ppc64el  powerpc64le-linux-gnu   ppc64le  "IBM POWER8 and later, little-endian"
                STATIC ppc64le)
kitsora_machine(s390x    s390x-linux-gnu         s390x    "IBM Z and LinuxONE mainframes"
                STATIC s390x)
kitsora_machine(mips64el mips64el-linux-gnuabi64 mips64el "64-bit MIPS, little-endian"
                STATIC mips64el UNAME mips64)

# Whether this machine runs a program of ARCH itself, without qemu-user, in
# VARIABLE: a program of its own architecture, and a 32-bit PC's static
# program on a 64-bit PC, which has not the C library of the others. LINK is
# STATIC or DYNAMIC.
function(kitsora_runs_itself arch link variable)
  set(host ${CMAKE_HOST_SYSTEM_PROCESSOR})
  set(itself OFF)
  if(host STREQUAL KITSORA_QEMU_${arch})
    set(itself ON)
  elseif(link STREQUAL "STATIC" AND host STREQUAL "x86_64" AND arch STREQUAL "i386")
    set(itself ON)
  endif()
  set(${variable} ${itself} PARENT_SCOPE)
endfunction()

# The command that plays a program of ARCH on this machine, in VARIABLE:
# none where the machine runs it itself, else qemu-user, on the oldest
# processor that the program is built for where that is declared (CPU for
# the static programs, DEBIAN_CPU for the Debian package's). The static
# programs of a machine with a CPU play on it under qemu-user even where
# this machine could run them itself, since this machine's processor would
# run an instruction that that one has not. QEMU names the qemu-user
# program, found or not; LINK is STATIC or DYNAMIC.
function(kitsora_emulator arch qemu link variable)
  if(link STREQUAL "STATIC")
    set(cpu ${KITSORA_CPU_${arch}})
  else()
    set(cpu ${KITSORA_DEBIAN_CPU_${arch}})
  endif()
  kitsora_runs_itself(${arch} ${link} itself)
  set(command)
  if(NOT itself OR cpu)
    set(command ${qemu})
    if(cpu)
      list(APPEND command -cpu ${cpu})
    endif()
  endif()
  set(${variable} ${command} PARENT_SCOPE)
endfunction()
