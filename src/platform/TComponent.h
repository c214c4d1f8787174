#pragma once
// Ownership of components: an owner frees what it owns when it is destroyed.
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TComponent {
public:
    explicit TComponent(TComponent *owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return owner_; }
    //! Class name for messages and the checks some calculations make on their owner form.
    virtual std::string ClassName() const { return "TComponent"; }
    std::string Name;

    //! Components owned, in creation order.
    const std::vector<TComponent *> &Components() const { return owned_; }

private:
    void Insert(TComponent *c) { owned_.push_back(c); }
    void Remove(TComponent *c);

    TComponent *owner_ = nullptr;
    std::vector<TComponent *> owned_;
};

} // namespace folha
