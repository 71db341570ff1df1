#pragma once
// The faults of the processor's own instructions, each in a routine of its own named after what it
// does: the fault program meets them in a whole process, the platform's tests under a recording
// fault handler. One file per processor family (fault_routines_x86.cpp, fault_routines_aarch64.cpp)
// holds them.

// The frame of the routine that met the last fault, as the routine noted it itself.
inline void* volatile faultFrame = nullptr;

// Called before and after each fault, so that the fault lies in the middle of a routine that
// calls: the compiler gives a routine that calls nothing and keeps nothing on the stack no frame
// record, and its instruction scheduling may run a first or last instruction that faults before
// the frame record is set up or after it is undone. Either would begin the walk one routine
// further up.
[[gnu::noinline]] inline void AroundFault() {
  asm volatile("");
}

// What each fault routine does first: it notes its frame, and calls.
#define BEFORE_FAULT() (faultFrame = __builtin_frame_address(0), AroundFault())

// Where an integer division by zero leaves its quotient on a processor on which it does not trap.
extern volatile int quotient;

void DivideByZero();
void IllegalInstruction();
void Breakpoint();

#if defined(__i386__) || defined(__x86_64__)
void SingleStep();
// The x87 unit's exceptions, which trap under a control word that unmasks them.
void StoreTooLarge();
void DivideRealByZero();
void RootOfMinusOne();
void OverfillRegisterStack();
void UseDenormal();
void Underflow();
// The two kinds of a failed access, which x86 tells apart.
void WriteToNull();
void ReadFromNull();
#endif
