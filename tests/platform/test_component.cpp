// Ownership: an owner frees what it owns; a component freed first leaves its owner's list.
#include "platform/TComponent.h"

#include <gtest/gtest.h>

#include <vector>

using namespace folha;

namespace {
// Checks component ownership by making destruction visible: a Rastreado appends its Name to a log
// held by reference, so the order of the log is the order in which the destructors ran. The log
// has to outlive the components, because they write to it while being destroyed.
struct Rastreado : TComponent {
    Rastreado(TComponent *owner, std::vector<std::string> &log, std::string nome) : TComponent(owner), log_(log) {
        Name = std::move(nome);
    }
    ~Rastreado() override { log_.push_back(Name); }
    std::vector<std::string> &log_;
};
} // namespace

TEST(TComponent, OwnerFreesOwnedNewestFirstAndRecursively) {
    std::vector<std::string> log;
    {
        auto *dono = new Rastreado(nullptr, log, "dono");
        auto *a = new Rastreado(dono, log, "a");
        new Rastreado(a, log, "a.1");
        new Rastreado(dono, log, "b");
        ASSERT_EQ(dono->Components().size(), 2u);
        EXPECT_EQ(a->Owner(), dono);
        delete dono;
    }
    // A destructor body runs before that of its base class, so dono logs itself first and the
    // children follow from the TComponent part.
    EXPECT_EQ(log, (std::vector<std::string>{"dono", "b", "a", "a.1"}));
}

TEST(TComponent, FreedChildLeavesItsOwner) {
    std::vector<std::string> log;
    // Lives on the stack and frees b at the end of the test, so b needs no delete.
    Rastreado dono(nullptr, log, "dono");
    auto *a = new Rastreado(&dono, log, "a");
    auto *b = new Rastreado(&dono, log, "b");
    delete a;
    ASSERT_EQ(dono.Components().size(), 1u);
    EXPECT_EQ(dono.Components()[0], b);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}
