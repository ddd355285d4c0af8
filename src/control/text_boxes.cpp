#include "control/text_boxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <string>

#include "core/failure.h"
#include "core/number_text.h"

namespace velmot {
namespace {

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Keeps what a box's text reads as, and shows it in the window's status line, below the working
// area, where it covers no control: while the box has the focus (updated at each edit by the
// user) and while the mouse rests on it. A tooltip there would lie over the box below and take
// the click meant for it. The reading is worked out then, never when the program writes the box:
// the step cycle writes some input boxes at every step. It is the box's accessible description
// too, so a screen reader tells it.
class ReadingWatch : public QObject {
  public:
    ReadingWatch(QLineEdit* box, BoxReading reading, const NumberLocale& locale)
        : QObject(box), box_(box), reading_(reading), locale_(locale) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] {
            Refresh();
            if (box_->hasFocus()) Show(box_->statusTip());
        });
        Refresh();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter:  // the box then puts its status tip into the status line
                Refresh();
                break;
            case QEvent::FocusIn:
                Refresh();
                Show(box_->statusTip());
                break;
            case QEvent::FocusOut:
                Show({});
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void Refresh() {
        const QString text = Reading(box_->text(), reading_, locale_);
        box_->setStatusTip(text);
        box_->setAccessibleDescription(text);
    }
    // The status tip goes up to the main window, which puts it into its status line.
    void Show(const QString& text) {
        QStatusTipEvent tip(text);
        QCoreApplication::sendEvent(box_, &tip);
    }

    QLineEdit* box_;
    BoxReading reading_;
    const NumberLocale& locale_;
};

}  // namespace

void ShowFromStart(QLineEdit* box) {
    // QLineEdit leaves the cursor after the text it is given, and shows the part around the
    // cursor. A write by the program leaves the box unmodified; typing keeps its own cursor.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->isModified()) box->setCursorPosition(0);
    });
}

QString Reading(const QString& text, BoxReading reading, const NumberLocale& locale) {
    //: The status line for an input box: %1 the number its text is read as.
    const QString readAs = QCoreApplication::translate("Form1", "Читается как %1");
    const std::string utf8 = text.toStdString();
    try {
        switch (reading) {
            case BoxReading::None:
                return {};
            case BoxReading::Real:
                return readAs.arg(FromUtf8(FormatReal(ParseReal(utf8, locale), locale)));
            case BoxReading::Int16:
                return readAs.arg(ParseInt16(utf8, locale));
            case BoxReading::Int32:
                return readAs.arg(ParseInt32(utf8, locale));
        }
    } catch (const Failure&) {
    }
    switch (reading) {
        case BoxReading::Int16:
            return QCoreApplication::translate("Form1", "Не читается как число от -32768 до 32767");
        case BoxReading::Int32:
            return QCoreApplication::translate(
                "Form1", "Не читается как число от -2147483648 до 2147483647");
        default:
            return QCoreApplication::translate("Form1", "Не читается как число");
    }
}

void ShowReading(QLineEdit* box, BoxReading reading, const NumberLocale& locale) {
    new ReadingWatch(box, reading, locale);  // owned by the box
}

}  // namespace velmot
