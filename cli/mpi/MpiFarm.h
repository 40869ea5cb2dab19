// Installs the MPI farm when the program was started by an MPI launcher (mpirun, srun); without
// one the program stays the threaded runner.
#pragma once

void InstallMpiFarmIfLaunched();
