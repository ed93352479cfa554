# MS-DOS .COM programs: 16-bit real-mode code from the host's g++ (with the
# 32-bit headers of g++-multilib), linked by GNU ld at origin 0x100 into a
# flat binary that holds code, data and stack in one 64 KB segment. The
# console's DOS port brings the start-up code, the linker script and the few
# routines the compiler calls on its own; no C library is linked.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(KITSORA_PLATFORM dos)

set(dosport ${CMAKE_CURRENT_LIST_DIR}/../../console/dos)

set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mpreferred-stack-boundary=2 -ffreestanding -fno-pic -fno-exceptions \
-fno-rtti -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics \
-fno-tree-loop-distribute-patterns -fno-gnu-unique -ffunction-sections -fdata-sections")
# -fno-gnu-unique: ld fills a 16-bit address of a "unique" object (an inline
# constant of a header) with 0 instead of the object's address.

# -T com.ld sets the layout; the start-up code comes from the console.
set(CMAKE_CXX_LINK_EXECUTABLE
    "ld -m elf_i386 -nostdlib --gc-sections -T ${dosport}/com.ld -Map <TARGET>.map -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
