/* The single translation unit that compiles the stb libraries we use (Debian's libstb-dev
   headers): glyph rasterising and packing, PNG reading and writing (the engine decodes Ogg
   Vorbis itself). */
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
