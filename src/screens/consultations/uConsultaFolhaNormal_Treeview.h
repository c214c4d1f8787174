#pragma once
// The stored normal payrolls in a tree: company, employee, month, from the payroll's stored headers and
// items, with the pay items of the selected node and their totals.
#include "screens/consultations/uConsulta_Padrao_Calculos_Treeview.h"

namespace folha {

//! The normal payroll's SQL for the tree and its groups. The conditions of the last tree built (companies,
//! employees, months, situation) also narrow the rows of a group: a company's node totals the employees
//! and months the tree shows under it.
class TDadosConsultaFolhaNormal : public TDadosConsultaCalculo {
public:
    std::string SelectSetGroupSQL(const TGroups &prGroup, TfrConsulta_Padrao_Calculos_Treeview &prSender) override;
    std::string SelectListaObj(const std::string &prEmpresas, const std::string &prColaboradores, int prAnoMes,
                               TReferenciaConsultaCalculo prFiltroConsulta, TSituacaoFuncionario prSituacaoCol,
                               TTipoComboOrdenacao prOrdemCol) override;
    std::string SelectListaObjComp(const std::string &prEmpresas, const std::string &prColaboradores, int, int,
                                   int prAnoMesPag, TReferenciaConsultaCalculo prFiltroConsulta,
                                   TSituacaoFuncionario prSituacaoCol, TTipoComboOrdenacao prOrdemCol) override {
        return SelectListaObj(prEmpresas, prColaboradores, prAnoMesPag, prFiltroConsulta, prSituacaoCol, prOrdemCol);
    }
    void SetGroups(TGroups &AItems, std::string &AGroupSQL) override;

private:
    //! The conditions on the header F and the employee C of the last tree.
    std::string FCondicoes, FJoinSituacao;
};

class TfrConsultaFolhaNormal_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFolhaNormal_Treeview(TComponent *prOwner = nullptr);
    std::string ClassName() const override { return "TfrConsultaFolhaNormal_Treeview"; }

protected:
    TDadosConsultaCalculo *GetDadosConsultaCalculo() override { return new TDadosConsultaFolhaNormal; }
    //! A month's node reads "MM/YYYY".
    void fOnFieldDisplay(TGroups &prGroups, const TGroupItem &prGroupItem, std::string &prDisplay,
                         TDAOFactory &prDAO) override;
    std::vector<std::string> *GetDicionario() override;
};

} // namespace folha
