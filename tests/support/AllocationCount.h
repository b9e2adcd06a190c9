#pragma once

// Heap allocations made so far by this program: operator new is replaced, and counted, in
// AllocationCount.cpp, once for the whole program (link the bc_allocation_count library; every
// allocation check of the program reads this).
long AllocationCount();
