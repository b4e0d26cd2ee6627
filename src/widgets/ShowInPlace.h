#pragma once

#include <QPoint>

class QWidget;

namespace tw {

// Shows a hidden window again with its inside's top left corner at position (as its geometry gives it). A window
// manager places a window that is mapped anew by its own rules unless the program states a position, and the
// toolkit states none for a move to the place it already knows: the position is stated before it is shown.
void ShowInPlace(QWidget& window, QPoint position);

} // namespace tw
