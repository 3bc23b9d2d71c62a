#pragma once
// The application's pictures as XPM images: the 19 flags beside the currency choices and
// the application icon. An XPM image is an array of C strings (a header "width height
// colours chars-per-pixel", the colour table, then one string per pixel row) that Qt's
// QImage and QPixmap read directly. The arrays live for the whole program.
//
// The pictures are drawn by draw_pictures.py in this folder; edit the drawings there and
// commit the regenerated .xpm files.

#include <string_view>

namespace zelvo {

// Flag index 0 is the Turkish lira, index n (1..18) the currency at Currency n - 1, so a
// flag index equals the index of its currency in the result-currency lists.
inline constexpr int kFlagCount = 19;
// The resource number of flag index 0; flag index i is resource 143 + i.
inline constexpr int kFirstFlagResource = 143;

// The flag picture with this index (0..18): 20 x 12 pixels, except the Swiss franc's
// (index 5), which is 23 x 14. nullptr for any other index.
const char* const* flagPicture(int index);

// The flag of a currency of the bulletin beyond the 18, by its upper-case code ("RUB",
// "AED"; "XDR", which has no country, a neutral emblem): 20 x 12 pixels. nullptr for a
// code without a drawing.
const char* const* furtherFlagPicture(std::string_view code);

// The application icon at 32 or 16 pixels square, at most 16 colours, transparent
// around the drawing. nullptr for any other size.
const char* const* applicationIcon(int size);

}  // namespace zelvo
