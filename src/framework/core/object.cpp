/*
 * Implements the object model's default factory, the standard copy refusals and the component
 * ownership tree. A component joins its owner's list when constructed; the owner frees its
 * components newest first, and one freed by anyone else leaves its owner's list. Free
 * notifications are recorded on both components, so whichever goes first can tell the other and
 * drop itself from the other's list. Deleting a component goes through the destroying delete:
 * handlers held by everything it owns are cut first, then the destructors notify watchers, free
 * owned components and leave the owner.
 */
#include "framework/core/object.h"

#include <algorithm>
#include <iterator>

#include "framework/core/exceptions.h"

namespace fw {

Object* Object::NewInstance() const
{
    // RaiseCannotCreate is [[noreturn]], so no return statement is needed after it.
    RaiseCannotCreate(className());
}

void RaiseCannotCreate(std::string_view className)
{
    throw EConvertError("Cannot create a new " + std::string(className) + ".");
}

void Persistent::Assign(const Persistent* source)
{
    // A non-null source decides through its own AssignTo; the base AssignTo always raises, so a
    // class pair can be copied only when one side overrides Assign or AssignTo.
    if (source != nullptr) {
        source->AssignTo(this);
        return;
    }
    // Reached only for a null source, which the message names as "nil".
    RaiseAssignError(source, this);
}

void Persistent::AssignTo(Persistent* destination) const
{
    RaiseAssignError(this, destination);
}

void Persistent::RaiseAssignError(const Persistent* source, const Persistent* destination)
{
    const std::string from = source != nullptr ? std::string(source->className()) : "nil";
    const std::string to = destination != nullptr ? std::string(destination->className()) : "nil";
    throw EConvertError("Cannot assign a " + from + " to a " + to);
}

Component::Component(Component* owner)
{
    if (owner != nullptr) {
        owner->InsertComponent(this);
    }
}

Component::~Component()
{
    destroying_ = true;
    // Tell everyone who asked, then forget them, so that nobody keeps a dangling pointer.
    const std::vector<Component*> watchers = notified_;
    // The loop walks a copy because a watcher's Notification may call RemoveFreeNotification,
    // which edits notified_; removing this from each watcher's list stops that watcher from later
    // notifying a freed component.
    notified_.clear();
    for (Component* watcher : watchers) {
        watcher->Notification(this, Operation::Remove);
        auto& back = watcher->notified_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
    }
    // Owned components go before this one leaves its owner; while destroying_ is set,
    // RemoveComponent on this component sends no Notification.
    DestroyComponents();
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void* Component::operator new(std::size_t size)
{
    return ::operator new(size);
}

void Component::operator delete(void* memory)
{
    ::operator delete(memory);
}

void Component::operator delete(Component* component, std::destroying_delete_t)
{
    // BeforeDestruction is called virtually while the most derived object is still whole; only
    // then do the destructors run.
    component->BeforeDestruction();
    component->~Component();
    ::operator delete(component);
}

void Component::BeforeDestruction()
{
    CutOwnedHandlers();
}

void Component::CutOwnedHandlers()
{
    // Repeated calls do nothing, so a component reached again through the recursion below is cut
    // once.
    if (ownedHandlersCut_) {
        return;
    }
    ownedHandlersCut_ = true;
    for (Component* owned : components_) {
        owned->CutHeldHandlers();
        owned->CutOwnedHandlers();
    }
}

void Component::AddHandler(void* slot, void (*cut)(void* slot))
{
    handlers_.push_back(HeldHandler{slot, cut});
}

void Component::RemoveHandler(const void* slot)
{
    // Members go in the reverse order of their declaration: the last one is nearly always it.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->Slot == slot) {
            // std::next(it).base() is the forward iterator to the element it points at, which
            // erase needs.
            handlers_.erase(std::next(it).base());
            return;
        }
    }
}

void Component::CutHeldHandlers()
{
    for (const HeldHandler& held : handlers_) {
        held.Cut(held.Slot);
    }
}

void Component::DestroyComponents()
{
    while (!components_.empty()) {
        Component* last = components_.back();
        // Popping and clearing owner_ before delete keeps the destructor from calling
        // RemoveComponent on this list while the loop walks it.
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}

void Component::SetName(const std::string& name)
{
    if (name == name_) {
        return;
    }
    // FindComponent compares without case, so "Edit1" clashes with "EDIT1"; renaming a component
    // to a differently cased form of its own name is allowed.
    if (!name.empty() && owner_ != nullptr) {
        Component* other = owner_->FindComponent(name);
        if (other != nullptr && other != this) {
            throw EConvertError("A component named " + name + " already exists");
        }
    }
    name_ = name;
}

Component* Component::Components(int index) const
{
    if (index < 0 || index >= ComponentCount()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return components_[static_cast<size_t>(index)];
}

Component* Component::FindComponent(std::string_view name) const
{
    if (name.empty()) {
        return nullptr;
    }
    for (Component* component : components_) {
        const std::string& own = component->Name();
        if (own.size() == name.size()
            && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               })) {
            return component;
        }
    }
    return nullptr;
}

void Component::InsertComponent(Component* component)
{
    // Inserting into the current owner adds no second entry and sends no notification.
    if (component->owner_ == this) {
        return;
    }
    if (component->owner_ != nullptr) {
        component->owner_->RemoveComponent(component);
    }
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, Operation::Insert);
}

void Component::RemoveComponent(Component* component)
{
    auto found = std::find(components_.begin(), components_.end(), component);
    if (found == components_.end()) {
        return;
    }
    if (!destroying_) {
        Notification(component, Operation::Remove);
    }
    components_.erase(found);
    component->owner_ = nullptr;
}

void Component::FreeNotification(Component* other)
{
    if (other == nullptr || other == this) {
        return;
    }
    // Both lists are checked first, so repeated calls record each pair only once.
    if (std::find(other->notified_.begin(), other->notified_.end(), this) == other->notified_.end()) {
        other->notified_.push_back(this);
    }
    if (std::find(notified_.begin(), notified_.end(), other) == notified_.end()) {
        notified_.push_back(other);
    }
}

void Component::RemoveFreeNotification(Component* other)
{
    if (other == nullptr) {
        return;
    }
    auto& theirs = other->notified_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    notified_.erase(std::remove(notified_.begin(), notified_.end(), other), notified_.end());
}

void Component::Notification(Component* /*component*/, Operation /*operation*/) {}

std::string Component::SenderText() const
{
    std::string text(className());
    if (!name_.empty()) {
        text += "[" + name_ + "]";
    }
    return text;
}

std::string SenderName(const Object* sender)
{
    if (sender == nullptr) {
        return {};
    }
    if (auto* component = dynamic_cast<const Component*>(sender)) {
        return component->SenderText();
    }
    return std::string(sender->className());
}

} // namespace fw
