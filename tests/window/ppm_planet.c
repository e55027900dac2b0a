/* Reads a binary PPM (P6, 8 bits a channel) from stdin, as grim writes
 * it, and prints "X Y", the middle of the planet's magenta outline, when
 * the outline lies whole inside the image (not touching its edges).
 * Exits 0 then, 1 when there is none, 2 on input that is no such PPM.
 *
 *   grim -t ppm -g "0,0 800x600" - | ppm_planet
 */
#include <stdio.h>
#include <stdlib.h>

#include "planet_finder.h"

static int number(FILE* in) {
    int c = fgetc(in);
    while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '#') {
        if (c == '#')
            while (c != '\n' && c != EOF) c = fgetc(in);
        c = fgetc(in);
    }
    int n = 0;
    for (; c >= '0' && c <= '9'; c = fgetc(in)) n = n * 10 + (c - '0');
    return n;
}

typedef struct {
    const unsigned char* pixels;
    int width;
} Ppm;

static unsigned long pixel_of(const void* image, int x, int y) {
    const Ppm* ppm = image;
    const unsigned char* p = ppm->pixels + ((size_t)y * (size_t)ppm->width + (size_t)x) * 3;
    return (unsigned long)p[0] << 16 | (unsigned long)p[1] << 8 | p[2];
}

int main(void) {
    if (fgetc(stdin) != 'P' || fgetc(stdin) != '6') return 2;
    const int width = number(stdin), height = number(stdin), max = number(stdin);
    if (width <= 0 || height <= 0 || max != 255) return 2;
    const size_t size = (size_t)width * (size_t)height * 3;
    unsigned char* pixels = malloc(size);
    if (!pixels || fread(pixels, 1, size, stdin) != size) return 2;
    const Ppm ppm = {pixels, width};
    PixelBox box;
    const int whole = planet_outline(pixel_of, &ppm, width, height, &box);
    free(pixels);
    if (!whole) return 1;
    printf("%d %d\n", (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    return 0;
}
