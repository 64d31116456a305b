/*
 * Lists the contacts on a navigation stack, pushes a second list with the chosen contact's phone
 * numbers and reports taps to the delegate. Both screens are the same private list class, which
 * knows only texts and a callback taking a row index. A tap on a contact leads to
 * selectPersonAtIndex, which asks the delegate and then calls showPerson; a tap in the details
 * leads to selectPropertyAtIndex. Row numbers index straight into contacts_, so the list must keep
 * its order.
 */
#include "platform/ui/PeoplePickerNavigationController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"

namespace platform {

namespace {

// One row per text; a tap hands the row's index on.
class PickerList : public TableViewController {
public:
    // The details are either empty, for plain rows, or as long as the rows, since one index reads
    // both.
    PickerList(MakeKey key, std::vector<std::string> rows, std::vector<std::string> details,
        std::function<void(int)> tapped)
        : TableViewController(key)
        , rows_(std::move(rows))
        , details_(std::move(details))
        , tapped_(std::move(tapped))
    {
    }
    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(rows_.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath index) override
    {
        const bool detailed = !details_.empty();
        // Each style has its own identifier, so a reused cell has the layout this list needs.
        auto cell = table.dequeueReusableCellWithIdentifier(detailed ? "value" : "person");
        if (!cell)
            cell = TableViewCell::make(
                detailed ? TableViewCellStyle::Subtitle : TableViewCellStyle::Default, detailed ? "value" : "person");
        cell->textLabel()->setText(rows_[static_cast<std::size_t>(index.row)]);
        if (detailed && cell->detailTextLabel())
            cell->detailTextLabel()->setText(details_[static_cast<std::size_t>(index.row)]);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView& table, IndexPath index) override
    {
        table.deselectRowAtIndexPath(index, true);
        // The tap may take this list off the stack.
        auto keep = shared_from_this();
        // Calls a copy, so the callback does not depend on the member while it runs.
        if (auto tapped = tapped_) tapped(index.row);
    }

private:
    std::vector<std::string> rows_, details_;
    std::function<void(int)> tapped_;
};

} // namespace

void PeoplePickerNavigationControllerDelegate::peoplePickerNavigationControllerDidCancel(
    PeoplePickerNavigationController& picker)
{
    // An override replaces this, so a delegate that wants the picker gone must dismiss it itself.
    picker.dismissViewController(true);
}

std::shared_ptr<PeoplePickerNavigationController> PeoplePickerNavigationController::make()
{
    // The constructor has already read the contacts. The lists are built here because their
    // callbacks need a weak pointer to a finished shared object.
    auto picker = makeShared<PeoplePickerNavigationController>();
    std::vector<std::string> names;
    for (const auto& contact : picker->contacts_) names.push_back(listedName(contact));
    auto list = makeShared<PickerList>(names, std::vector<std::string> {},
        [weak = std::weak_ptr<PeoplePickerNavigationController>(picker)](int row) {
            // The picker holds the list through its stack, so a strong capture would make a cycle.
            if (auto self = weak.lock()) self->selectPersonAtIndex(static_cast<std::size_t>(row));
        });
    list->setTitle(std::string("所有联系人"));
    list->navigationItem().setRightBarButtonItem(
        BarButtonItem::make("取消", [weak = std::weak_ptr<PeoplePickerNavigationController>(picker)] {
            if (auto self = weak.lock()) self->cancel();
        }));
    picker->setViewControllers({list});
    // The list starts below the bar, as the phone's picker lays it out.
    if (auto bar = picker->navigationBar()) bar->setTranslucent(false);
    return picker;
}

PeoplePickerNavigationController::PeoplePickerNavigationController(MakeKey key)
    : NavigationController(key)
    , contacts_(AddressBook::allContacts())
{
}

std::string PeoplePickerNavigationController::listedName(const Contact& contact)
{
    const std::string name = contact.compositeName();
    if (!name.empty()) return name;
    // A contact with neither a name nor a number is listed under the placeholder.
    return contact.phoneAt(0).value_or("无姓名");
}

void PeoplePickerNavigationController::setDisplayedProperties(std::vector<PersonProperty> properties)
{
    displayedProperties_ = std::move(properties);
    // The details shown follow at once.
    if (shown_ && viewControllers().size() > 1) {
        // A copy, because showPerson assigns its argument to shown_.
        const Contact contact = *shown_;
        popViewControllerAnimated(false);
        showPerson(contact);
    }
}

void PeoplePickerNavigationController::selectPersonAtIndex(std::size_t index)
{
    if (index >= contacts_.size()) return;
    const Contact contact = contacts_[index];
    auto delegate = peoplePickerDelegate();
    // The delegate may dismiss the picker or show a sheet: this picker stays alive meanwhile.
    auto keep = shared_from_this();
    // Without a delegate the details are shown.
    if (delegate && !delegate->peoplePickerShouldContinueAfterSelectingPerson(*this, contact)) return;
    showPerson(contact);
}

void PeoplePickerNavigationController::showPerson(const Contact& contact)
{
    // Stored for selectPropertyAtIndex, which reports taps in the details against this contact.
    shown_ = contact;
    // Despite the names, values holds each row's main text and labels the smaller text below it,
    // which is the number itself.
    std::vector<std::string> values, labels;
    for (auto property : displayedProperties_) {
        if (property != PersonProperty::Phone) continue;
        for (const auto& phone : contact.phones) {
            labels.push_back(phone);
            values.push_back("电话");
        }
    }
    // Only phones make rows, in the contact's order, so the row is also the identifier: the second
    // number reports 1.
    auto detail = makeShared<PickerList>(values, labels, [weak = weakAs<PeoplePickerNavigationController>()](int row) {
        if (auto self = weak.lock()) self->selectPropertyAtIndex(PersonProperty::Phone, row);
    });
    detail->setTitle(listedName(contact));
    pushViewController(detail, false);
}

void PeoplePickerNavigationController::selectPropertyAtIndex(PersonProperty property, int identifier)
{
    if (!shown_) return;
    const Contact contact = *shown_;
    auto keep = shared_from_this();
    if (auto delegate = peoplePickerDelegate())
        delegate->peoplePickerShouldContinueAfterSelectingPersonProperty(*this, contact, property, identifier);
}

void PeoplePickerNavigationController::cancel()
{
    // The delegate may drop the last other reference by dismissing the picker.
    auto keep = shared_from_this();
    if (auto delegate = peoplePickerDelegate())
        delegate->peoplePickerNavigationControllerDidCancel(*this);
    else
        dismissViewController(true);
}

} // namespace platform
