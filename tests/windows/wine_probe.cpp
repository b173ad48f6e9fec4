// The smallest program built the way the tests are: if Wine cannot run this, it cannot run them.
#include <iostream>

int main() {
    std::cout << "wine_probe ran" << std::endl;
    return 0;
}
