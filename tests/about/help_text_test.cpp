/*
 * Checks the text that HelpText() returns for its line breaks, length, paragraph shape, indents
 * and fixed phrases. Paragraphs() cuts a fresh copy of it at the empty lines and then at the line
 * breaks, and the tests after the length check index that two-level result. Their tables count
 * paragraphs and lines from 1, so a lookup subtracts 1. Join() glues a paragraph back together so
 * that Occurrences() can search it whole. The tests share no state and can run in any order.
 */
#include "about/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmot {
namespace {

// Cuts the text at each separator and drops the separator. Empty parts are kept: "a\r\n\r\nb" cut
// at "\r\n" gives "a", "" and "b", which is how a stray empty line becomes visible to the tests. A
// text without the separator comes back as one part. The separator must not be empty, since find()
// would then match at start for ever.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

// A break too many is not lost here: of three CR LF in a row the first two end the paragraph, and
// the third leaves an empty first line in the next one, which the line break test reports.
std::vector<std::vector<std::string>> Paragraphs() {
    std::vector<std::vector<std::string>> paragraphs;
    for (const std::string& paragraph : Split(HelpText(), "\r\n\r\n")) {
        paragraphs.push_back(Split(paragraph, "\r\n"));
    }
    return paragraphs;
}

// Every line, the last included, ends in a plain LF, so a phrase is found only within one line,
// never across a break.
std::string Join(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// The search moves on by one byte after a hit, so overlapping hits count too: "aa" stands twice in
// "aaa".
int Occurrences(std::string_view haystack, std::string_view needle) {
    int count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Counts spaces only, not tabs. A line of nothing but spaces gives its whole length instead of
// npos, so the result is a valid start for substr().
int LeadingSpaces(const std::string& line) {
    return static_cast<int>(line.find_first_not_of(' ') == std::string::npos
                                ? line.size()
                                : line.find_first_not_of(' '));
}

TEST(HelpText, LineBreaksAreCrLfAndFrameTheParagraphsOnly) {
    const std::string text = HelpText();
    // front() and back() below need at least one character, so an empty text ends the test here.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.front(), '\r');
    EXPECT_NE(text.front(), '\n');
    EXPECT_NE(text.back(), '\r');
    EXPECT_NE(text.back(), '\n');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR and LF are checked from both sides, each needing the other as its neighbour. The
        // index is tested first, so a CR at the very end or an LF at the very start fails without
        // a read outside the text.
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
        } else if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
        }
        ASSERT_NE(text[i], '\t') << "tab at " << i;
    }
    // One empty line between paragraphs, none inside them and none at the ends.
    for (const auto& paragraph : Paragraphs()) {
        for (const std::string& line : paragraph) {
            EXPECT_FALSE(line.empty()) << Join(paragraph);
            EXPECT_NE(line.back(), ' ') << line;
        }
    }
}

