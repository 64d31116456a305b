#pragma once

// The share library's own class; its one method does nothing.
class ShareKit {
public:
    void printStr() const { }
};
