#include "control/text_boxes.h"

#include <QCoreApplication>

#include <QEvent>
#include <QLineEdit>
#include <QToolTip>
#include <string>

#include "core/failure.h"
#include "core/number_text.h"

namespace velmot {
namespace {

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Keeps a box's tooltip to what its text reads as. The tooltip is worked out when it is asked
// for (shown, or the box taking the focus) and at each edit by the user, never when the program
// writes the box: the step cycle writes some input boxes at every step.
class ReadingWatch : public QObject {
  public:
    ReadingWatch(QLineEdit* box, BoxReading reading, const NumberLocale& locale)
        : QObject(box), box_(box), reading_(reading), locale_(locale) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] {
            Refresh();
            // Qt places a tip 16 pixels below the point given (clear of a mouse pointer): this
            // puts it just under the box.
            if (box_->hasFocus())
                QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height() - 16)),
                                   box_->toolTip(), box_);
        });
        Refresh();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::FocusIn) Refresh();
        return false;
    }

  private:
    void Refresh() { box_->setToolTip(ReadingTip(box_->text(), reading_, locale_)); }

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

QString ReadingTip(const QString& text, BoxReading reading, const NumberLocale& locale) {
    //: The tooltip of an input box: %1 the number its text is read as.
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
