#include "platform/TComponent.h"

#include <algorithm>

namespace folha {

TComponent::TComponent(TComponent *owner) : owner_(owner) {
    if (owner_)
        owner_->Insert(this);
}

TComponent::~TComponent() {
    // Free the owned components newest first; each unlinks itself from this list.
    while (!owned_.empty()) {
        TComponent *c = owned_.back();
        c->owner_ = nullptr;
        owned_.pop_back();
        delete c;
    }
    if (owner_)
        owner_->Remove(this);
}

void TComponent::Remove(TComponent *c) {
    auto it = std::find(owned_.begin(), owned_.end(), c);
    if (it != owned_.end())
        owned_.erase(it);
}

} // namespace folha
