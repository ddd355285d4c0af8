#!/usr/bin/env python3
"""The English of translations/velmot_en.ts read as an English physics textbook and a desktop
program read: one word for one thing, the desktop's capitalisation, its quotation marks.

    english_texts_check.py TS           lists every English text that breaks a rule; exit 1 if any
    english_texts_check.py --seeded TS  puts each old form back into a copy of TS, one at a
                                        time, and fails unless the check finds every one

The rules are those of the developer's guide ("A translation"): the terms, then header
capitals for menus, menu items, buttons, frame titles, column headers and window titles and
sentence case for check boxes, then “…” in the windows and the help and '…' on the command line
and in the Python module.
"""
import re
import sys
import xml.etree.ElementTree as ET

# Words an English reader of this program never meets, each with the word to say instead.
# Each pattern is searched in every English text (case-sensitive where it says so).
TERMS = [
    (r"(?<!there )\bis no\b(?! longer)", "“is not a/an …”, not “is no …”"),
    (r"\bagainst\b", "“relative to” for errors, “vs.” for charts"),
    (r"(?i)\bAlfa\b", "Alpha"),
    (r"Runge-Kutta", "Runge–Kutta, with an en dash"),
    (r"(?i)semi-implicit Euler", "symplectic Euler"),
    (r"(?i)\bwall time|computing time", "wall-clock time"),
    (r"(?i)rounding level|level of rounding", "the round-off level"),
    (r"(?i)elastic (force|element)", "restoring force"),
    (r"(?i)own frequency", "natural frequency"),
    (r"(?i)\bswing", "amplitude"),
    (r"(?i)did not settle|come apart|falls? apart", "converge / diverge"),
    (r"(?i)too long for", "too large (a step size)"),
    (r"(?i)\bits size\b|the size of|·size·|given by its size", "magnitude"),
    (r"(?i)right-hand side", "RHS evaluations"),
    (r"(?i)accuracy and work", "work–precision diagram"),
    (r"(?i)full stop", "decimal point"),
    (r"(?i)\bstep h\b|\bsteps? of h\b", "step size h (a step is one integration step)"),
    (r"(?i)first sweep", "the chart's first pass (a sweep is --sweep's)"),
    (r"(?i)runs with an error", "failed runs"),
    (r"(?i)\bone (row|step|line) a (run|step)|\bsteps a revolution", "“per”"),
    (r"(?i)came out too large", "the display message as one sentence"),
    (r"(?i)^clear plots$", "the button clears the plane view and the strip chart"),
    (r"(?i)solution step$", "“Single Step” for the button"),
    (r"^(Exit|About|Continue)$", "Quit, About Velmot, Resume"),
    (r"(?i)\bchange of (the )?(total |kinetic |potential )?(energy|force)", "change in …"),
    (r"‹|›|«|»|<<|>>", "“…” in the windows and the help, '…' on the command line"),
]

# Texts of the windows that name a quantity and its unit: "h (as)", never "h, as".
QUANTITY_UNIT = re.compile(
    r"^[A-Za-z][\w/^]*,\s*(%1|[A-Za-z/^0-9]+)\s*=?$|[A-Za-z], %1$|, %1 \(|^%1, %2$")
UNIT_CONTEXTS = {"Form1", "velmot::CompareWindow", "velmot::PlotsWindow", "Unit"}

# What each text is, by its context and Russian source (which stay as they are). A new menu,
# menu item, button, frame, column or check box gets its line here; a text ending in "…" in a
# window's context is taken for a menu item or button without one.
HEADER = "header capitals"
SENTENCE = "sentence case"
KINDS = {
    HEADER: {
        "Form1": ["&Файл", "Открыть установку…", "Открыть установку", "Сохранить установку…",
                  "Сохранить установку", "Экспорт данных в CSV…", "Экспорт данных в CSV",
                  "Сохранить плоскость как PNG…", "Сохранить плоскость как PNG",
                  "Сохранить осциллограмму как PNG…", "Сохранить осциллограмму как PNG",
                  "Выход", "&Примеры", "&Справка", "Справка", "О программе",
                  "(примеры не найдены)", "внешнее воздейст",
                  "удерживающая сила Fk относительно начала координат", "к-во координат",
                  "Начать", "Остановить", "Продолжить", "Очистить графики",
                  "Сделать 1 шаг решения", "Сохранить график…",
                  "Сохранить график с подписями как PNG"],
        "Form2": ["Закрыть"],
        "velmot::CompareWindow": [
            "График ошибки", "График энергии", "Фазовый портрет", "Сравнение методов",
            "Установка", "Файл установки", "Выбрать…", "Сравнение", "&Сравнить", "Отмена",
            "Сохранить PNG…", "Метод", "h, %1 (dopri5: допуск)", "Шагов", "Вычислений",
            "Ошибка в конце, %1", "Наибольшая ошибка, %1", "Ошибка энергии", "Порядок",
            "Ошибка момента импульса", "Время (медиана), %1", "Разброс времени, %1",
            "Сохранить таблицу CSV…", "Таблица", "Сравнение методов…", "&Методы"],
        "velmot::PlotsWindow": [
            "Графики", "Готовые графики", "Координата от времени", "Ошибка энергии от времени",
            "Изменение энергии от времени",
            "Фазовый портрет (vx от x)", "Орбита (y от x)", "Оси", "Весь прогон", "PNG…",
            "SVG…", "CSV…", "Сохранить график", "Графики…", "&Графики"],
        "Example": [],  # every title: filled in below
    },
    SENTENCE: {
        "Form1": ["Эйлер", "Лоренц", "Запись"],
        "Methods": None,  # every method's caption
        "Quantity": None,  # every quantity's tooltip
        "velmot::CompareWindow": [
            "главного окна, как она сейчас", "из файла:", "файл не выбран",
            "эталон RK4 и при точном решении", "логарифмическая шкала времени",
            "Сравнение прерывается…", "Идёт сравнение: %1, %2, %3…",
            "шагов h", "оборотов (периодов)", "от шага h", "от числа вычислений правой части",
            "от времени счёта", "наибольшая за прогон", "в конце прогона"],
        "velmot::PlotsWindow": ["логарифмическая ось X", "логарифмическая ось Y"],
    },
}

