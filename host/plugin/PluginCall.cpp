#include "PluginCall.h"

#include <excpt.h>
#include <malloc.h>

// The exception flags of a record: an unwind passes through frames with
// these set, and a record marked non-continuable must not be resumed at
// the point where it was raised (the guard resumes elsewhere).
#ifndef EXCEPTION_NONCONTINUABLE
#define EXCEPTION_NONCONTINUABLE 0x1
#endif
const DWORD kUnwinding = 0x2 | 0x4; // EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND

extern "C" {
// The call with its exception frame (assembly below). Always passes four
// arguments: the C calling convention lets a callee ignore the extra ones.
intptr_t VarnoGuardedCall(const void* function, const intptr_t* args, PluginFault* fault);
// Where the frame's handler resumes after a fault: it puts back the
// floating-point state and returns 0 from VarnoGuardedCall.
void VarnoGuardedCallFaulted();
EXCEPTION_DISPOSITION __cdecl VarnoGuardedCallHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                                      void* dispatcherContext);
}

#if defined(__x86_64__)
// Frame, from the stack pointer after the prologue (the establisher frame):
//   0..31     the callee's home space for its four register arguments
//   32..191   xmm6 to xmm15, which the Windows x64 convention keeps
//   192       the PluginFault pointer
//   200, 204  MXCSR and the x87 control word at the call
// then eight pushed registers (r15 ... rbp) and the return address.
const int kFaultSlot = 192;
asm(R"(
    .text
    .p2align 4
    .globl VarnoGuardedCall
    .def VarnoGuardedCall; .scl 2; .type 32; .endef
    .seh_proc VarnoGuardedCall
VarnoGuardedCall:
    pushq %rbp
    .seh_pushreg %rbp
    pushq %rbx
    .seh_pushreg %rbx
    pushq %rsi
    .seh_pushreg %rsi
    pushq %rdi
    .seh_pushreg %rdi
    pushq %r12
    .seh_pushreg %r12
    pushq %r13
    .seh_pushreg %r13
    pushq %r14
    .seh_pushreg %r14
    pushq %r15
    .seh_pushreg %r15
    subq $216, %rsp
    .seh_stackalloc 216
    movaps %xmm6, 32(%rsp)
    .seh_savexmm %xmm6, 32
    movaps %xmm7, 48(%rsp)
    .seh_savexmm %xmm7, 48
    movaps %xmm8, 64(%rsp)
    .seh_savexmm %xmm8, 64
    movaps %xmm9, 80(%rsp)
    .seh_savexmm %xmm9, 80
    movaps %xmm10, 96(%rsp)
    .seh_savexmm %xmm10, 96
    movaps %xmm11, 112(%rsp)
    .seh_savexmm %xmm11, 112
    movaps %xmm12, 128(%rsp)
    .seh_savexmm %xmm12, 128
    movaps %xmm13, 144(%rsp)
    .seh_savexmm %xmm13, 144
    movaps %xmm14, 160(%rsp)
    .seh_savexmm %xmm14, 160
    movaps %xmm15, 176(%rsp)
    .seh_savexmm %xmm15, 176
    .seh_endprologue
    movq %r8, 192(%rsp)
    stmxcsr 200(%rsp)
    fnstcw 204(%rsp)
    movq %rcx, %rax
    movq %rdx, %r10
    movq (%r10), %rcx
    movq 8(%r10), %rdx
    movq 16(%r10), %r8
    movq 24(%r10), %r9
    callq *%rax
    nop
.LVarnoGuardedCallDone:
    movaps 32(%rsp), %xmm6
    movaps 48(%rsp), %xmm7
    movaps 64(%rsp), %xmm8
    movaps 80(%rsp), %xmm9
    movaps 96(%rsp), %xmm10
    movaps 112(%rsp), %xmm11
    movaps 128(%rsp), %xmm12
    movaps 144(%rsp), %xmm13
    movaps 160(%rsp), %xmm14
    movaps 176(%rsp), %xmm15
    addq $216, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rdi
    popq %rsi
    popq %rbx
    popq %rbp
    ret
    .globl VarnoGuardedCallFaulted
VarnoGuardedCallFaulted:
    fninit
    fldcw 204(%rsp)
    ldmxcsr 200(%rsp)
    cld
    xorl %eax, %eax
    jmp .LVarnoGuardedCallDone
    .seh_handler VarnoGuardedCallHandler, @except
    .seh_endproc
)");
#elif defined(__i386__)
// Frame, from ebp: the arguments at ebp+8 (function), +12 (args) and +16
// (fault); below ebp the saved ebx, esi and edi, MXCSR at ebp-16 and the
// x87 control word at ebp-20 at the call, and at ebp-28 the exception
// registration record (the previous record, then the handler), which is
// the establisher frame. MXCSR is there on every processor with SSE, which
// the 32-bit build needs anyway (QueltDll's core is SSE2 code).
const int kFaultSlot = 28 + 16;
asm(R"(
    .text
    .p2align 4
    .globl _VarnoGuardedCall
    .def _VarnoGuardedCall; .scl 2; .type 32; .endef
_VarnoGuardedCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl $8, %esp
    stmxcsr -16(%ebp)
    fnstcw -20(%ebp)
    pushl $_VarnoGuardedCallHandler
    pushl %fs:0
    movl %esp, %fs:0
    movl 12(%ebp), %edx
    pushl 12(%edx)
    pushl 8(%edx)
    pushl 4(%edx)
    pushl (%edx)
    call *8(%ebp)
.LVarnoGuardedCallDone:
    leal -28(%ebp), %esp
    popl %fs:0
    addl $12, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
    .globl _VarnoGuardedCallFaulted
_VarnoGuardedCallFaulted:
    fninit
    fldcw -20(%ebp)
    ldmxcsr -16(%ebp)
    cld
    xorl %eax, %eax
    jmp .LVarnoGuardedCallDone
)");
#else
#error "the plug-in call guard is written for x86 and x64"
#endif

