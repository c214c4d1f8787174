#pragma once
// The record-card consultations: the overtime and variable-pay cards (pay item by month), the FGTS card
// (base and deposit by kind of payroll, the 13th-salary kinds on their own totals line) and the IR card,
// each a tree of companies with the rows of the filtered employees and year.
#include "screens/consultations/uConsulta_Padrao_Fichas_Treeview.h"

#include <memory>

namespace folha {

//! A pay-item card (overtime: QRHF_EMP_TFICHAHE, suffix FHE; variable pay: QRHF_EMP_TFICHARV, FRV).
class TfrConsultaFichaVerbaTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    TfrConsultaFichaVerbaTreeview(TComponent *prOwner, std::string prClasse, std::string prTabela, std::string prSufixo,
                                  const std::string &prCaption);
    std::string ClassName() const override { return FClasse; }
    void pSetGroupsInTreeview() override;
    void setGroupSQL(const TGroups &AGroup) override;
    void pLimpaGrid() override { FDAOFactory->EsvaziaLinhas(); }

private:
    std::string Condicoes(const std::string &prAlias) const;
    std::string FClasse, FTabela, FSufixo;
    TFieldsContainerFolha FCampos;
};

class TfrConsultaFichaHETreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaHETreeview(TComponent *prOwner = nullptr)
        : TfrConsultaFichaVerbaTreeview(prOwner, "TfrConsultaFichaHETreeview", "QRHF_EMP_TFICHAHE", "FHE",
                                        "Consulta ficha de horas extras") {}
};

class TfrConsultaFichaRVTreeview : public TfrConsultaFichaVerbaTreeview {
public:
    explicit TfrConsultaFichaRVTreeview(TComponent *prOwner = nullptr)
        : TfrConsultaFichaVerbaTreeview(prOwner, "TfrConsultaFichaRVTreeview", "QRHF_EMP_TFICHARV", "FRV",
                                        "Consulta ficha de rendimentos variáveis") {}
};

//! The FGTS card: the normal kinds on "TOTAL", the 13th-salary kinds (3, 4, 5) on "TOTAL 13º".
class TfrConsultaFichaFGTSTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    explicit TfrConsultaFichaFGTSTreeview(TComponent *prOwner = nullptr);
    std::string ClassName() const override { return "TfrConsultaFichaFGTSTreeview"; }
    void pSetGroupsInTreeview() override;
    void setGroupSQL(const TGroups &AGroup) override;

private:
    std::string Condicoes() const;
    TFieldsContainerFolha FCampos;
    std::unique_ptr<TDAOFactory> FNormais, F13;
};

//! The IR card: per month and calculation type its IR figures.
class TfrConsultaFichaIRTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    explicit TfrConsultaFichaIRTreeview(TComponent *prOwner = nullptr);
    std::string ClassName() const override { return "TfrConsultaFichaIRTreeview"; }
    void pSetGroupsInTreeview() override;
    void setGroupSQL(const TGroups &AGroup) override;

private:
    std::string Condicoes() const;
    TFieldsContainerFolha FCampos;
};

} // namespace folha
