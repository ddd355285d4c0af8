#include "about/about_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "about/help_text.h"
#include "build_info.h"
#include "core/program_paths.h"

namespace velmot {
namespace {

// The layout is given in twips, 15 to a device-independent pixel.
constexpr int Px(int twips) {
    return twips / 15;
}

// Form2: the help text and a button that closes the window. It deletes itself on close, so the
// next opening loads it afresh: the text is rebuilt, edits are gone and the view is at the top.
class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    AboutWindow() {
        setObjectName("Form2");
        setWindowTitle("About");
        setAttribute(Qt::WA_DeleteOnClose);
        resize(Px(6345), Px(3495));

        text1_ = new QPlainTextEdit(this);
        text1_->setObjectName("Text1");
        text1_->setGeometry(Px(0), Px(0), Px(6315), Px(2895));
        text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

        auto* command1 = new QPushButton(QString::fromUtf8("Закрыть"), this);
        command1->setObjectName("Command1");
        command1->setGeometry(Px(5040), Px(3150), Px(1215), Px(300));
        connect(command1, &QPushButton::clicked, this, &QWidget::close);

        // Outside the help text, left of the button: the version, and where this run's log is
        // (shortened in the middle when long; whole in the tooltip, and selectable to copy).
        auto* version = new QLabel(this);
        version->setObjectName("VersionLabel");
        version->setGeometry(Px(60), Px(2925), Px(4920), Px(540));
        version->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const QString log = QString::fromStdString(LogPath());
        const QString logLine = QString::fromUtf8("Журнал: ") + log;
        version->setText(
            QString("Velmot ") + kVersion + "\n" +
            version->fontMetrics().elidedText(logLine, Qt::ElideMiddle, version->width()));
        version->setToolTip(log);

        Load();
        open_ = this;
    }

    ~AboutWindow() override {
        if (open_ == this) open_ = nullptr;
    }

    // The window that is loaded and not yet closed, if any.
    static AboutWindow* Open() { return open_; }

  protected:
    // Deletion comes later, from the event loop; an About press in between must load a new
    // window rather than raise this closed one.
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (event->isAccepted() && open_ == this) open_ = nullptr;
    }

  private:
    void Load() {
        // The text box breaks lines at LF; the CR of each CR LF pair would show as a stray mark.
        QString text = QString::fromStdString(HelpText());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text1_->setPlainText(text);
    }

    static inline AboutWindow* open_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
};

}  // namespace

void ShowAboutWindow() {
    AboutWindow* window = AboutWindow::Open();
    if (window == nullptr) window = new AboutWindow;  // owns itself: deleted on close
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace velmot

#include "about_window.moc"
