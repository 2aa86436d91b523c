// Large copies in the browser build. The C library hands every copy of 512 bytes
// or more to JavaScript, one call per copy; SDL's blits and the screen's trip to
// the canvas copy row by row, so a frame made hundreds of those calls. Defined
// here, the same entry runs in WebAssembly as one bulk-memory copy instead.
#include <cstddef>

#if !defined(__wasm_bulk_memory__)
#error "kit/browser/WholeCopies.cpp needs -mbulk-memory"
#endif

extern "C" void* emscripten_memcpy_big(void* destination, const void* source, std::size_t size) {
    // Lowered to memory.copy: no call back into the C library's memcpy.
    __builtin_memcpy(destination, source, size);
    return destination;
}
