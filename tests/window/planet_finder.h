/* Where an image of the screen shows the planet, for the helpers that look
 * for it: the box of its magenta outline, and the picture's box around it.
 * The planet's picture is 32 x 32 pixels at 96 dpi, its outline spanning
 * x 2-25, y 4-28 of it; at another resolution every length is scaled as
 * the outline is (24 pixels wide at 96 dpi). The airliner is drawn in
 * white, silver and grey. The caller hands each image over as a function
 * that reads one pixel as 0xRRGGBB. */
#ifndef PLANET_FINDER_H
#define PLANET_FINDER_H

typedef unsigned long (*PixelOf)(const void* image, int x, int y);

typedef struct {
    int left, right, top, bottom; /* inclusive */
} PixelBox;

/* The box of the magenta outline in the image; 0 when there is none or
 * when it touches the image's edge (the planet may go on beyond it). */
static inline int planet_outline(PixelOf pixel, const void* image, int width, int height, PixelBox* box) {
    *box = (PixelBox){width, -1, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (pixel(image, x, y) != 0xff00ff) continue;
            if (box->top < 0) box->top = y;
            box->bottom = y;
            if (x < box->left) box->left = x;
            if (x > box->right) box->right = x;
        }
    return box->top > 0 && box->bottom < height - 1 && box->left > 0 && box->right < width - 1;
}

/* The picture's whole box (black pixels too) around its outline. */
static inline PixelBox planet_picture(PixelBox outline) {
    const int scale_24 = outline.right - outline.left + 1; /* 24 at 96 dpi */
    const int left = outline.left - (2 * scale_24 + 12) / 24, top = outline.top - (4 * scale_24 + 12) / 24;
    const int size = (32 * scale_24 + 12) / 24;
    return (PixelBox){left, left + size - 1, top, top + size - 1};
}

/* Whether the airliner's colours show anywhere in the box (clipped to the
 * image): it lies over the planet there. */
static inline int airliner_in(PixelOf pixel, const void* image, int width, int height, PixelBox box) {
    for (int y = box.top < 0 ? 0 : box.top; y <= box.bottom && y < height; ++y)
        for (int x = box.left < 0 ? 0 : box.left; x <= box.right && x < width; ++x) {
            const unsigned long c = pixel(image, x, y);
            if (c == 0xffffff || c == 0xc0c0c0 || c == 0x808080) return 1;
        }
    return 0;
}

#endif
