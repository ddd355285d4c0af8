#pragma once
// «Сцена»: the motion of the main window's run as a student watches it, the body with its
// trail, the arrows of its speed and forces, the energy bars, the clock and the pace. The
// window reads the run record at its own refresh rate and never touches the main window's run,
// save for the stop at a model time the user asks for (off by default).
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "scene/scene_data.h"
#include "scene/scene_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmot {

class MainWindow;

class SceneWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRefreshMs = 40;
    // The accessible description follows the run at most this often.
    static constexpr int kDescribeMs = 1000;

    SceneWindow(const RunRecord& record, MainWindow* main, QWidget* parent = nullptr);

    // Tests answer the file dialogs here instead: the title in, the chosen path out.
    std::function<QString(const QString& title)> fileDialogHook;

    // Takes the record's new rows and draws them.
    void Refresh();
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);

    // The run in words, as the screen reader hears it: "T = 12,3 с, X = 0,42 м, …".
    QString Description() const;

    SceneView* view() const { return view_; }
    const SceneData& data() const { return data_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildControls();
    void TrailFromControls();
    void Say(const QString& text);
    void StopWhenDue();
    QString AskFile(const QString& title, const QString& filter, const QString& suffix);

    const RunRecord& record_;
    MainWindow* main_;
    SceneData data_;
    SceneView* view_ = nullptr;
    QTimer refresh_;
    QElapsedTimer clock_;
    Pace pace_;
    std::int64_t described_ = -kDescribeMs;
    QString lastFolder_;

    QComboBox* trail_ = nullptr;
    QLineEdit* trailSeconds_ = nullptr;
    std::array<QCheckBox*, kArrows> arrows_{};
    QCheckBox* stopAt_ = nullptr;
    QMetaObject::Connection stopWatch_;  // the main window's steps, while the stop is ticked
    QLineEdit* stopTime_ = nullptr;
    QLabel* status_ = nullptr;
};

// Gives the main window its way to the scene: Ctrl+E, and «Сцена…» in its menu «Графики».
// The window is made on first use, a window of its own that the main window owns.
void AttachSceneWindow(MainWindow& window);

}  // namespace velmot