TEST(HelpText, LengthIsAboutTenThousandSevenHundredCharacters) {
    int characters = 0;
    for (unsigned char byte : HelpText()) {
        // "Д" is the bytes D0 94: D0 & C0 is C0 and counts, 94 & C0 is 80 and does not. CR and LF
        // count as one character each.
        if ((byte & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes, one per character
    }
    EXPECT_GE(characters, 9500);
    EXPECT_LE(characters, 12000);
}

TEST(HelpText, TwelveParagraphsWithTheirLinesAndIndents) {
    // One inner list for each paragraph, one number for each of its lines. The round brackets in
    // the third entry matter: they make 21 lines of indent 8, where braces would make two lines of
    // indents 21 and 8.
    const std::vector<std::vector<int>> indents = {
        {10},
        {8, 8, 8, 8, 12, 12},
        std::vector<int>(21, 8),
        {9},
        {8},
        {10},
        {10},
        {9},
        {8},
        {7},
        {8,  9, 9,  12, 12, 12, 9,  9,  9,  14, 9, 10, 10,
         10, 9, 10, 10, 10, 10, 10, 10, 10, 9,  9, 10, 0},
        {9},
    };
    const auto paragraphs = Paragraphs();
    // Both size checks are ASSERTs because the loops index the paragraphs by the table's sizes; a
    // missing paragraph or line must stop the test before it is read.
    ASSERT_EQ(paragraphs.size(), indents.size());
    for (std::size_t p = 0; p < indents.size(); ++p) {
        ASSERT_EQ(paragraphs[p].size(), indents[p].size()) << "paragraph " << p + 1;
        for (std::size_t l = 0; l < indents[p].size(); ++l) {
            EXPECT_EQ(LeadingSpaces(paragraphs[p][l]), indents[p][l])
                << "paragraph " << p + 1 << ", line " << l + 1 << ": " << paragraphs[p][l];
        }
    }
}

TEST(HelpText, ShortLinesBeginWithTheirSymbols) {
    struct Start {
        int paragraph, line;
        std::string_view begins;
    };
    const Start starts[] = {
        {1, 1, "Данная программа позволяет "},
        {2, 2, "F0 - "},
        {2, 3, "w0 - "},
        {2, 4, "T - "},
        {3, 2, "k - "},
        {3, 8, "qe,qp - "},
        {3, 9, "kq - "},
        {3, 10, "x - "},
        {3, 12, "R - "},
        {11, 2, "X,Y - "},
        {11, 3, "wT - "},
        {11, 7, "R - "},
        {11, 8, "V - "},
        {11, 9, "mc - "},
        {11, 11, "FkX - "},
        {11, 15, "dEp,dEk,dE - "},
        {11, 23, "T - "},
        {11, 24, "Alfa - "},
    };
    const auto paragraphs = Paragraphs();
    ASSERT_EQ(paragraphs.size(), 12u);
    for (const Start& start : starts) {
        ASSERT_LE(start.line, static_cast<int>(paragraphs[start.paragraph - 1].size()));
        const std::string& line = paragraphs[start.paragraph - 1][start.line - 1];
        // Takes as many bytes after the indent as the expected start has. A line that is too short
        // gives a shorter piece and a plain mismatch.
        EXPECT_EQ(line.substr(LeadingSpaces(line), start.begins.size()), start.begins)
            << "paragraph " << start.paragraph << ", line " << start.line << ": " << line;
    }
    // The Lorentz formula stands alone on its line; the first lines of the frame descriptions end
    // where the list of symbols begins; the whole text ends with the About button.
    EXPECT_EQ(paragraphs[10][9],
              "              mc=m/(1-V^2/Vc^2), где Vc = 299780 км/сек - скорость света");
    // These are indexes from 0, so the second and third paragraphs. The sizes are in bytes: "где"
    // is three letters but six bytes.
    for (int p : {1, 2}) {
        const std::string& first = paragraphs[p][0];
        EXPECT_EQ(first.substr(first.size() - std::string_view("где").size()), "где") << first;
    }
    const std::string text = HelpText();
    EXPECT_EQ(text.substr(text.size() - 8), " <About>");
}

// Every fixed phrase, caption mark and formula, with the paragraph that holds it and how often it
// stands there. A phrase inside a longer one of the same paragraph ("Fw=F0" in
// "Fw=F0*Sin(w0*T)", "T - " in "wT - ") is counted only where it stands on its own.
TEST(HelpText, FixedPhrasesStandInTheirParagraphs) {
    // The count is the number of times the phrase stands on its own, one unless the entry says
    // otherwise.
    struct Phrase {
        int paragraph;
        std::string_view text;
        int count = 1;
    };
    const Phrase phrases[] = {
        {1,
         "Данная программа позволяет численными методами Рунге-Кутта по 4-м коэффициентам или "
         "Эйлера решать дифференциальные уравнения описывающие движение материальной точки (по "
         "одной или двум координатам) при воздействии на нее различной внешней силы и при "
         "различных видах <<упругой силы>> удерживающей эту точку от смещения относительно начала "
         "координат."},
        {2, "<внешнее воздействие>"},
        {2, "Fw=F0*Sin(w0*T)"},
        {2, "Fw=F0*Cos(w0*T)"},
        {2, "Fw=F0"},
        {2, "F0 - "},
        {2, "w0 - "},
        {2, "T - "},
        {3, "<к-во координат>"},
        {3, "<удерживающая сила Fk относительно начала координат>"},
        {3, "Fk=0"},
        {3, "Fk=-k*x", 2},
        {3, "Fk=kq*qe*qp/R^2"},
        {3, "Fk=-sgn(x)*k*x^2"},
        {3, "k - "},
        {3, "qe,qp - "},
        {3, "kq - "},
        {3, "x - "},
        {3, "R - "},
        {3, "<<окружности>>"},
        {3, "R=0"},
        {3, "k*R"},
        {3, "k*R^2"},
        {4, "k, F0, w0, R0, qe"},
        {5, "<L0=f(n,k)>"},
        {5, "L0=1/RL/(1/n^2-1/k^2)"},
        {5, "<n>"},
        {6, "k=kq*qe*qp"},
        {6, "Fk=-k*x", 2},
        {6, "k=wv^2*m"},
        {6, "Fk=-sgn(x)*k*x^2"},
        {6, "k=wv^2*m/R0"},
        {6, "wk=(kw/m)^0.5"},
        {6, "kw=2*k*X^-3"},
        {6, "kw=2*k*X"},
        {7, "<Начать>"},
        {7, "<Эйлер>"},
        {7, "<Продолжить>"},
        {8, "<Лоренц>"},
        {8, "<p>"},
        {8, "<line>"},
        // The threshold and the largest step are named twice: as the danger and as the range
        // of the correction.
        {8, "2*10^-11", 2},
        {8, "5*10^-21", 2},
        {8, "5*10^-27"},
        {8, "<шаг>"},
        {8, "5*10^-13"},
        {9, "<Начать>"},
        {9, "<Остановить>"},
        {9, "<Продолжить>"},
        {9, "<Сделать 1 шаг решения>"},
        {9, "<Очистить графики>"},
        {9, "<->"},
        {9, "<+>"},
        {10, "<dY>"},
        {11, "X,Y - "},
        {11, "wT - "},
        {11, "R - "},
        {11, "V - "},
        {11, "mc - "},
        {11, "mc=m/(1-V^2/Vc^2), где Vc = 299780 км/сек - скорость света"},
        {11, "FkX - "},
        {11, "dEp,dEk,dE - "},
        {11, "dEk=(mc*V^2-m*V0^2)/2"},
        {11, "dEp(R)=k*(R^2-R0^2)/2"},
        {11, "dEp(R^-2)=k*(1/R0-1/R)"},
        {11, "dEp(R^2)=k*(R^3-R0^3)/3"},
        {11, "T - "},
        {11, "Alfa - "},
        {11, "<NC>"},
        {11, "<Запись>"},
        {12, "<Выход>"},
        {12, " <About>"},
    };
    const auto paragraphs = Paragraphs();
    ASSERT_EQ(paragraphs.size(), 12u);
    for (const Phrase& phrase : phrases) {
        const std::string paragraph = Join(paragraphs[phrase.paragraph - 1]);
        // Starts from all hits, those inside longer phrases included; the loop below takes the
        // latter away. For "Fw=F0" in paragraph 2 that is 3 hits, less 1 inside the Sin formula
        // and 1 inside the Cos formula, which leaves the 1 expected.
        int alone = Occurrences(paragraph, phrase.text);
        // Only longer phrases listed for the same paragraph are taken away, so a new longer phrase
        // in the help text needs its own entry or the shorter one counts too high. Chains of
        // three, a phrase inside a phrase inside a third, would be subtracted twice; the table has
        // none.
        for (const Phrase& longer : phrases) {
            if (longer.paragraph == phrase.paragraph && longer.text != phrase.text &&
                longer.text.find(phrase.text) != std::string_view::npos) {
                // The product covers a longer phrase that stands several times, or that holds the
                // shorter one more than once.
                alone -=
                    Occurrences(paragraph, longer.text) * Occurrences(longer.text, phrase.text);
            }
        }
        EXPECT_EQ(alone, phrase.count)
            << "paragraph " << phrase.paragraph << ": \"" << phrase.text << "\"";
    }
}

}  // namespace
}  // namespace velmot
