#pragma once

// Heap allocations made so far by this test program: operator new is replaced, and counted, in
// AllocationCount.cpp (once for the whole program; every allocation test of it reads this).
long AllocationCount();
