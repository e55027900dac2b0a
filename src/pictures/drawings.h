#pragma once
// The drawings of the program's pictures, one text row per pixel row and one
// character per pixel; palette.h says which character is which colour ('.' is
// transparent). x counts from the left from 0, y from the top from 0; the
// numbers above and beside each drawing are there to find a pixel by them.
//
// Only pictures.cpp includes this: the compiler turns the drawings into the
// icon and bitmap files the program holds.
#include "pictures/encode.h"

namespace pictures::drawings {

// Globe: the Earth as a disc filling the whole cell, blue sea and green land
// showing the Americas, with a black rim; the four corners are transparent.
// The rim touches the top and bottom edges at x 12-19 and the sides at y 12-19.
inline constexpr Drawing<32> globe32 = {
   //0         1         2         3
   //01234567890123456789012345678901
    "............::::::::............", // 0
    ".........:::BBGGGBBB:::.........", // 1
    ".......::BBGGGBGGGBBBBB::.......", // 2
    "......:BGGGGBBGGGGGBBBBBG:......", // 3
    ".....:GGGGGGGBBBGGGBBBBGGG:.....", // 4
    "....:GGGGGGGGBBGGGGBBBBBGGG:....", // 5
    "...:GGGGGGGGGGBGGGBBBBBBGGGG:...", // 6
    "..:BGGGGGGGGGGGGGGBBBBBBBGGGG:..", // 7
    "..:BGGGGGGGGGGGGGGBBBBBBBGGGG:..", // 8
    ".:BBBGGGGGGGGGGGGBBBBBBBBBGGGG:.", // 9
    ".:BBBGGGGGGGGGGGGBBBBBBBBBGGGG:.", // 10
    ".:BBBBGGGGGGGGGGBBBBBBBBBBBGGG:.", // 11
    ":BBBBBGGGGGGGGGBBBBBBBBBBBBGGGG:", // 12
    ":BBBBBBGGGGGGGBBBBBBBBBBBBBBGGG:", // 13
    ":BBBBBBGGGGGGBGBBBBBBBBBBBBBGGG:", // 14
    ":BBBBBBBGGGGBBBBBBBBBBBBBBBBGGG:", // 15
    ":BBBBBBBBGGGBBBBBBBBBBBBBBBBBGG:", // 16
    ":BBBBBBBBBBGGBBBBBBBBBBBBBBBBGG:", // 17
    ":BBBBBBBBBBBBGGBBBBBBBBBBBBBBBB:", // 18
    ":BBBBBBBBBBBBBBGGGGBBBBBBBBBBBB:", // 19
    ".:BBBBBBBBBBBBGGGGGGGBBBBBBBBB:.", // 20
    ".:BBBBBBBBBBBBGGGGGGGGGBBBBBBB:.", // 21
    ".:BBBBBBBBBBBBBGGGGGGGGGBBBBBB:.", // 22
    "..:BBBBBBBBBBBBGGGGGGGGBBBBBB:..", // 23
    "..:BBBBBBBBBBBBBGGGGGGGBBBBBB:..", // 24
    "...:BBBBBBBBBBBBGGGGGGBBBBBB:...", // 25
    "....:BBBBBBBBBBBBGGGGGBBBBB:....", // 26
    ".....:BBBBBBBBBBBBGGGBBBBB:.....", // 27
    "......:BBBBBBBBBBBGGGBBBB:......", // 28
    ".......::BBBBBBBBBBGBBB::.......", // 29
    ".........:::BBBBBBBB:::.........", // 30
    "............::::::::............", // 31
};

// The same globe at 16 x 16.
inline constexpr Drawing<16> globe16 = {
   //0         1
   //0123456789012345
    ".....::::::.....", // 0
    "...::BGGGBB::...", // 1
    "..:BGGGGGBBBG:..", // 2
    ".:GGGGGGGBBBGG:.", // 3
    ".:GGGGGGGBBBGG:.", // 4
    ":BGGGGGGBBBBGGG:", // 5
    ":BBGGGGBBBBBBGG:", // 6
    ":BBBGGBBBBBBBBG:", // 7
    ":BBBBBGBBBBBBBG:", // 8
    ":BBBBBBGGGBBBBB:", // 9
    ":BBBBBBGGGGGGBB:", // 10
    ".:BBBBBGGGGGBB:.", // 11
    ".:BBBBBBGGGGBB:.", // 12
    "..:BBBBBGGGBB:..", // 13
    "...::BBBBGB::...", // 14
    ".....::::::.....", // 15
};

// Airliner: a white airliner seen obliquely from above, flying to the right
// and slightly down. Fin and tailplane at the upper left, the far wing up to
// its tip at the top, the near wing down to its tip at the lower left, both
// hatched in white, light grey and grey; the belly shaded light grey and grey.
// Seven dark-blue cabin windows from (8,14) to (21,20), a blue cockpit window
// at (24..26,20) and (27,18..19), the nose at x 31, y 21-22. A black outline
// goes all round; the rest is transparent.
inline constexpr Drawing<32> airliner32 = {
   //0         1         2         3
   //01234567890123456789012345678901
    "................................", // 0
    "................................", // 1
    "................................", // 2
    "....................:::.........", // 3
    ".::................:W+W:........", // 4
    ":W+:...............:+W=:........", // 5
    ":W+:...............:W+W:........", // 6
    ":W+:.::...........:W+W=:........", // 7
    ":WW+:W+:..........:=W+W=:.......", // 8
    ":WW+:WW+:.........:W+W=W:.......", // 9
    ":WW+::WW+:........:=W+W=:.......", // 10
    ":WWW+:WWW+:.......:W+W=W:.......", // 11
    ":WWWW+W:::........:=W+W=:.......", // 12
    ":WWWWWWWWW::::....:W+W=W:.......", // 13
    ":W++WWWWbWWWWW::::W=W+W=:.......", // 14
    ".::==+++WWbWWWWWW+=W+W=W+:......", // 15
    "...:::==++++bWWWWWWWW+W=W:......", // 16
    "......::==++++WbWWWWWWWWWW::....", // 17
    "........::==+++WWbWWWWWWWWWB:...", // 18
    "..........:::=+WWWWbWWWWWWWBW:..", // 19
    "..........:=W+=+WWWWWbWWBBBWWW:.", // 20
    ".........:=W+W=W+=+WW++++++WWWW:", // 21
    "........:+W=W+W=W+W=W+==+++++++:", // 22
    "......::+W=W+W=W+W=::::::++===:.", // 23
    ".....:W=W+W=W+W=W::......:::::..", // 24
    "....:W=W+W=W+W:::...............", // 25
    "...:W+W=W+W=::..................", // 26
    "..:W+W=W+:::....................", // 27
    ".:W=W+:::.......................", // 28
    "..::::..........................", // 29
    "................................", // 30
    "................................", // 31
};

// The same airliner at 16 x 16.
inline constexpr Drawing<16> airliner16 = {
   //0         1
   //0123456789012345
    "................", // 0
    "..........::....", // 1
    ".::......:W+:...", // 2
    ":W+:.....:+W:...", // 3
    ":W+::....:W=:...", // 4
    ":W+:W:...:+W:...", // 5
    ":WWWW+::.:W+:...", // 6
    ":WWWbWWW:=W+W:..", // 7
    ".::==+bWWWWWW:..", // 8
    "....::=+bWWWWB:.", // 9
    "....:W=W+WbWBWW:", // 10
    "...:W+W=W+=+++=:", // 11
    ".::W=W+W:::::::.", // 12
    ":W+W:...........", // 13
    ".:::............", // 14
    "................", // 15
};

// Planet: a blue planet with three black marks and a yellow ring seen nearly
// edge-on, tilted about 45 degrees: the ring comes from the upper left, runs
// down in front of the left of the disc and leaves beneath it to the lower
// right, where two pixels of its far side, (20,21) and (20,22), show above it.
// A magenta line outlines disc and ring, kept apart from them by black. This
// one is a bitmap: every pixel is opaque, the black background included.
inline constexpr Drawing<32> planet32 = {
   //0         1         2         3
   //01234567890123456789012345678901
    "::::::::::::::::::::::::::::::::", // 0
    "::::::::::::::::::::::::::::::::", // 1
    "::::::::::::::::::::::::::::::::", // 2
    "::::::::::::::::::::::::::::::::", // 3
    ":::MMMMM::::::::::::::::::::::::", // 4
    "::MM:::MM:::::::::::::::::::::::", // 5
    "::M::Y::MM:MMMMMMMM:::::::::::::", // 6
    "::M:Y:Y::MMM::::::MMM:::::::::::", // 7
    "::M::YYY:::::BBBB:::MM::::::::::", // 8
    "::MM::Y:::YBBBBBBBB::MM:::::::::", // 9
    ":::MM:YY::B:::BBBBBB::M:::::::::", // 10
    "::::M::YYBBBB::BBBBBB:MM::::::::", // 11
    "::::MM:::YBBBB::BBBBB::M::::::::", // 12
    ":::::MM:BYBBBBBBBBBBBB:M::::::::", // 13
    "::::::M:BYYBBBBBBB:::B:M::::::::", // 14
    "::::::M:BBYBBBBBBBBB:B:M::::::::", // 15
    "::::::M:BBYYBBBBBBB:BB:M::::::::", // 16
    "::::::M:BBBYYBBBBB:BBB:M::::::::", // 17
    "::::::M:B::BYYBBB:BBBB:M::::::::", // 18
    "::::::M::B::BYYBBBBBB::M::::::::", // 19
    "::::::MM:BB::BYYBBBBB:MM::::::::", // 20
    ":::::::M::BB:BBYYBBBY:MM::::::::", // 21
    ":::::::MM::BBBBBYYB:Y::MMM::::::", // 22
    "::::::::MM:::BBBBYYYYY:::M::::::", // 23
    ":::::::::MMM:::::::YYYYY:M::::::", // 24
    ":::::::::::MMMMMMM::YYYY:M::::::", // 25
    ":::::::::::::::::MM::YY::M::::::", // 26
    "::::::::::::::::::MM::::MM::::::", // 27
    ":::::::::::::::::::MMMMMM:::::::", // 28
    "::::::::::::::::::::::::::::::::", // 29
    "::::::::::::::::::::::::::::::::", // 30
    "::::::::::::::::::::::::::::::::", // 31
};

// Black square: every pixel opaque black. Over the black lock window it is
// the invisible mouse cursor.
inline constexpr Drawing<32> blackSquare32 = {
   //0         1         2         3
   //01234567890123456789012345678901
    "::::::::::::::::::::::::::::::::", // 0
    "::::::::::::::::::::::::::::::::", // 1
    "::::::::::::::::::::::::::::::::", // 2
    "::::::::::::::::::::::::::::::::", // 3
    "::::::::::::::::::::::::::::::::", // 4
    "::::::::::::::::::::::::::::::::", // 5
    "::::::::::::::::::::::::::::::::", // 6
    "::::::::::::::::::::::::::::::::", // 7
    "::::::::::::::::::::::::::::::::", // 8
    "::::::::::::::::::::::::::::::::", // 9
    "::::::::::::::::::::::::::::::::", // 10
    "::::::::::::::::::::::::::::::::", // 11
    "::::::::::::::::::::::::::::::::", // 12
    "::::::::::::::::::::::::::::::::", // 13
    "::::::::::::::::::::::::::::::::", // 14
    "::::::::::::::::::::::::::::::::", // 15
    "::::::::::::::::::::::::::::::::", // 16
    "::::::::::::::::::::::::::::::::", // 17
    "::::::::::::::::::::::::::::::::", // 18
    "::::::::::::::::::::::::::::::::", // 19
    "::::::::::::::::::::::::::::::::", // 20
    "::::::::::::::::::::::::::::::::", // 21
    "::::::::::::::::::::::::::::::::", // 22
    "::::::::::::::::::::::::::::::::", // 23
    "::::::::::::::::::::::::::::::::", // 24
    "::::::::::::::::::::::::::::::::", // 25
    "::::::::::::::::::::::::::::::::", // 26
    "::::::::::::::::::::::::::::::::", // 27
    "::::::::::::::::::::::::::::::::", // 28
    "::::::::::::::::::::::::::::::::", // 29
    "::::::::::::::::::::::::::::::::", // 30
    "::::::::::::::::::::::::::::::::", // 31
};

// Shuttle: a space shuttle on its launch stack, nose up, seen from the front.
// The outline is mirror-symmetric about the line between x 15 and x 16; each
// part is white on its left and light grey to grey on its right. The dark-red
// tank behind the white orbiter shows at the tip and down its flanks, a thin
// booster stands on either side, the delta wings spread to the full width
// above the black trailing edge at y 27, and the nozzles hang below (four
// dark-red pixels in the orbiter's engines). A black outline goes all round;
// the rest is transparent.
inline constexpr Drawing<32> shuttle32 = {
   //0         1         2         3
   //01234567890123456789012345678901
    "...............::...............", // 0
    "..............:rr:..............", // 1
    ".............:rrrr:.............", // 2
    "............:rrrrrr:............", // 3
    "......:...:rrrr::rrrr:...:......", // 4
    ".....:W:.:rrrr:WW:rrrr:.:W:.....", // 5
    "....:W+=::rrr:WBbW:rrr::W+=:....", // 6
    "....:W+=::rr:WBBbb+:rr::W+=:....", // 7
    "....:W+=::r:WWBW+b+=:r::W+=:....", // 8
    "....:W+=::r:WWWW+++=:r::W+=:....", // 9
    "....:W+=::r:WWWW+++=:r::W+=:....", // 10
    "....:W+=::r:WWWW+++=:r::W+=:....", // 11
    "....:W+=::r:WWWW+++=:r::W+=:....", // 12
    "....:W+=::r:WWWW+++=:r::W+=:....", // 13
    "....:W+=::r:WWWW+++=:r::W+=:....", // 14
    "....:W+=::r:WWWW+++=:r::W+=:....", // 15
    "....:W+=::WWWWWWWWWWW+::W+=:....", // 16
    "....:W+=::WWWWWWWWWWW+::W+=:....", // 17
    "....:W+::WWWWWWWWWWWW++::+=:....", // 18
    "....:W::WWWWWWWWWWWWW+++::=:....", // 19
    "....:::WWWWWWWWWWWWWW++++:::....", // 20
    "....::WWWWWWWWWWWWWWW+++++::....", // 21
    "...::WWWWWWWWWWWWWWWW+++++=::...", // 22
    "..::WWWWWWWWWWWWWWWWW+++++==::..", // 23
    ".::WWWWWWWWWWWWWWWWWW+++++===::.", // 24
    ".:+++++++++++++++++===========:.", // 25
    ".:WWWWWWWWWWWWWWWWWWW+++++====:.", // 26
    ".::::::::::::::::::::::::::::::.", // 27
    "....:+=:....::::::::....:+=:....", // 28
    "....:+=:....:=r::r=:....:+=:....", // 29
    "....:==:....:=r==r=:....:=::....", // 30
    ".....::......::::::......::.....", // 31
};

// The same stack at 16 x 16, its outline symmetric and filling the cell.
inline constexpr Drawing<16> shuttle16 = {
   //0         1
   //0123456789012345
    ".......::.......", // 0
    "......:rr:......", // 1
    "...:.:rrrr:.:...", // 2
    "..:W:r:W+:r:+:..", // 3
    "..:W:rWBb+r:+:..", // 4
    "..:W:rWW++r:+:..", // 5
    "..:W:rWW++r:+:..", // 6
    "..:W:rWW++r:+:..", // 7
    "..:W::WW++::+:..", // 8
    "..:W:WWW+++:+:..", // 9
    "...:WWWW++++:...", // 10
    ".::WWWWW+++++::.", // 11
    ":WWWWWWW++++++=:", // 12
    ":+++++++=======:", // 13
    "::::::::::::::::", // 14
    "..:=:.:==:.:=:..", // 15
};

} // namespace pictures::drawings
