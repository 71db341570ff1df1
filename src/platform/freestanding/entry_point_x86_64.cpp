// The entry routine on x86-64. The kernel starts the program with the stack pointer on the
// argument count, followed by the argument pointers, a null pointer, the environment and the
// auxiliary vector; no register holds anything that the program needs. Nothing is pushed on the
// kernel's stack, which may have no room left: the routine moves to the program's own stack at
// once. The frame link is 0, so that a walk up the frames ends here; main is called on a stack
// aligned as at every call, and should it return, its result is the exit status.

#include "platform/freestanding/entry_point.h"
#include "platform/posix/system_calls.h"

asm(R"(
    .text
    .globl _start
    .type _start, @function
_start:
    xorl %ebp, %ebp
    movq %rsp, %rbx
    movq %rbx, ProgramStartStack(%rip)
    movq ProgramStackTop(%rip), %rsp
    call PrepareProgram
    movl (%rbx), %edi
    leaq 8(%rbx), %rsi
    call main
    movl %eax, %edi
    call ExitProcessGroup
    hlt
    .size _start, . - _start
)");
