#pragma once
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "control/text_boxes.h"
#include "core/panel.h"
#include "display/twips.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScreen;
class QWidget;

namespace velmot {

class PictureBox;

// Form1's controls on one widget, the form, placed as the window's description gives them in
// twips: the frames with their options, the check boxes, the boxes with their labels, the
// buttons, the two pictures in their borders and the chart's axis labels.
//
// The captions are in the desktop's font, in its condensed face where one is installed. Where
// the given sizes leave a caption too little room at that font, every position and size is
// stretched by one scale, the smallest (in steps of a sixtieth) at which every caption fits its
// control; the pictures keep their one-pixel marks in layout pixels.
class WindowLayout {
  public:
    // The extent of the controls, and the size of the window when it is not maximized.
    static constexpr int kExtentWidth = 11895, kExtentHeight = 10155;
    static constexpr int kRestoredWidth = 8880, kRestoredHeight = 7170;
    // Beyond this scale no font is taken into account: the captions are clipped instead.
    static constexpr double kMaxScale = 4;

    // Creates every control on the form, which must have no children yet. The tooltips of the
    // input boxes read their texts in the locale given (the window's, kept current).
    WindowLayout(QWidget* form, const NumberLocale& locale);

    // Places the controls for the screen's density at the smallest scale that fits. The form
    // takes the size of the controls' extent.
    void Arrange(const QScreen* screen);
    const Twips& twips() const { return twips_; }

    // Whether every caption fits its control at the present placement.
    bool CaptionsFit() const;

    // The controls, by their names.
    std::array<QRadioButton*, kOptionSlots> options{};
    std::array<QCheckBox*, Check6 + 1> checks{};
    std::array<QLineEdit*, kBoxSlots> boxes{};
    std::array<QPushButton*, 11> buttons{};  // Command1 to Command10
    PictureBox* picture1 = nullptr;
    PictureBox* picture2 = nullptr;
    // Under the chart and its time axis: the chart's legend strip (a line a trace, then time and
    // dY), the plane view's, and the note of the set-up last opened.
    QLabel* chartLegend = nullptr;
    QLabel* planeLegend = nullptr;
    QLabel* note = nullptr;
    static constexpr int kChartLegendLines = 4, kNoteLines = 3;
    // Shows a set-up's note in its strip. A note longer than the strip holds ends in "…" after
    // the last word that fits; the whole note is the strip's tooltip and what a screen reader
    // reads.
    void ShowNote(const QString& text);

  private:
    void Create(const NumberLocale& locale);
    QLabel* NewLabel(int& labelNumber, const QString& text, Qt::Alignment align);
    void CreateFrames();
    void CreateChecks();
    void CreateBoxes(const NumberLocale& locale, int& labelNumber);
    void CreateButtons();
    void CreateAxisLabels(int& labelNumber);
    void CreatePictures();
    void Place(const Twips& twips);
    void PlaceAxisLabels(const Twips& twips);
    bool StripsFit() const;
    void SetTabOrder();

    QWidget* form_;
    Twips twips_;
    std::vector<QGroupBox*> frames_;
    std::array<QFrame*, 2> borders_{};   // of Picture1 and Picture2
    std::vector<QLabel*> boxLabels_;     // in the order of the box table, null for none
    std::vector<QLabel*> timeLabels_;    // "0" to "22", then the unit
    std::vector<QLabel*> heightLabels_;  // "4" down to "-4"
    std::vector<QWidget*> captions_;     // every control that shows a caption
};

}  // namespace velmot