# Words a header leaves in lower case (GNOME's and KDE's rule): articles, conjunctions and
# prepositions of three letters or fewer, unless first or last.
SMALL = {"a", "an", "the", "and", "but", "for", "nor", "or", "so", "yet", "as", "at", "by", "in",
         "of", "off", "on", "out", "per", "to", "up", "via", "vs."}


def Text(element):
    """An element's text with its <byte value="xd"/> as CR."""
    text = element.text or ""
    for child in element:
        text += ("\r" if child.tag == "byte" else "") + (child.tail or "")
    return text


def Messages(root):
    """(context, source, [English texts]) of every message."""
    for context in root.iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = translation.findall("numerusform")
            texts = [Text(f) for f in forms] if forms else [Text(translation)]
            yield name, Text(message.find("source")), texts


def IsSymbol(word):
    """A symbol or an identifier (h, vx, dopri5, L0, %1), which keeps its own case."""
    bare = word.strip("()[],;:.&…")
    return (len(bare) <= 2 or any(c.isdigit() or c in "%_/^=" for c in bare)
            or not bare.replace("-", "").replace("'", "").replace("–", "").isalpha())


def HeaderProblem(text):
    words = [w for w in text.replace("&", "").split() if w]
    for i, word in enumerate(words):
        bare = word.strip("(),;:…“”")
        if not bare or IsSymbol(bare) or not bare[0].islower():
            continue
        inner = 0 < i < len(words) - 1 and not words[i - 1].endswith(":")
        if inner and bare.lower() in SMALL:
            continue
        return f"“{bare}” in lower case: menus, buttons, frames and headers take header capitals"
    return None


def SentenceProblem(text):
    first = text.replace("&", "").lstrip()
    if first and first[0].islower() and not IsSymbol(first.split()[0]):
        return "a lower-case first letter: check boxes, lists and tooltips take sentence case"
    return None


def QuoteProblem(context, text):
    curly = "“" in text or "”" in text
    straight = re.search(r"(^|[\s(])'[^'\s][^']*'", text) is not None
    # The Python module's own texts are read where the command line's are, in a terminal or a
    # notebook, beside the program's messages that it says as the command line does.
    if context in ("CommandLine", "Python") and curly:
        return "“…” on the command line, where quotes are '…'"
    if context not in ("CommandLine", "Python", "Messages") and straight:
        return "'…' in a window, where quotes are “…”"
    if curly and straight:
        return "both “…” and '…' in one text"
    if context == "HelpText" and re.search(r"<[^<>\s][^<>]*>", text):
        return "<…> as quotes in the help, where they are “…”"
    return None


def KindOf(context, source):
    for kind, contexts in KINDS.items():
        if context not in contexts:
            continue
        sources = contexts[context]
        if sources is None or source in sources:
            return kind
    if context == "Example" and "\n" not in source and ExampleTitle(source):
        return HEADER
    if context in UNIT_CONTEXTS and source.endswith("…"):
        return HEADER
    return None


def ExampleTitle(source):
    # An example's title is its file's first comment line; the note's lines start with
    # «Смотрите:» and are sentences.
    return not source.startswith("Смотрите")


def Bare(name):
    return name.replace("&", "").rstrip("…").strip()


def Captions(root):
    """The English of every window title, menu, menu item, button and frame, by its lower case."""
    captions = {}
    for context, source, texts in Messages(root):
        if KindOf(context, source) == HEADER:
            for text in texts:
                captions.setdefault(Bare(text).lower(), Bare(text))
    return captions


def NamingProblem(text, captions):
    """A window, menu or button quoted in a text is named as its own caption reads."""
    for quoted in re.findall(r"“([^”]+)”", text):
        own = captions.get(Bare(quoted).lower())
        if own is not None and Bare(quoted) != own:
            return f"“{Bare(quoted)}” where its caption reads “{own}”"
    return None


