// The five pictures, encoded from their drawings by the compiler. Each lives
// once, for the whole run; every property that shows a picture points at the
// same object and the same bytes.
#include "pictures/pictures.h"

#include "pictures/drawings.h"
#include "pictures/encode.h"

namespace pictures {
namespace {

using toolkit::Picture;
using toolkit::PictureFormat;

constexpr auto globeBytes = encodeIcon(drawings::globe32, drawings::globe16);
constexpr auto airlinerBytes = encodeIcon(drawings::airliner32, drawings::airliner16);
constexpr auto planetBytes = encodeBitmap(drawings::planet32);
constexpr auto blackSquareBytes = encodeIcon(drawings::blackSquare32);
constexpr auto shuttleBytes = encodeIcon(drawings::shuttle32, drawings::shuttle16);

static_assert(globeBytes.size() == 1078 && airlinerBytes.size() == 1078 &&
              shuttleBytes.size() == 1078 && blackSquareBytes.size() == 766 &&
              planetBytes.size() == 3126);

constexpr Picture globe{PictureFormat::Icon, globeBytes};
constexpr Picture airliner{PictureFormat::Icon, airlinerBytes};
constexpr Picture planet{PictureFormat::Bitmap, planetBytes};
constexpr Picture blackSquare{PictureFormat::Icon, blackSquareBytes};
constexpr Picture shuttle{PictureFormat::Icon, shuttleBytes};

} // namespace

const Picture& globeIcon() { return globe; }
const Picture& airlinerIcon() { return airliner; }
const Picture& planetBitmap() { return planet; }
const Picture& blackSquareIcon() { return blackSquare; }
const Picture& shuttleIcon() { return shuttle; }

} // namespace pictures
