#pragma once
// The code selection of a search edit of the screens (companies, employees): the codes the user
// picked, and the condition they make on a column of a statement. The screen that shows the edit
// fills the selection; the managers only read it.
#include "platform/TComponent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace folha {

class TEdit_Codigo_Search_JOV : public TComponent {
public:
    explicit TEdit_Codigo_Search_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEdit_Codigo_Search_JOV"; }

    //! The codes picked, in the order picked (repeats are kept once).
    void SetSelecao(const std::vector<int> &prCodigos) {
        FCodigos.clear();
        for (int c : prCodigos)
            if (std::find(FCodigos.begin(), FCodigos.end(), c) == FCodigos.end())
                FCodigos.push_back(c);
    }
    const std::vector<int> &Selecao() const { return FCodigos; }

    //! The codes picked as a list "1,2,3"; empty when nothing is picked.
    std::string GetSQLMultiSelectInteger() const {
        std::string r;
        for (int c : FCodigos)
            r += (r.empty() ? "" : ",") + std::to_string(c);
        return r;
    }
    //! The condition the selection makes on prCampo ("X.BDCODEMP in (1,2)"); empty when nothing is
    //! picked. Only integer codes reach the text.
    std::string GetSQLMultiSelectString(const std::string &prCampo) const {
        const std::string lista = GetSQLMultiSelectInteger();
        return lista.empty() ? "" : prCampo + " in (" + lista + ")";
    }

private:
    std::vector<int> FCodigos;
};

} // namespace folha
