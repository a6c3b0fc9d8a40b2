#include "App.h"

// For the leak checker of the sanitizer build: SDL opens D-Bus (input methods, screensaver,
// joysticks) and never shuts the library down, which D-Bus leaves to the program. Not ours.
extern "C" const char* __lsan_default_suppressions(); // looked up by the sanitizer runtime
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    return app::main(argc, argv);
}
