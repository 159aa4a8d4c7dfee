#include <cstdio>
int main() { std::puts("breakroom"); return 0; }
