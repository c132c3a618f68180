#pragma once
// The rules of a toolbar button's picture that need no window system: which loader may be given a
// picture's bytes, told from their first bytes, and where the picture lands in the image box.
#include <cstddef>
#include <span>

namespace kit {

enum class PictureFormat { Unknown, Bmp, Jpeg, Gif, Icon, Cursor, Wmf, Emf, Png, Tiff };

// The most leading bytes that pictureFormat looks at: an enhanced metafile's mark sits at 40.
inline constexpr std::size_t kPictureHeadSize = 44;

// The format that the first bytes announce; Unknown for anything else, a short head included.
PictureFormat pictureFormat(std::span<const unsigned char> head);

// The system's picture loader is given only what it reads: on Windows it reads no PNG or TIFF,
// and under Wine it has been seen to crash on a TIFF.
bool systemLoaderReads(PictureFormat format);
// GDI+ tells the formats apart by itself; bytes of no known format are not worth loading it for.
bool gdiplusReads(PictureFormat format);

// The part of a picture shown in the image box and where it lands.
struct FacePlacement {
    int sourceX = 0, sourceY = 0;  // top left of the part shown, in the picture
    int targetX = 0, targetY = 0;  // where that part goes, in the image box
    int width = 0, height = 0;     // of that part
    friend bool operator==(const FacePlacement&, const FacePlacement&) = default;
};

// The picture keeps its own size, centred in the box and cut where it is larger; of an odd
// difference the extra pixel goes to the right and the bottom.
FacePlacement placeInBox(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

}  // namespace kit
