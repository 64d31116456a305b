#include <cstdio>

int main()
{
    std::puts("kesto");
    return 0;
}
