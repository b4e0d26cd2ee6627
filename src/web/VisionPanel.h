#pragma once
#include <QGroupBox>

#include <array>

class QLabel;

namespace tw {

class WorkingColors;

// "Names and Color Vision": the name nearest to each working colour ("tomato" for a named colour itself, else
// "≈ dusty rose, ΔE 1.8"), and the two colours as people with each colour-vision deficiency see them, side by side,
// with the WCAG contrast ratio of the pair as seen, flagged where it falls below the threshold the pair reaches as
// it is. Worked out only while the panel is on the screen, and afresh when it comes back.
class VisionPanel : public QGroupBox {
    Q_OBJECT
public:
    VisionPanel(WorkingColors& colors, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    struct Row {
        QLabel* preview = nullptr;
        QLabel* ratio = nullptr;
    };

    WorkingColors& m_colors;
    std::array<QLabel*, 2> m_names {};
    std::array<Row, 4> m_rows {};
};

} // namespace tw