// Called by the system for an exception raised below the guard's frame
// that no frame of the plug-in handled: records it and resumes at
// VarnoGuardedCallFaulted with the frame's own stack.
extern "C" EXCEPTION_DISPOSITION __cdecl VarnoGuardedCallHandler(EXCEPTION_RECORD* record, void* frame,
                                                                 CONTEXT* context, void*) {
    if (record->ExceptionFlags & kUnwinding)
        return ExceptionContinueSearch;
    PluginFault* fault = *reinterpret_cast<PluginFault**>(static_cast<char*>(frame) + kFaultSlot);
    fault->faulted = true;
    fault->code = record->ExceptionCode;
    fault->address = record->ExceptionAddress;
    // Execution goes on at the guard, not where the exception was raised.
    record->ExceptionFlags &= ~static_cast<DWORD>(EXCEPTION_NONCONTINUABLE);
    const DWORD directionFlag = 0x400;
    context->EFlags &= ~directionFlag;
#if defined(__x86_64__)
    context->Rsp = reinterpret_cast<DWORD64>(frame);
    context->Rip = reinterpret_cast<DWORD64>(&VarnoGuardedCallFaulted);
    context->Rax = 0;
#else
    context->Esp = reinterpret_cast<DWORD>(frame);
    context->Ebp = reinterpret_cast<DWORD>(frame) + 28;
    context->Eip = reinterpret_cast<DWORD>(&VarnoGuardedCallFaulted);
    context->Eax = 0;
#endif
    return ExceptionContinueExecution;
}

bool CallGuarded(const void* function, std::initializer_list<intptr_t> args, intptr_t* result,
                 PluginFault* fault) {
    intptr_t arguments[4] = {};
    int count = 0;
    for (intptr_t argument : args)
        if (count < 4)
            arguments[count++] = argument;
    *fault = PluginFault();
    *result = VarnoGuardedCall(function, arguments, fault);
    if (!fault->faulted)
        return true;
    *result = 0;
    // A plug-in that overflowed the stack used up its guard page: put it
    // back, or the next overflow would end the process.
    if (fault->code == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();
    return false;
}
