#include <cstdio>

// Desktop entry; the application shell replaces this placeholder.
int main() {
    std::puts("pairburst");
    return 0;
}
