/*
 * Puts the hidden window's inside at position, through both widget and native window, then shows
 * it.
 */
#include "widgets/ShowInPlace.h"

#include <QWidget>
#include <QWindow>

namespace tw {

void ShowInPlace(QWidget& window, QPoint position)
{
    window.move(position + window.pos() - window.geometry().topLeft());
    if (QWindow* handle = window.windowHandle())
        handle->setPosition(position);
    window.show();
}

} // namespace tw
