#pragma once
// The data provider of a calculation tree consultation: a leaf screen writes the SQL of the tree's rows
// and of the pay-item rows of a selected group, and defines the tree's levels.
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"
#include "platform/ombrel/uSituacaoFuncionario.h"
#include "screens/kit/uConsultaGrupoDAO.h"

#include <string>

namespace folha {

class TfrConsulta_Padrao_Calculos_Treeview;

//! The months the tree shows: none, the reference month, every month, the reference's year.
enum class TReferenciaConsultaCalculo { rccNenhum, rccMesAtual, rccTodosOsMeses, rccAnoAtual };

class TDadosConsultaCalculo {
public:
    virtual ~TDadosConsultaCalculo() = default;
    //! The pay-item rows of the selected group.
    virtual std::string SelectSetGroupSQL(const TGroups &prGroup, TfrConsulta_Padrao_Calculos_Treeview &prSender) = 0;
    //! The rows the tree is built from.
    virtual std::string SelectListaObj(const std::string &prEmpresas, const std::string &prColaboradores, int prAnoMes,
                                       TReferenciaConsultaCalculo prFiltroConsulta, TSituacaoFuncionario prSituacaoCol,
                                       TTipoComboOrdenacao prOrdemCol) = 0;
    //! The same for the complementary-payroll consultation (months calculated from and to, payment month).
    virtual std::string SelectListaObjComp(const std::string &prEmpresas, const std::string &prColaboradores,
                                           int prAnoMesCalcDe, int prAnoMesCalcAte, int prAnoMesPag,
                                           TReferenciaConsultaCalculo prFiltroConsulta,
                                           TSituacaoFuncionario prSituacaoCol, TTipoComboOrdenacao prOrdemCol) = 0;
    //! The tree's levels and the grouping SQL.
    virtual void SetGroups(TGroups &AItems, std::string &AGroupSQL) = 0;
};

} // namespace folha
