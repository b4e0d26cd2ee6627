// Sets or removes a colour profile property on the root window, as a desktop's colour manager does, so a test can
// give the monitors profiles from outside the program.
//
//   icc_property NAME FILE     sets the root window's property NAME (_ICC_PROFILE, _ICC_PROFILE_1, ...) to the
//                              bytes of FILE, any size (sent in pieces)
//   icc_property NAME          removes it
//
// Exits with 2 when the display cannot be used or FILE cannot be read.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: icc_property NAME [FILE]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "icc_property: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom property = XInternAtom(display, argv[1], False);
    if (argc == 2) {
        XDeleteProperty(display, root, property);
    } else {
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "icc_property: cannot read %s\n", argv[2]);
            return 2;
        }
        const std::vector<unsigned char> bytes(
            (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // One request holds at most a few megabytes: a larger property is appended piece by piece.
        constexpr std::size_t kPiece = 1 << 20;
        XChangeProperty(display, root, property, XA_CARDINAL, 8, PropModeReplace, bytes.data(),
            static_cast<int>(std::min(bytes.size(), kPiece)));
        for (std::size_t at = kPiece; at < bytes.size(); at += kPiece)
            XChangeProperty(display, root, property, XA_CARDINAL, 8, PropModeAppend, bytes.data() + at,
                static_cast<int>(std::min(bytes.size() - at, kPiece)));
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
