#pragma once
// The pay items excluded for self-employed third parties (QRHF_BASE_TVNTER), under a condition, each inside a
// validity window: the calculation's list of excluded items, the launch screen's list and duplicate check.
#include "payroll/other/selfemployed/uLancamentoVerbasNaoAutonomosDB.h"
#include "payroll/other/selfemployed/uLancamentoVerbasTerceiro.h"

#include <string>
#include <vector>

namespace folha {

class TLancamentoVerbasNaoAutonomosMGR
    : public tabela::TMgr<TLancamentoVerbasNaoAutonomosMGR, TLancamentoVerbasNaoAutonomos> {
    FOLHA_MGR(TLancamentoVerbasNaoAutonomosMGR, "QRHF_BASE_TVNTER", "tbVNTerceiro", tabela::RH)

public:
    //! A reader of the consultation module (the calculation's own list).
    TLancamentoVerbasNaoAutonomosMGR() : TMgr(nullptr, Modulos.Consulta, DataSet, Tabela) {}

    //! Loads the rows of a condition on the third party (written on BDCODTER, or on BDCODCOL); empty: every
    //! row; ordered by third party and item.
    void SelectCalc(const std::string &prTerc);
    //! The loaded rows of a third party in force on a date (the condition in Formula).
    std::vector<TVerbaTerceiro> Vigentes(int prTer, TDateTime prData) const {
        return verbasterceiro::Vigentes(FLinhas, prTer, prData);
    }
    //! The launch screen's list of the third party of the key edit's master edit (0 when there is none).
    void getConsulta(const TEdit_ColCon *prMestre);
    //! The key of another row of the same third party, item and start (0: none), searched by a manager of
    //! its own: the duplicate check of a launch (prChave 0 for a new row).
    int ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba, int prAutonomo, int prChave);
    //! The query behind ExisteRegistro, on this manager's rows.
    int fPesquisaRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba, int prAutonomo,
                          int prChave);

private:
    std::vector<TVerbaTerceiro> FLinhas;
};

} // namespace folha
