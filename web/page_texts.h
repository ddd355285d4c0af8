#pragma once
// The texts of the page in the browser that the window does not have, in Russian, for the
// translation (context "Page"; scripts/translations.sh gathers them from here). The page shows
// them by their Russian text (index.html's data-text, page.js's tr('Page', …)); the window's own
// captions, messages and help come from the window's contexts.
#include "core/translatable.h"

namespace velmot {

inline constexpr const char* kPageTexts[] = {
    //: The list of the ready-made experiments, as the menu «Примеры» of the window.
    QT_TRANSLATE_NOOP("Page", "Примеры"),
    //: The file input that opens a set-up file.
    QT_TRANSLATE_NOOP("Page", "Открыть установку…"),
    //: The button that downloads the window's set-up as a set-up file.
    QT_TRANSLATE_NOOP("Page", "Сохранить установку…"),
    //: The button that puts the set-up into the page's address, to be shared as a link.
    QT_TRANSLATE_NOOP("Page", "Ссылка на установку"),
    //: The button that downloads the run log; Velmot.dat is the file's name.
    QT_TRANSLATE_NOOP("Page", "Журнал Velmot.dat"),
    //: The number of steps that the next button takes.
    QT_TRANSLATE_NOOP("Page", "Шагов"),
    //: The button that presses «Начать» and takes that many steps at once, drawing only the last.
    QT_TRANSLATE_NOOP("Page", "Начать и сделать шаги без показа"),
    //: After the steps taken at once: their count follows.
    QT_TRANSLATE_NOOP("Page", "Сделано шагов: "),
    //: The quantity of the plot's horizontal axis.
    QT_TRANSLATE_NOOP("Page", "По оси X"),
    //: The quantity of the plot's vertical axis.
    QT_TRANSLATE_NOOP("Page", "По оси Y"),
    //: The button that downloads the run's data, as the window's «Экспорт данных в CSV…».
    QT_TRANSLATE_NOOP("Page", "Экспорт данных в CSV…"),
    //: The accessible name of the part of the page that holds the set-up's controls.
    QT_TRANSLATE_NOOP("Page", "Установка"),
    //: The accessible name of the plane view (Picture1).
    QT_TRANSLATE_NOOP("Page", "Плоскость"),
    //: The accessible name of the strip chart (Picture2).
    QT_TRANSLATE_NOOP("Page", "Осциллограмма"),
    //: The accessible name of the plot of any quantity against any other.
    QT_TRANSLATE_NOOP("Page", "Графики"),
    //: Under an example's note that names a window the page does not have.
    QT_TRANSLATE_NOOP("Page",
                      "Сцена, окно «Графики…» и сравнение методов есть в программе для рабочего "
                      "стола; здесь — график под осциллограммой."),
};

}  // namespace velmot
