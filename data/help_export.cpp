// Writes the help text of the About window into the file given, with LF line ends, for the
// installed documentation.
#include <cstdio>
#include <fstream>
#include <string>

#include "about/help_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::string text = velmot::HelpText();
    std::string lf;
    lf.reserve(text.size() + 1);
    for (char c : text) {
        if (c != '\r') lf += c;
    }
    lf += '\n';
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << lf;
    out.close();
    return out ? 0 : 1;
}
