// Where a toolbar picture lands in its image box, and which loader may be given a picture's bytes
// as their first bytes tell: the system's picture loader never gets a PNG, a TIFF or bytes of no
// known format.
#include "kit/picture_face.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kit {
void PrintTo(const FacePlacement& p, std::ostream* out) {
    *out << "from (" << p.sourceX << ", " << p.sourceY << ") to (" << p.targetX << ", " << p.targetY << "), "
         << p.width << " x " << p.height;
}
}  // namespace kit

namespace {

using kit::FacePlacement;
using kit::PictureFormat;

struct PlaceRow {
    int pictureWidth, pictureHeight, boxWidth, boxHeight;
    FacePlacement expected;  // source x, y; target x, y; width, height
};

TEST(PictureFace, KeepsItsSizeCentredAndCutWhereLarger) {
    const PlaceRow rows[] = {
        {35, 21, 35, 21, {0, 0, 0, 0, 35, 21}},  // the program's own pictures fill the box
        {16, 16, 35, 21, {0, 0, 9, 2, 16, 16}},  // smaller: the odd pixel left over goes right
        {15, 5, 35, 21, {0, 0, 10, 8, 15, 5}},   // both differences even
        {1, 1, 35, 21, {0, 0, 17, 10, 1, 1}},
        {36, 22, 35, 21, {0, 0, 0, 0, 35, 21}},  // one larger: the odd pixel cut is the last
        {40, 30, 35, 21, {2, 4, 0, 0, 35, 21}},  // larger both ways
        {32, 32, 35, 21, {0, 5, 1, 0, 32, 21}},  // narrower but taller
        {50, 10, 35, 21, {7, 0, 0, 5, 35, 10}},  // wider but lower
        {350, 210, 35, 21, {157, 94, 0, 0, 35, 21}},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.pictureWidth << " x " << row.pictureHeight);
        EXPECT_EQ(kit::placeInBox(row.pictureWidth, row.pictureHeight, row.boxWidth, row.boxHeight),
                  row.expected);
    }
}

struct FormatRow {
    const char* what;
    std::vector<unsigned char> head;
    PictureFormat format;
    bool systemLoader;
    bool gdiplus;
};

std::vector<unsigned char> emfHead(unsigned char recordType, const char mark[5]) {
    std::vector<unsigned char> head(44, 0);
    head[0] = recordType;
    for (int i = 0; i < 4; ++i) head[static_cast<std::size_t>(40 + i)] = static_cast<unsigned char>(mark[i]);
    return head;
}

TEST(PictureFace, TheFirstBytesTellTheFormatAndWhichLoaderGetsIt) {
    const FormatRow rows[] = {
        {"BMP", {'B', 'M', 0x36, 0x09, 0, 0}, PictureFormat::Bmp, true, true},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, PictureFormat::Jpeg, true, true},
        {"GIF 89a", {'G', 'I', 'F', '8', '9', 'a', 35, 0}, PictureFormat::Gif, true, true},
        {"GIF 87a", {'G', 'I', 'F', '8', '7', 'a'}, PictureFormat::Gif, true, true},
        {"icon", {0, 0, 1, 0, 2, 0}, PictureFormat::Icon, true, true},
        {"cursor", {0, 0, 2, 0, 1, 0}, PictureFormat::Cursor, true, true},
        {"placeable WMF", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, PictureFormat::Wmf, true, true},
        {"WMF on disk", {2, 0, 9, 0, 0, 3, 0x20, 0}, PictureFormat::Wmf, true, true},
        {"WMF in memory", {1, 0, 9, 0, 0, 1}, PictureFormat::Wmf, true, true},
        {"EMF", emfHead(1, " EMF"), PictureFormat::Emf, true, true},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, PictureFormat::Png, false, true},
        {"TIFF, Intel order", {'I', 'I', '*', 0, 8, 0}, PictureFormat::Tiff, false, true},
        {"TIFF, Motorola order", {'M', 'M', 0, '*', 0, 0}, PictureFormat::Tiff, false, true},
        // Near misses and the too short.
        {"GIF 88a", {'G', 'I', 'F', '8', '8', 'a'}, PictureFormat::Unknown, false, false},
        {"JPEG cut short", {0xFF, 0xD8}, PictureFormat::Unknown, false, false},
        {"PNG with a damaged line end",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x00},
         PictureFormat::Unknown,
         false,
         false},
        {"record 1 without the EMF mark", emfHead(1, " WMF"), PictureFormat::Unknown, false, false},
        {"EMF mark after another record", emfHead(2, " EMF"), PictureFormat::Unknown, false, false},
        {"WMF header of eight words", {1, 0, 8, 0, 0, 3}, PictureFormat::Unknown, false, false},
        {"WMF of version 2", {1, 0, 9, 0, 0, 2}, PictureFormat::Unknown, false, false},
        {"icon of type 3", {0, 0, 3, 0}, PictureFormat::Unknown, false, false},
        {"TIFF of mixed order", {'I', 'I', 0, '*'}, PictureFormat::Unknown, false, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, PictureFormat::Unknown, false, false},
        {"one byte", {'B'}, PictureFormat::Unknown, false, false},
        {"nothing", {}, PictureFormat::Unknown, false, false},
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.what);
        const PictureFormat format = kit::pictureFormat(row.head);
        EXPECT_EQ(format, row.format);
        EXPECT_EQ(kit::systemLoaderReads(format), row.systemLoader);
        EXPECT_EQ(kit::gdiplusReads(format), row.gdiplus);
    }
}

}  // namespace
