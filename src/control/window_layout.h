#pragma once
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "control/text_boxes.h"
#include "core/controls.h"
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

    // The options of a frame (Frame1..Frame3) with their captions, in their order.
    struct FrameOptions {
        int frame;
        std::vector<OptionRow> options;
    };
    // The options of the frames as the tables give them (core/controls.h, from the laws'
    // tables): the window's.
    static std::vector<FrameOptions> TableOptions();

    // Creates every control on the form, which must have no children yet. The tooltips of the
    // input boxes read their texts in the locale given (the window's, kept current). A frame
    // given more options than its height holds grows to hold them (a test lays out more than
    // the tables' to see it).
    WindowLayout(QWidget* form, const NumberLocale& locale,
                 const std::vector<FrameOptions>& frameOptions = TableOptions());

    // Places the controls for the screen's density at the smallest scale that fits. The form
    // takes the size of the controls' extent.
    void Arrange(const QScreen* screen);
    const Twips& twips() const { return twips_; }

    // Whether every caption fits its control at the present placement.
    bool CaptionsFit() const;
    // How far the frames have grown the form beyond the controls' extent to hold options the
    // window's description has no room for (none with the shipped laws).
    QSize grown() const;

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
    void Create(const NumberLocale& locale, const std::vector<FrameOptions>& frameOptions);
    QLabel* NewLabel(int& labelNumber, const QString& text, Qt::Alignment align);
    void CreateFrames(const std::vector<FrameOptions>& frameOptions);
    void CreateChecks();
    void CreateBoxes(const NumberLocale& locale, int& labelNumber);
    void CreateButtons();
    void CreateAxisLabels(int& labelNumber);
    void CreatePictures();
    void Place(const Twips& twips);
    void PlaceFrames(const Twips& twips);
    std::vector<QRect> OptionPlaces(std::size_t frame, const QRect& inside, const Twips& twips,
                                    QSize& growth) const;
    QPoint Shift(int x, int y) const;
    void PlaceAxisLabels(const Twips& twips);
    bool StripsFit() const;
    void SetTabOrder();

    QWidget* form_;
    Twips twips_;
    std::vector<QGroupBox*> frames_;                 // in the order of the frames' places
    std::vector<std::vector<Option>> frameOptions_;  // the options of each, in their order
    std::vector<QSize> growth_;                      // how far each has grown, in pixels
    std::array<QFrame*, 2> borders_{};               // of Picture1 and Picture2
    std::vector<QLabel*> boxLabels_;                 // in the order of the box table, null for none
    std::vector<QLabel*> timeLabels_;                // "0" to "22", then the unit
    std::vector<QLabel*> heightLabels_;              // "4" down to "-4"
    std::vector<QWidget*> captions_;                 // every control that shows a caption
};

}  // namespace velmot
