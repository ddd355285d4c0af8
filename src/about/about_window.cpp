#include "about/about_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>

#include "about/help_text.h"
#include "build_info.h"
#include "core/program_paths.h"

namespace velmot {
namespace {

// The layout in twips: the inner area, the text box and the button.
constexpr int kWidth = 6345, kHeight = 3495;
constexpr int kTextWidth = 6315, kTextHeight = 2895;
constexpr int kButtonX = 5040, kButtonY = 3150, kButtonWidth = 1215, kButtonHeight = 300;
constexpr int kVersionX = 60, kVersionY = 2925, kVersionWidth = 4920, kVersionHeight = 540;

// Form2: the help text and a button that closes the window. It deletes itself on close, so the
// next opening loads it afresh: the text is rebuilt, edits are gone and the view is at the top.
class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    AboutWindow(const Twips& twips, const std::string& logPath)
        : twips_(twips),
          //: Below the help text: %1 where this run's log is written.
          logLine_(QCoreApplication::translate("Form2", "Журнал: %1")
                       .arg(QString::fromStdString(PathAsRead(logPath)))) {
        setObjectName("Form2");
        setWindowTitle("About");
        setAttribute(Qt::WA_DeleteOnClose);

        text1_ = new QPlainTextEdit(this);
        text1_->setObjectName("Text1");
        text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

        command1_ = new QPushButton(QCoreApplication::translate("Form2", "Закрыть"), this);
        command1_->setObjectName("Command1");
        connect(command1_, &QPushButton::clicked, this, &QWidget::close);

        // Outside the help text, left of the button: the version, and where this run's log is
        // (shortened in the middle when long; whole in the tooltip, and selectable to copy).
        version_ = new QLabel(this);
        version_->setObjectName("VersionLabel");
        version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        version_->setToolTip(QString::fromStdString(logPath));

        resize(twips_.Size(kWidth, kHeight));
        Arrange();

        Load();
        open_ = this;
    }

    ~AboutWindow() override {
        if (open_ == this) open_ = nullptr;
    }

    // The window that is loaded and not yet closed, if any.
    static AboutWindow* Open() { return open_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Arrange();
    }

    // Deletion comes later, from the event loop; an About press in between must load a new
    // window rather than raise this closed one.
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (event->isAccepted() && open_ == this) open_ = nullptr;
    }

  private:
    // The text box takes all the window but the strip at the bottom, where the button keeps
    // its distance from the lower right corner and the version line from the lower left: a
    // larger window shows more of the text, and more of a long log path.
    void Arrange() {
        const QSize design = twips_.Size(kWidth, kHeight);
        const int grownX = width() - design.width(), grownY = height() - design.height();
        const QRect text = twips_.Rect(0, 0, kTextWidth, kTextHeight);
        text1_->setGeometry(0, 0, std::max(0, text.width() + grownX),
                            std::max(0, text.height() + grownY));
        command1_->setGeometry(twips_.Rect(kButtonX, kButtonY, kButtonWidth, kButtonHeight)
                                   .translated(grownX, grownY));
        const QRect version = twips_.Rect(kVersionX, kVersionY, kVersionWidth, kVersionHeight);
        version_->setGeometry(version.x(), version.y() + grownY,
                              std::max(0, version.width() + grownX), version.height());
        version_->setText(
            QString("Velmot ") + kVersion + "\n" +
            version_->fontMetrics().elidedText(logLine_, Qt::ElideMiddle, version_->width()));
    }

    void Load() {
        // The text box breaks lines at LF; the CR of each CR LF pair would show as a stray mark.
        // Each paragraph in the interface's language.
        QString text;
        for (const char* paragraph : HelpParagraphs()) {
            if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
            text += QCoreApplication::translate("HelpText", paragraph);
        }
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text1_->setPlainText(text);
    }

    static inline AboutWindow* open_ = nullptr;
    const Twips twips_;
    const QString logLine_;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* version_ = nullptr;
};

}  // namespace

void ShowAboutWindow(const Twips& twips, const std::function<QRect(QSize)>& place,
                     const std::string& logPath) {
    AboutWindow* window = AboutWindow::Open();
    if (window == nullptr) {
        window = new AboutWindow(twips, logPath);  // owns itself: deleted on close
        if (place) {
            const QRect placed = place(window->size());
            window->move(placed.topLeft());
            window->resize(placed.size());
        }
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowAboutWindow() {
    ShowAboutWindow(Twips::Of(QGuiApplication::primaryScreen()), {}, LogPath());
}

}  // namespace velmot

#include "about_window.moc"
