// The picture decoder, compiled here as well under the fuzz preset, so that the fuzzer sees its branches and the
// sanitizers its memory. Every other build takes the same code from the system's library.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
