# Every Linux machine the game is built for, declared once each: Debian's
# release architectures. A line gives the Debian architecture, the GNU
# triplet of its cross compiler (Debian package g++-TRIPLET), the machine as
# qemu-user names it (qemu-QEMU-static), who has such a machine (in at most
# 66 columns, for the tarballs' README), and for a machine that has a static
# tarball of its own, its name in the tarball's (STATIC NAME), with the
# compiler's flags for that build (FLAGS) and the CPU qemu plays it on (CPU):
#
#   kitsora_machine(ARCH TRIPLET QEMU "WHO HAS IT" [STATIC NAME] [FLAGS "..."] [CPU NAME])
#
# Every architecture has its Debian package, linked against Debian's C
# library. The tarballs' programs are static, with musl linked in, and run
# on any Linux kernel of their machine, whatever its C library. The 32-bit
# ARM tarball is armel's soft-float build for ARMv5, so that one program
# runs on every ARM from the ARM926 on, the first Raspberry Pis' included;
# armhf, which needs ARMv7, has its Debian package only.
#
# The lists that come of it:
#   KITSORA_ARCHES     every Debian architecture, in this order;
#   KITSORA_MACHINES   the tarballs' machines, in the same order;
# and for each ARCH, KITSORA_TRIPLET_ARCH, KITSORA_QEMU_ARCH,
# KITSORA_WHO_ARCH, KITSORA_MACHINE_ARCH (empty where there is no
# tarball), KITSORA_FLAGS_ARCH and KITSORA_CPU_ARCH; for each MACHINE,
# KITSORA_ARCH_OF_MACHINE. The toolchain file cmake/toolchains/linux.cmake,
# the tests and the tarballs' README take them from here, and
# `cmake -P cmake/scripts/list.cmake machines` lists them for the scripts.
include_guard(GLOBAL)
cmake_policy(VERSION 3.25)
set(KITSORA_ARCHES)
set(KITSORA_MACHINES)
function(kitsora_machine arch triplet qemu who)
  cmake_parse_arguments(PARSE_ARGV 4 on "" "STATIC;FLAGS;CPU" "")
  if(on_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: ${on_UNPARSED_ARGUMENTS} is none of "
      "STATIC, FLAGS and CPU")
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
  elseif(on_FLAGS OR on_CPU)
    message(FATAL_ERROR "cmake/machines.cmake: ${arch}: FLAGS and CPU are for a STATIC build")
  endif()
  set(KITSORA_TRIPLET_${arch} ${triplet} PARENT_SCOPE)
  set(KITSORA_QEMU_${arch} ${qemu} PARENT_SCOPE)
  set(KITSORA_WHO_${arch} "${who}" PARENT_SCOPE)
  set(KITSORA_MACHINE_${arch} "${on_STATIC}" PARENT_SCOPE)
  set(KITSORA_FLAGS_${arch} "${on_FLAGS}" PARENT_SCOPE)
  set(KITSORA_CPU_${arch} "${on_CPU}" PARENT_SCOPE)
endfunction()

kitsora_machine(amd64    x86_64-linux-gnu        x86_64   "PCs with a 64-bit Intel or AMD processor"
                STATIC x86_64)
kitsora_machine(i386     i686-linux-gnu          i386     "older PCs with a 32-bit x86 processor"
                STATIC i686)
kitsora_machine(arm64    aarch64-linux-gnu       aarch64
                "64-bit ARM: Raspberry Pi OS 64-bit, ARM Chromebooks, Termux"
                STATIC aarch64)
kitsora_machine(armhf    arm-linux-gnueabihf     arm
                "32-bit ARMv7 and later, hard float: Raspberry Pi 2 and later")
kitsora_machine(armel    arm-linux-gnueabi       arm
                "32-bit ARM, any: Raspberry Pi OS 32-bit, every Raspberry Pi"
                STATIC arm FLAGS "-march=armv5te -marm" CPU arm926)
kitsora_machine(ppc64el  powerpc64le-linux-gnu   ppc64le  "IBM POWER8 and later, little-endian"
                STATIC ppc64le)
kitsora_machine(s390x    s390x-linux-gnu         s390x    "IBM Z and LinuxONE mainframes"
                STATIC s390x)
kitsora_machine(mips64el mips64el-linux-gnuabi64 mips64el "64-bit MIPS, little-endian"
                STATIC mips64el)

# The command that plays a program of ARCH on this machine: none where the
# machine runs it itself, else qemu-user on the machine's CPU. A 64-bit PC
# runs a 32-bit PC's static programs too, but has not its C library for the
# others. QEMU names the qemu-user program, found or not; LINK is STATIC or
# DYNAMIC.
function(kitsora_emulator arch qemu link variable)
  set(command)
  set(host ${CMAKE_HOST_SYSTEM_PROCESSOR})
  set(native OFF)
  if(host STREQUAL KITSORA_QEMU_${arch})
    set(native ON)
  elseif(link STREQUAL "STATIC" AND host STREQUAL "x86_64" AND arch STREQUAL "i386")
    set(native ON)
  endif()
  if(NOT native)
    set(command ${qemu})
    if(KITSORA_CPU_${arch})
      list(APPEND command -cpu ${KITSORA_CPU_${arch}})
    endif()
  endif()
  set(${variable} ${command} PARENT_SCOPE)
endfunction()
