#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Button.h"

class KestoSingleBoxManage;

// One radio box.
class KestoSingleBox : public platform::Button {
public:
    using Button::Button;
    std::weak_ptr<KestoSingleBoxManage> boxManage;
};

// A group of radio boxes, one selected; their pictures load off the main thread.
class KestoSingleBoxManage : public platform::Object {
public:
    static std::shared_ptr<KestoSingleBoxManage> initWithSingleBoxTotalNumber(int count);

    const std::vector<std::shared_ptr<KestoSingleBox>>& singleBoxArray() const { return singleBoxArray_; }
    int currentSelected() const { return currentSelected_; }
    // Box i when 0 < i < count, else box 0.
    void resetBoxSelected(int index);
    void layoutBoxes();

private:
    void select(int index);
    void style(const std::shared_ptr<KestoSingleBox>& box, bool selected);

    std::vector<std::shared_ptr<KestoSingleBox>> singleBoxArray_;
    int currentSelected_ = 0;
};
