#pragma once

namespace tz {

// Makes the OpenMP team no larger than the threads the system lets this process start now.
// OpenMP ends the whole process when a thread it needs cannot be created (a limit on processes
// or memory), so a program calls this once, before its first parallel work: with fewer threads
// the work is the same, only slower. Tries one thread more than the team has, which
// BindWorkerThreads starts too. Returns the team's size.
int FitWorkerThreadsToSystem();

}  // namespace tz
