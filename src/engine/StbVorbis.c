/* The Ogg Vorbis decoder the engine reads its clips with: stb_vorbis, from Debian's libstb-dev
   (third-party code, compiled here once). */
#include <stb_vorbis.h>
