#include <cstdio>

int main() {
    std::puts("Velmot: the main window is not built yet; run the tests with scripts/test.sh.");
    return 0;
}
