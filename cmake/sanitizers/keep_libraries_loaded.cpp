// Linked into every program of a build with the address sanitizer. Drivers and loaders unload libraries whose globals
// were the last to point at memory they allocated: that memory would then be reported as leaked, by a library that
// the report can no longer name. Nothing is unloaded, so the report names the library or stays quiet.
extern "C" int dlclose(void*) { return 0; }
