// The entry routine on aarch64. The kernel starts the program with the stack pointer on the
// argument count, followed by the argument pointers, a null pointer, the environment and the
// auxiliary vector; no register holds anything that the program needs. Nothing is stored on the
// kernel's stack, which may have no room left: the routine moves to the program's own stack at
// once, keeping the place of the arguments in a register that every call preserves. The frame
// link and the return address are 0, so that a walk up the frames ends here; should main return,
// its result is the exit status.

#include "platform/freestanding/entry_point.h"
#include "platform/posix/system_calls.h"

asm(R"(
    .text
    .globl _start
    .type _start, %function
_start:
    mov x29, #0
    mov x30, #0
    mov x19, sp
    adrp x9, ProgramStartStack
    str x19, [x9, :lo12:ProgramStartStack]
    adrp x9, ProgramStackTop
    ldr x9, [x9, :lo12:ProgramStackTop]
    mov sp, x9
    bl PrepareProgram
    ldr w0, [x19]
    add x1, x19, #8
    bl main
    bl ExitProcessGroup
    brk #0
    .size _start, . - _start
)");
