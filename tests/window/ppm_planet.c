/* Reads a binary PPM (P6, 8 bits a channel) from stdin, as grim writes
 * it, and prints "X Y", the middle of the planet's magenta outline, when
 * the outline lies whole inside the image (not touching its edges).
 * Exits 0 then, 1 when there is none, 2 on input that is no such PPM.
 *
 *   grim -t ppm -g "0,0 800x600" - | ppm_planet
 */
#include <stdio.h>
#include <stdlib.h>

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

int main(void) {
    if (fgetc(stdin) != 'P' || fgetc(stdin) != '6') return 2;
    const int width = number(stdin), height = number(stdin), max = number(stdin);
    if (width <= 0 || height <= 0 || max != 255) return 2;
    const size_t size = (size_t)width * (size_t)height * 3;
    unsigned char* pixels = malloc(size);
    if (!pixels || fread(pixels, 1, size, stdin) != size) return 2;
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + ((size_t)y * (size_t)width + (size_t)x) * 3;
            if (p[0] != 255 || p[1] != 0 || p[2] != 255) continue;
            if (top < 0) top = y;
            bottom = y;
            if (x < left) left = x;
            if (x > right) right = x;
        }
    free(pixels);
    if (top <= 0 || bottom >= height - 1 || left <= 0 || right >= width - 1) return 1;
    printf("%d %d\n", (left + right) / 2, (top + bottom) / 2);
    return 0;
}
