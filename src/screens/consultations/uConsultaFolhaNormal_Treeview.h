#pragma once
// The stored normal payrolls in a tree: company, employee, month, from the payroll's stored headers and
// items, with the pay items of the selected node and their totals.
#include "screens/consultations/uConsulta_Padrao_Calculos_Treeview.h"

namespace folha {

//! The normal payroll's SQL for the tree and its groups: the month stored whole (a header of
//! QRHF_EMP_TFOLHANORMAL) or in shares per service taker (QRHF_EMP_TFOLHATOMADOR, whose shares' items and
//! values add up). The conditions of the last tree built (companies, employees, months, situation) also
//! narrow the rows of a group: a company's node totals the employees and months the tree shows under it.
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
    //! The conditions of the last tree on the headers of alias A, whose month column is M.
    std::string Condicoes(const std::string &prAlias, const std::string &prMes) const;
    std::string FEmpresas, FColaboradores;
    int FAnoMes = 0;
    TReferenciaConsultaCalculo FFiltro = TReferenciaConsultaCalculo::rccMesAtual;
    TSituacaoFuncionario FSituacao = TSituacaoFuncionario::tcTodosFuncionarios;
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
