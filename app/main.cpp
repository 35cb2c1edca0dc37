// Desktop entry point.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("aimtrainer: no window yet");
    return 0;
}
