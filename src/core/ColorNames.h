#pragma once
#include "core/ColorValue.h"
#include "core/CssColor.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw::core {

// The name a colour is closest to, from two lists: the 148 CSS named colours and the 949 names of the xkcd colour
// survey (public domain, see XkcdColorNames.LICENSE).
struct ColorName {
    std::string_view name; // as the list writes it: "tomato", "dusty rose", "robin's egg"
    double deltaE = 0.0; // the distance in OKLab times 100 (DeltaEOk x 100): 0 for the colour itself
    bool exact = false; // the colour is the named one's own colour, in either list; deltaE is 0
    bool fromCss = false; // the name is one of the CSS named colours
};

// Both lists compete, the CSS names first: the nearest entry wins, and on an equal distance a CSS name wins over an
// xkcd one and, within a list, the name first in alphabetical order. So a CSS colour always gets its CSS name, and
// of the CSS names that share a colour the first in alphabetical order: "aqua" (not "cyan"), "fuchsia" (not
// "magenta"), "gray" (not "grey"), "darkslategray" (not "darkslategrey") and so on. An xkcd colour that no CSS name
// has gets its xkcd name, exact too.
// A plain scan of both lists, whose OKLab values are worked out once, at the first call.
ColorName NearestColorName(Rgb color);

// A distance (0 or more) as it is shown beside a name, one decimal whatever the locale: 1.84 is "1.8", 1.85 "1.9". A
// distance above 0 that would round to "0.0" is shown as "0.1", so that only the named colour itself reads as 0.0: a
// step of one channel can be as small as 0.007.
std::string FormatDeltaE(double deltaE);

// The xkcd colour survey's names with their colours, in alphabetical (byte) order. The names are lower case, with
// single blanks between words; a few hold "/" or "'" ("green/yellow", "robin's egg").
const std::array<NamedColor, 949>& XkcdNamedColors();

// The xkcd entry a name given by the user stands for. Case is ignored, blanks around it too, and a run of blanks,
// hyphens or underscores stands for one blank: "Dusty-Rose" and "dusty_rose" are "dusty rose". A name that is no
// entry then is compared with its blanks, hyphens, underscores, slashes and apostrophes left out ("dustyrose",
// "robins egg") and found only when one entry alone matches that way. The list holds names that differ only so
// ("green yellow" and "green/yellow", "dark blue" and "darkblue"): each is found as it is written, while
// "greenyellow", which could be either, gives nothing.
std::optional<NamedColor> FindXkcdColor(std::string_view name);

} // namespace tw::core
