// The nine-colour tables of the colour maps. Each row is one table entry as red, green, blue
// (0..255); entry k is the colour at t = k/8. Values are toolkit colours (0x00BBGGRR) built
// by RgbColor, shared by the 2D maps and, converted to vectors, by the 3D side.
#include "qvColorMaps.h"

namespace qv {

const TColorTable JetColors = {
    RgbColor(0, 0, 144),      // 0: dark blue
    RgbColor(0, 15, 255),     // 1: blue
    RgbColor(0, 144, 255),    // 2: azure
    RgbColor(15, 255, 238),   // 3: cyan
    RgbColor(144, 255, 112),  // 4: light green
    RgbColor(255, 238, 0),    // 5: yellow
    RgbColor(255, 119, 0),    // 6: orange
    RgbColor(238, 0, 0),      // 7: red
    RgbColor(127, 0, 0),      // 8: dark red
};

// Jet with white in the middle.
const TColorTable TemperatureColors = {
    RgbColor(0, 0, 144),      // 0
    RgbColor(0, 15, 255),     // 1
    RgbColor(0, 144, 255),    // 2
    RgbColor(15, 255, 238),   // 3
    RgbColor(255, 255, 255),  // 4: white
    RgbColor(255, 238, 0),    // 5
    RgbColor(255, 112, 0),    // 6
    RgbColor(238, 0, 0),      // 7
    RgbColor(127, 0, 0),      // 8
};

const TColorTable ParulaColors = {
    RgbColor(53, 42, 135),    // 0: indigo
    RgbColor(15, 80, 221),    // 1
    RgbColor(20, 129, 214),   // 2
    RgbColor(6, 164, 202),    // 3
    RgbColor(46, 183, 36),    // 4
    RgbColor(135, 191, 119),  // 5
    RgbColor(209, 187, 89),   // 6
    RgbColor(254, 200, 50),   // 7
    RgbColor(249, 251, 14),   // 8: yellow
};

const TColorTable MagmaColors = {
    RgbColor(0, 0, 4),        // 0: black
    RgbColor(28, 16, 68),     // 1
    RgbColor(79, 18, 118),    // 2
    RgbColor(129, 37, 129),   // 3
    RgbColor(181, 54, 122),   // 4
    RgbColor(229, 89, 100),   // 5
    RgbColor(251, 135, 97),   // 6
    RgbColor(254, 194, 135),  // 7
    RgbColor(251, 253, 191),  // 8: pale yellow
};

}  // namespace qv
