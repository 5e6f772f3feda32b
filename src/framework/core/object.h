#pragma once

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The root of the object model. Every class that can name itself in an error record or
// be copied "with its own class" answers className() and, when it can be made empty,
// NewInstance().
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual std::string_view className() const { return "TObject"; }

    // A new, default-constructed object of this object's own class: the factory behind
    // deep copies of lists. Classes that cannot be made without arguments keep the
    // default, which raises an EConvertError naming the class.
    virtual Object* NewInstance() const;
};

// Copies state between objects of related classes. Assign handles the sources a class
// knows and otherwise ends in the source's AssignTo, which raises the standard error
// "Cannot assign a <source class> to a <target class>".
class Persistent : public Object {
public:
    std::string_view className() const override { return "TPersistent"; }

    virtual void Assign(const Persistent* source);

protected:
    virtual void AssignTo(Persistent* destination) const;
    // The standard refusal for a source that cannot be copied into the destination.
    [[noreturn]] static void RaiseAssignError(const Persistent* source, const Persistent* destination);
};

[[noreturn]] void RaiseCannotCreate(std::string_view className);

// Deep copy through the object's own class: NewInstance, then Assign.
template <class T>
std::unique_ptr<T> CloneOf(const T& source)
{
    std::unique_ptr<Object> made(source.NewInstance());
    auto* typed = dynamic_cast<T*>(made.get());
    if (typed == nullptr) {
        RaiseCannotCreate(source.className());
    }
    made.release();
    std::unique_ptr<T> copy(typed);
    copy->Assign(&source);
    return copy;
}

enum class Operation { Insert, Remove };

// An object with an owner that frees it and a name. An owner frees its components in the
// reverse order of their creation; a component freed by anyone else leaves its owner's
// list first. Components told of each other's end through FreeNotification are sent
// Notification(other, Remove) before the other goes.
//
// Freeing a component with delete takes two steps: BeforeDestruction, while the component
// is still whole, then its destructors. In the first step it cuts the handlers (Handler)
// held by the components it owns, theirs in turn too: such handlers are mostly bound to the
// component that made them, and once its own class's part is gone nothing that happens to
// what it owns - a re-layout, a resize, a change while it is torn down - may reach it.
class Component : public Persistent {
public:
    explicit Component(Component* owner = nullptr);
    ~Component() override;

    std::string_view className() const override { return "TComponent"; }

    Component* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // Names are unique among the components of one owner; an empty name is always allowed.
    virtual void SetName(const std::string& name);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int index) const;
    Component* FindComponent(std::string_view name) const;

    // Takes ownership of a component made without an owner, or moves one between owners.
    void InsertComponent(Component* component);
    void RemoveComponent(Component* component);

    // Ask to be told, through Notification, when the other component is freed.
    void FreeNotification(Component* other);
    void RemoveFreeNotification(Component* other);

    bool Destroying() const { return destroying_; }

    // The first step of delete (see above), then the destructors. The new that pairs with it
    // is the global one, declared here so that the compiler sees every component's new and
    // delete pair; the plain delete frees the memory of one whose constructor threw.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    static void operator delete(Component* component, std::destroying_delete_t);

    // The sender text of error records: the class name, with "[Name]" when named.
    std::string SenderText() const;

protected:
    virtual void Notification(Component* component, Operation operation);
    // Frees every owned component, the newest first.
    void DestroyComponents();
    // Runs once, as delete begins, before the destructor of the component's own class; a
    // class that overrides it calls the base. The base cuts the handlers of what it owns.
    virtual void BeforeDestruction();
    // Empties every handler held by the components this one owns, and by those they own;
    // once (handlers set afterwards stay).
    void CutOwnedHandlers();

private:
    template <class Function>
    friend class Handler;
    // A handler this component holds and how to empty it.
    struct HeldHandler {
        void* Slot;
        void (*Cut)(void* slot);
    };
    void AddHandler(void* slot, void (*cut)(void* slot));
    void RemoveHandler(const void* slot);
    void CutHeldHandlers();

    std::vector<HeldHandler> handlers_;
    bool ownedHandlersCut_ = false;
    Component* owner_ = nullptr;
    std::string name_;
    std::vector<Component*> components_;
    std::vector<Component*> notified_;
    bool destroying_ = false;
};

// An event handler a component holds: the std::function it calls, empty when not assigned,
// and known to the component, which cuts it (empties it) when its owner goes away (see
// Component). Declared as a member of the holder: Handler<NotifyEvent> onClick_{this};
template <class Function>
class Handler : public Function {
public:
    explicit Handler(Component* holder) : holder_(holder) { holder_->AddHandler(this, &CutSlot); }
    ~Handler() { holder_->RemoveHandler(this); }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    using Function::operator=;
    // The function itself, to copy (a copy made from the handler directly would wrap it).
    const Function& Get() const { return *this; }

private:
    static void CutSlot(void* slot) { static_cast<Function&>(*static_cast<Handler*>(slot)) = nullptr; }

    Component* const holder_;
};

// The text that names a sender in error records: the class name, with "[Name]" for a
// component with a non-empty name; empty for none.
std::string SenderName(const Object* sender);

} // namespace fw
