/*
 * Tells a picture's format from its leading bytes, decides which loader may be given those bytes,
 * and places the picture in an image box. pictureFormat tries the marks in a fixed order and
 * returns the first that matches. Every check tests the length before comparing, so a short head
 * falls through to Unknown. The two loader tests take pictureFormat's result, while placeInBox
 * works on sizes alone.
 */
#include "kit/picture_face.hpp"

#include <algorithm>
#include <initializer_list>

namespace kit {

namespace {

// Returns false when head is too short to hold the mark at `at`, so the comparison never reads
// past the span.
bool startsWith(std::span<const unsigned char> head, std::initializer_list<unsigned char> mark,
                std::size_t at = 0) {
    return head.size() >= at + mark.size() && std::ranges::equal(mark, head.subspan(at, mark.size()));
}

// Reads a little-endian 16-bit word; for example, the bytes 0x00 then 0x03 give 0x0300. The caller
// must ensure that at + 1 lies inside head.
unsigned word(std::span<const unsigned char> head, std::size_t at) {
    return static_cast<unsigned>(head[at]) | static_cast<unsigned>(head[at + 1]) << 8;
}

// A metafile without the placeable header: type 1 (in memory) or 2 (on disk), a header of nine
// words, version 1 or 3.
bool standardMetafile(std::span<const unsigned char> head) {
    // Three words need six bytes.
    if (head.size() < 6) return false;
    const unsigned type = word(head, 0), headerWords = word(head, 2), version = word(head, 4);
    // For example, the bytes 01 00 09 00 00 03 give type 1, nine header words and version 0x0300,
    // which is accepted.
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

PictureFormat pictureFormat(std::span<const unsigned char> head) {
    if (startsWith(head, {'B', 'M'})) return PictureFormat::Bmp;
    if (startsWith(head, {0xFF, 0xD8, 0xFF})) return PictureFormat::Jpeg;
    if (startsWith(head, {'G', 'I', 'F', '8', '7', 'a'}) || startsWith(head, {'G', 'I', 'F', '8', '9', 'a'}))
        return PictureFormat::Gif;
    if (startsWith(head, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return PictureFormat::Png;
    if (startsWith(head, {'I', 'I', '*', 0}) || startsWith(head, {'M', 'M', 0, '*'}))
        return PictureFormat::Tiff;
    // Icon and cursor differ only in the third byte: 1 or 2.
    if (startsWith(head, {0, 0, 1, 0})) return PictureFormat::Icon;
    if (startsWith(head, {0, 0, 2, 0})) return PictureFormat::Cursor;
    if (startsWith(head, {0xD7, 0xCD, 0xC6, 0x9A}) || standardMetafile(head)) return PictureFormat::Wmf;
    // Record type 1 at the start and " EMF" at byte 40. That needs 44 bytes, which is
    // kPictureHeadSize.
    if (startsWith(head, {1, 0, 0, 0}) && startsWith(head, {' ', 'E', 'M', 'F'}, 40))
        return PictureFormat::Emf;
    return PictureFormat::Unknown;
}

bool systemLoaderReads(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
        case PictureFormat::Jpeg:
        case PictureFormat::Gif:
        case PictureFormat::Icon:
        case PictureFormat::Cursor:
        case PictureFormat::Wmf:
        case PictureFormat::Emf:
            return true;
        case PictureFormat::Unknown:
        case PictureFormat::Png:
        case PictureFormat::Tiff:
            return false;
    }
    // Reached only for a value outside the enumerators, since the switch names every one.
    return false;
}

bool gdiplusReads(PictureFormat format) {
    return format != PictureFormat::Unknown;
}

// Example: a 50×30 picture in a 40×40 box gives width 40, height 30, source (5,0) and target
// (0,5). An 11-wide picture in a 20-wide box gets targetX 9/2 = 4, leaving 5 pixels on the right.
FacePlacement placeInBox(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
    FacePlacement place;
    place.width = std::min(pictureWidth, boxWidth);
    place.height = std::min(pictureHeight, boxHeight);
    place.sourceX = (pictureWidth - place.width) / 2;
    place.sourceY = (pictureHeight - place.height) / 2;
    place.targetX = (boxWidth - place.width) / 2;
    place.targetY = (boxHeight - place.height) / 2;
    return place;
}

}  // namespace kit
