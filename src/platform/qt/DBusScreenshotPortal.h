#pragma once
#include "platform/ScreenshotPortal.h"

#include <QImage>
#include <QObject>

#include <chrono>

class QByteArray;

namespace tw::platform {

// The most pixels a picture of the whole desktop can have: the screens' bounding box at the largest scale (a
// portal draws every screen at the scale of the sharpest one) or their pixels added up, whichever is more, and at
// least those of one 1920 x 1080 screen.
qint64 LargestDesktopPixels();

// Decodes the portal's picture of the desktop. Qt decodes no more than 128 MiB by default, less than a picture of a
// 5800-pixel square desktop or of two 8K screens needs: the budget here follows the picture's own size, once its
// header shows it is no larger than the desktop (largestPixels) and within 1 GiB. A picture that claims more is
// refused before anything is allocated for it. The picture keeps a colour space only where the file embeds an ICC
// profile: that is the profile of the monitors it shows.
QImage DecodeDesktopPicture(const QByteArray& file, qint64 largestPixels);
// True for a PNG file that carries no ICC profile chunk (it may still state a gamma and primaries).
bool PngWithoutIccProfile(const QByteArray& file);

// org.freedesktop.portal.Screenshot on the session bus. Each request listens for its own Response signal
// before the call goes out (so a fast answer is never missed) and gives up after `answerTime` without one.
class DBusScreenshotPortal : public QObject, public ScreenshotPortal {
    Q_OBJECT
public:
    explicit DBusScreenshotPortal(
        std::chrono::milliseconds answerTime = std::chrono::seconds(60), QObject* parent = nullptr);

    void takeScreenshot(Done done) override;
    void pickColor(Done done) override;

private:
    enum class Kind { Screenshot, Color };
    void request(Kind kind, Done done);

    std::chrono::milliseconds m_answerTime;
    int m_tokens = 0;
};

} // namespace tw::platform
