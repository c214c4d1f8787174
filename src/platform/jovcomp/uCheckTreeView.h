#pragma once
// The check tree of the components package: nodes with a caption under a parent, numbered by their
// absolute index (the order they were added); a host shows it as it can.
#include <string>
#include <vector>

namespace folha::checktree {

// Its own namespace: the screens name their own trees TCheckTreeView too.
class TCheckTreeView {
public:
    struct TNo {
        std::string Text;
        int Pai = -1; //!< absolute index of the parent, -1 for a top node
    };
    void Clear() { FNos.clear(); }
    //! A top node; returns its absolute index.
    int Add(const std::string &prTexto) { return AddChild(-1, prTexto); }
    int AddChild(int prPai, const std::string &prTexto) {
        FNos.push_back({prTexto, prPai});
        return int(FNos.size()) - 1;
    }
    const std::vector<TNo> &Nos() const { return FNos; }

private:
    std::vector<TNo> FNos;
};

} // namespace folha::checktree
