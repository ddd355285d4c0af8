#pragma once
#include <string_view>

namespace velmot {

// The windows beside the main one that an example's note may name, as the notes name them (in
// Russian, as the files hold them), each with the name of the menu entry that opens it: a click
// on the note opens the first one it names. The page in the browser has none of them, and says
// so under a note that names one.
struct NoteView {
    const char* named;
    const char* action;
};
inline constexpr NoteView kNoteViews[] = {
    {"«Сцен", "Scene"}, {"«Сравнение методов", "CompareMethods"}, {"«Графики…»", "Plots"}};

constexpr bool NamesAView(std::string_view note) {
    for (const NoteView& view : kNoteViews)
        if (note.find(view.named) != std::string_view::npos) return true;
    return false;
}

}  // namespace velmot