def Problems(root):
    problems = []
    captions = Captions(root)
    for context, source, texts in Messages(root):
        kind = KindOf(context, source)
        for text in texts:
            found = [why for pattern, why in TERMS if re.search(pattern, text)]
            if context in UNIT_CONTEXTS and len(text) < 40 and QUANTITY_UNIT.search(text):
                found.append("“quantity, unit”: write “quantity (unit)”")
            found.append(NamingProblem(text, captions))
            quote = QuoteProblem(context, text)
            if quote:
                found.append(quote)
            if kind == HEADER:
                found.append(HeaderProblem(text))
            elif kind == SENTENCE:
                found.append(SentenceProblem(text))
            for why in filter(None, found):
                problems.append((context, source, text, why))
    return problems


def Report(problems):
    for context, source, text, why in problems:
        print(f"{context}: {source!r}\n    {text!r}\n    {why}")


# Old forms, one a rule, each put in place of one message's English: the check must find each.
SEEDS = [
    ("CommandLine", "--%1 — не параметр --batch.", "--%1 is no option of --batch."),
    ("HelpText", None, "the frame <external force> and <<elastic force>>"),
    ("HelpText", None, "the frame ‹external force›"),
    ("Form1", "Alfa, град", "Alfa (deg)"),
    ("Form1", "Открыть установку…", "Open set-up…"),
    ("Form1", "Начать", "start"),
    ("Form1", "Выход", "Exit"),
    ("Form1", "О программе", "About"),
    ("Form1", "Очистить графики", "Clear plots"),
    ("Form1", "внешнее воздейст", "external force"),
    ("Form1", "F0, н=", "F0, N="),
    ("Form1", "Эйлер", "euler"),
    ("velmot::CompareWindow", "Метод", "method"),
    ("velmot::CompareWindow", "Наибольшая ошибка, %1", "Largest Error, %1"),
    ("velmot::CompareWindow", "наибольшая ошибка, %1", "largest error, %1"),
    ("velmot::CompareWindow", "Сохранить таблицу CSV…", "Save table as CSV…"),
    ("velmot::CompareWindow", "от шага h", "against the step h"),
    ("velmot::CompareWindow", "от времени счёта", "Computing time"),
    ("velmot::CompareWindow", "округление", "rounding level"),
    ("velmot::CompareWindow", " Прогонов с ошибкой: %1 (сообщение в таблице).",
     " Runs with an error: %1 (the message is in the table)."),
    ("velmot::PlotsWindow", "Весь прогон", "Whole run"),
    ("Methods", "полунеявный Эйлер", "semi-implicit Euler"),
    ("Legend", "точное X (первая развёртка)", "exact X (first sweep)"),
    ("Messages", "Итерации gl4 не сошлись: шаг слишком велик для этих сил",
     "gl4's iterations did not settle: the step is too long for these forces"),
    ("Messages", "FIRST и LAST — числа с точкой.", "FIRST and LAST are numbers with a full stop."),
    ("Messages", "Установка «%1» не загружена: %2.", "Set-up «%1» not loaded: %2."),
    ("CommandLine", "Справка: «%1 --help».", "Try “%1 --help”."),
    ("velmot::PlotsWindow", "Данных ещё нет: нажмите «Начать» в главном окне.",
     "No data yet: press 'Start' in the main window."),
    ("Example", "Вынужденные колебания в резонансе", "Driven oscillation at resonance"),
    ("Form1", "Клавиши работают и в окнах «Графики», «Сцена» и «Сравнение методов».",
     "The keys work in the windows “Plots”, “Scene” and “Method comparison” too."),
    ("Unit", "%1, %2", "%1, %2"),
    ("Quantity", "удерживающая сила (в двух координатах её величина)",
     "restoring force (its size in two coordinates)"),
]


def Seeded(path):
    """Each old form in a copy of the file, alone: the check must find it."""
    missed = []
    for context, source, old in SEEDS:
        root = ET.parse(path).getroot()
        target = None
        for c in root.iter("context"):
            if c.find("name").text != context:
                continue
            for message in c.iter("message"):
                if source is None or Text(message.find("source")) == source:
                    target = message
                    break
            if target is not None:
                break
        if target is None:
            missed.append(f"{context}: no message {source!r} to seed")
            continue
        translation = target.find("translation")
        for child in list(translation):
            translation.remove(child)
        translation.text = old
        if not any(c == context and t == old for c, _, t, _ in Problems(root)):
            missed.append(f"{context}: {old!r} passed the check")
    for line in missed:
        print(line)
    print(f"{len(SEEDS) - len(missed)} of {len(SEEDS)} seeded old forms found")
    return 1 if missed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--seeded":
        # The file as it stands must pass, or a seed found proves nothing.
        if Problems(ET.parse(argv[2]).getroot()):
            print("the file itself breaks the rules: run the check without --seeded")
            return 1
        return Seeded(argv[2])
    if len(argv) != 2:
        print(__doc__)
        return 2
    problems = Problems(ET.parse(argv[1]).getroot())
    Report(problems)
    if problems:
        print(f"{len(problems)} English text(s) break the rules of the developer's guide")
        return 1
    print("every English text keeps the rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
