#pragma once
#include <QGroupBox>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tw {

class ZoomView;

// fraZoom, "External Color Zoom": the magnified view with its scroll bars (the sampled point), the zoom
// list, the grid and crosshair options and "Clear". The controls only; ScreenSampler gives them their
// behaviour.
class ZoomFrame : public QGroupBox {
    Q_OBJECT
public:
    // viewSize: the side of the square view in pixels.
    explicit ZoomFrame(int viewSize, QWidget* parent = nullptr);

    // The zoom level of cboZoom's current entry, in percent.
    int zoomPercent() const;

    // The compact window's frame: a view of 104 pixels with the options in a column beside it, so the frame is
    // about as tall as the palette it stands in for. Otherwise the view of viewSize with the options under it.
    // The caller redraws the view.
    void setCompact(bool compact);
    static constexpr int kCompactViewSize = 104;

    ZoomView* picZoom = nullptr;
    QScrollBar* vsbZoomY = nullptr;
    QScrollBar* hsbZoomX = nullptr;
    QLabel* lblZoom = nullptr;
    QComboBox* cboZoom = nullptr;
    QCheckBox* chkGrid = nullptr;
    QCheckBox* chkCross = nullptr;
    QWidget* picClear = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* lblProfile = nullptr;
    // Says that the view shows the screen as someone with a colour-vision deficiency sees it; hidden otherwise.
    QLabel* lblSimulated = nullptr;

private:
    void placeOptions(bool compact);

    int m_viewSize;
    QBoxLayout* m_frame = nullptr;
    QGridLayout* m_options = nullptr;
};

} // namespace tw
