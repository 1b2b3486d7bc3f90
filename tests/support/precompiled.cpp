// The translation unit of the shared precompiled headers of the tests and
// the benchmarks: it holds nothing of its own.
