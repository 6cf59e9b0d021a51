#pragma once

namespace tz {

// Gives each thread of the calling thread's OpenMP team a processor of its own, the calling
// thread the first one allowed, when the team has one thread per allowed processor (the usual
// case, a program using the whole machine). Left unbound, the system may queue a new worker on
// the processor of the thread that waits for it, and on virtual machines a whole parallel step
// then runs on one processor for several milliseconds. Nothing is bound when the team is
// smaller (threads limited by the user, several programs sharing the machine) or when the user
// asked for a binding of their own (OMP_PROC_BIND or OMP_PLACES). Threads the caller starts
// later inherit its single processor, so only programs that run their parallel work on OpenMP
// alone call this, before that work. The binding starts one thread more than the team has, which
// then stays parked in OpenMP's pool (see the .cpp).
void BindWorkerThreads();

}  // namespace tz
