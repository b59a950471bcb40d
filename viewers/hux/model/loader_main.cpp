// hux-loader MEMORY_BYTES CPU_SECONDS [--image] PATH: reads one model (or, with --image, one
// image) under those limits, locked in, and writes the result to standard output; the 3D module
// starts it for every open and for every texture the dialog names.
#include "loader_run.h"

int main(int argc, char** argv) {
    return hux::RunLoader(argc, argv, [] {});
}
